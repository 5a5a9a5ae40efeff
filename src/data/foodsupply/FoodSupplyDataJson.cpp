/*
 * Holds both the lookups of FoodSupplyData and the JSON readers that fill it. The top reader takes
 * the recipes and feeding slots as lists, and each recipe in turn reads its ingredients; the
 * lookups then search those lists in the order they were read.
 */
#include "data/foodsupply/FoodSupplyDataJson.h"

#include "data/serialization/PriceJson.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

// Compares RecipeId, not the recipe's other id. The pointer leads into AvailableProducts, so it
// must not be kept across a change of that list or beyond this record's life.
const FoodSupplyProductRecipe* FoodSupplyData::FindProduct(int recipeId) const {
    for (const FoodSupplyProductRecipe& recipe : AvailableProducts) {
        if (recipe.RecipeId == recipeId) {
            return &recipe;
        }
    }
    return nullptr;
}

// As with FindProduct, the pointer is valid only while FeedingSlots is unchanged.
const FoodSupplyFeedingSlot* FoodSupplyData::FindSlot(int slotId) const {
    for (const FoodSupplyFeedingSlot& slot : FeedingSlots) {
        if (slot.Id == slotId) {
            return &slot;
        }
    }
    return nullptr;
}

void from_json(const nlohmann::json& json, ProductData& value) {
    RequireJsonObject(json, "an ingredient");
    ReadMember(json, "product_id", value.ProductId);
    ReadMember(json, "product_count", value.Count);
}

void from_json(const nlohmann::json& json, FoodSupplyProductRecipe& value) {
    RequireJsonObject(json, "a food supply recipe");
    // A recipe carries two ids, "recipe_id" and "id"; swapping them would make FindProduct miss or
    // pick the wrong recipe.
    ReadMember(json, "recipe_id", value.RecipeId);
    ReadMember(json, "id", value.Id);
    ReadListMember(json, "products", value.Products);
}

void from_json(const nlohmann::json& json, FoodSupplyFeedingSlot& value) {
    RequireJsonObject(json, "a feeding slot");
    ReadMember(json, "id", value.Id);
    // The key speaks of time, but the field multiplies calories.
    ReadMember(json, "time_multiplier", value.CaloriesMultiplier);
    ReadMember(json, "is_locked", value.IsLocked);
    ReadMember(json, "unlock_price", value.UnlockPrice);
    ReadMember(json, "unlock_level", value.UnlockLevel);
}

void from_json(const nlohmann::json& json, FoodSupplyData& value) {
    RequireJsonObject(json, "the food supply data");
    // An absent or null list counts as empty, so the lookups then answer nullptr.
    ReadListMember(json, "available_products", value.AvailableProducts);
    ReadListMember(json, "feeding_slots", value.FeedingSlots);
}

void from_json(const nlohmann::json& json, FoodSupplyOrder& value) {
    RequireJsonObject(json, "a food supply order");
    ReadMember(json, "food_supply_id", value.FoodSupplyId);
    ReadMember(json, "time_start", value.TimeStarted);
    ReadMember(json, "time_end", value.TimeEnd);
}

}  // namespace fd
