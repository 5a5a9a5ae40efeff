#pragma once

// The JSON readers of the food supply's recipes and slots. A member that is null or absent keeps
// its default; a member of the wrong kind, or a number outside its field's range, fails the read.
// Only .cpp files include this header.

#include <nlohmann/json.hpp>

#include "data/foodsupply/FoodSupplyData.h"

namespace fd {

void from_json(const nlohmann::json& json, ProductData& value);
void from_json(const nlohmann::json& json, FoodSupplyProductRecipe& value);
void from_json(const nlohmann::json& json, FoodSupplyFeedingSlot& value);
void from_json(const nlohmann::json& json, FoodSupplyData& value);
void from_json(const nlohmann::json& json, FoodSupplyOrder& value);

}  // namespace fd
