#pragma once

namespace fd {

// The city's population: the dwelling houses and platforms on the map count as providers.
// Main thread only.
class ICityPopulation {
public:
    ICityPopulation() = default;
    ICityPopulation(const ICityPopulation&) = delete;
    ICityPopulation& operator=(const ICityPopulation&) = delete;
    virtual ~ICityPopulation() = default;

    virtual int GetTotalCityPopulation() const = 0;
    virtual int GetPopulationCapacity() const = 0;
};

}  // namespace fd
