#pragma once

namespace fd {

// A map object that houses people.
class IPopulationProvider {
public:
    IPopulationProvider() = default;
    IPopulationProvider(const IPopulationProvider&) = delete;
    IPopulationProvider& operator=(const IPopulationProvider&) = delete;
    virtual ~IPopulationProvider() = default;

    virtual int MaxPopulation() const = 0;
    // The current population when not 0; 0 means MaxPopulation counts.
    virtual int CustomPopulation() const = 0;
};

}  // namespace fd
