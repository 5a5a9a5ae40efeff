#include "city/production/ProductionService.h"

#include <cmath>

#include "city/mapobjects/IProducingItemData.h"

namespace fd {

float ProductionService::GetProductionTimeMultiplier(const IProducingItemData& recipe) const {
    return std::ceil(recipe.ProducingTime());
}

}  // namespace fd
