#pragma once

// The food supply's recipes and feeding slots as the server lists them; their JSON readers are in
// data/foodsupply/FoodSupplyDataJson.h.

#include <vector>

#include "contracts/player/PlayerRecords.h"
#include "vocabulary/Price.h"

namespace fd {

// One feeding slot of the food supply building: "id", "time_multiplier" (the factor the feeding
// forecast multiplies a loaded meal's calories by), "is_locked", "unlock_price", "unlock_level"
// (the player level that unlocks it).
struct FoodSupplyFeedingSlot {
    int Id = 0;
    float CaloriesMultiplier = 0.0f;
    bool IsLocked = false;
    Price UnlockPrice;
    int UnlockLevel = 0;
};

// One recipe: "recipe_id" (sent when cooking), "id" (the meal it makes, a warehouse product) and
// "products", the ingredients it takes ("product_id", "product_count").
struct FoodSupplyProductRecipe {
    int RecipeId = 0;
    int Id = 0;
    std::vector<ProductData> Products;
};

}  // namespace fd
