#pragma once

// The JSON readers of the adornment records. A member that is null or absent keeps its default; a
// member of the wrong kind, or a number outside its field's range, fails the read. Only .cpp files
// include this header.

#include <nlohmann/json.hpp>

#include "contracts/city/mapobjects/AdornmentData.h"

namespace fd {

void from_json(const nlohmann::json& json, AdornmentData::AdornmentMapObject& value);
void from_json(const nlohmann::json& json, AdornmentData::AdornmentObject& value);
void from_json(const nlohmann::json& json, AdornmentData::DataBySector& value);

}  // namespace fd
