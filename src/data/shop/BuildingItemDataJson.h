#pragma once

// The JSON readers of the building shop's records. A member that is null or absent keeps its
// default; a member of the wrong kind, or a number outside its field's range, fails the read.
// Client-side members are not read. Only .cpp files include this header.

#include <nlohmann/json.hpp>

#include "contracts/data/shop/BuildingItemData.h"

namespace fd {

void from_json(const nlohmann::json& json, PriceCoefficient& value);
void from_json(const nlohmann::json& json, BuildingInstanceData& value);
void from_json(const nlohmann::json& json, FreeBuildings& value);
void from_json(const nlohmann::json& json, BuildingItemData& value);

}  // namespace fd
