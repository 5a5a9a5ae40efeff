#pragma once

namespace fd {

// The city's population: the Town sector's dwelling houses and platforms that house people count.
// Main thread only.
class ICityPopulation {
public:
    ICityPopulation() = default;
    ICityPopulation(const ICityPopulation&) = delete;
    ICityPopulation& operator=(const ICityPopulation&) = delete;
    virtual ~ICityPopulation() = default;

    // The population that the last limit check asked about (CanBeBuilding).
    virtual int CurrentDistinctionLimit() const = 0;
    // What the housing buildings could hold.
    virtual int GetPopulationCapacity() const = 0;
    // The population as last computed.
    virtual int GetTotalCityPopulation() const = 0;
    // Whether `population` more people still fit under the service buildings' limit.
    virtual bool CanBeBuilding(int population) = 0;
    // Whether the city has at least `population` people.
    virtual bool HasPopulation(int population) const = 0;
};

}  // namespace fd
