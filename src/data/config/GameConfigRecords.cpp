/*
 * Answers food supply lookups by product id from a map built once out of the meal list, which both
 * public queries share.
 */
#include "data/config/GameConfigRecords.h"

#include <string>

#include "core/logging/Logging.h"

namespace fd {

const std::map<int, FoodSupplyProduct>& FoodSupplyConfig::Lookup() const {
    // The optional, not the map's size, marks the work as done, so an empty meal list is not gone
    // through again at each call.
    if (!CachedProducts) {
        std::map<int, FoodSupplyProduct>& lookup = CachedProducts.emplace();
        for (const FoodSupplyProduct& product : Products) {
            // emplace does not overwrite: with ids 5, 7, 5 the second 5 is logged and dropped.
            if (!lookup.emplace(product.Id, product).second) {
                FD_LOG_ERROR(LoggingChannel::Mechanics, "Food Supply Product [" + std::to_string(product.Id) +
                                                            "] contains in FS Product list twice.");
            }
        }
    }
    return *CachedProducts;
}

const FoodSupplyProduct* FoodSupplyConfig::GetProduct(int productId) const {
    const std::map<int, FoodSupplyProduct>& lookup = Lookup();
    const auto found = lookup.find(productId);
    if (found == lookup.end()) {
        FD_LOG_ERROR(LoggingChannel::Mechanics, "Config for Food SupplyProduct [" +
                                                    std::to_string(productId) +
                                                    "] not found in FoodSupplyConfig.");
        return nullptr;
    }
    // Points into the cached map, not into Products, so it is valid only as long as this record's
    // cache.
    return &found->second;
}

bool FoodSupplyConfig::IsFoodSupplyProduct(int productId) const {
    return Lookup().count(productId) != 0;
}

}  // namespace fd
