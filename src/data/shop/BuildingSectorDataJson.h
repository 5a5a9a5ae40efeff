#pragma once

// The JSON readers of the shop's catalogue tree. A member that is null or absent keeps its
// default; a member of the wrong kind, or a number outside its field's range, fails the read.
// Only .cpp files include this header.

#include <nlohmann/json.hpp>

#include "contracts/data/shop/BuildingSectorData.h"

namespace fd {

void from_json(const nlohmann::json& json, BuildingSubCategoryData& value);
void from_json(const nlohmann::json& json, BuildingCategoryData& value);
void from_json(const nlohmann::json& json, BuildingSectorData& value);

}  // namespace fd
