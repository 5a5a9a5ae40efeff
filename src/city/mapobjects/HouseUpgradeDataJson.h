#pragma once

// The JSON reader of the house upgrade records. A member that is null or absent keeps its default;
// one of the wrong kind fails the read. Only .cpp files include this header.

#include <nlohmann/json.hpp>

#include "city/mapobjects/HouseUpgradeData.h"

namespace fd {

void from_json(const nlohmann::json& json, HouseUpgradeData& value);

}  // namespace fd
