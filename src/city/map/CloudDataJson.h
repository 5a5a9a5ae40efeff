#pragma once

// The JSON form of a cloud. A member that is null or absent keeps its default; a member of the
// wrong kind, or a number outside its field's range, fails the read. Only .cpp files include this
// header.

#include <nlohmann/json.hpp>

#include "city/map/CloudData.h"

namespace fd {

void from_json(const nlohmann::json& json, CloudData& value);

}  // namespace fd
