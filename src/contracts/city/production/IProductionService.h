#pragma once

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
};

}  // namespace fd
