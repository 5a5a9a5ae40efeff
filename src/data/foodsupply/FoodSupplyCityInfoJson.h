#pragma once

// The JSON readers of the food supply state. A member that is null or absent keeps its default; a
// member of the wrong kind, or a number outside its field's range, fails the read. Only .cpp files
// include this header.

#include <nlohmann/json.hpp>

#include "data/foodsupply/FoodSupplyCityInfo.h"

namespace fd {

void from_json(const nlohmann::json& json, FoodSupplyZoneSettings& value);
void from_json(const nlohmann::json& json, AdditionalReward& value);
void from_json(const nlohmann::json& json, StatusBarData& value);
void from_json(const nlohmann::json& json, FoodSupplyCityInfo& value);

}  // namespace fd
