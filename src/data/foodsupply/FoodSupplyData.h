#pragma once

// The food supply's recipes and feeding slots, the answer of its data, cooking and slot-unlock
// requests; and the order record the server keeps of a feeding.

#include <cstdint>
#include <vector>

#include "contracts/city/production/FoodSupplyRecords.h"

namespace fd {

// "available_products" (the recipes) and "feeding_slots".
struct FoodSupplyData {
    std::vector<FoodSupplyProductRecipe> AvailableProducts;
    std::vector<FoodSupplyFeedingSlot> FeedingSlots;

    // The first recipe of that id; none when the list has none.
    const FoodSupplyProductRecipe* FindProduct(int recipeId) const;
    // The first slot of that id; none when the list has none.
    const FoodSupplyFeedingSlot* FindSlot(int slotId) const;
};

// A feeding the server keeps: "food_supply_id", "time_start", "time_end". Nothing reads it yet.
struct FoodSupplyOrder {
    int FoodSupplyId = 0;
    std::int64_t TimeStarted = 0;
    std::int64_t TimeEnd = 0;
};

}  // namespace fd
