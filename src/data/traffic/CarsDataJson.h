#pragma once

// JSON form of the cars record as the server sends it. Only .cpp files include this header. A
// missing or null member keeps its default; a member of the wrong kind, or a number outside the
// range of its field, is a conversion error.

#include <nlohmann/json.hpp>

#include "contracts/roads/CarsData.h"

namespace fd {

void from_json(const nlohmann::json& json, CarsConfig& value);
void from_json(const nlohmann::json& json, CarWithConditions& value);
void from_json(const nlohmann::json& json, CarsData& value);

}  // namespace fd
