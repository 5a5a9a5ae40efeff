#pragma once

#include "contracts/city/production/IProductionService.h"

namespace fd {

// The production time of a recipe without a happiness boost: its own time rounded up to whole
// seconds. Stands until the city's happiness boost ranges are read.
class ProductionService final : public IProductionService {
public:
    float GetProductionTimeMultiplier(const IProducingItemData& recipe) const override;
};

}  // namespace fd
