#pragma once

#include <functional>

namespace fd {

class IProducingItemData;

// How long a recipe runs in the city now: its production time under the happiness boost of the
// city. Main thread only.
class IProductionService {
public:
    IProductionService() = default;
    IProductionService(const IProductionService&) = delete;
    IProductionService& operator=(const IProductionService&) = delete;
    virtual ~IProductionService() = default;

    // The recipe's production time in whole seconds (rounded up), divided by the boost.
    virtual float GetProductionTimeMultiplier(const IProducingItemData& recipe) const = 0;
    // Asks the server for the running production and gives each slot of a building with a matching
    // run id its seconds left, restarting its timer; `onSuccess` (may be empty) runs after all,
    // never on failure. Answered by the service of the running game; the default serves the
    // doubles that do not ask it.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void UpdateBuildingProductionSlots(std::function<void()> /*onSuccess*/) {}
};

}  // namespace fd
