#pragma once

// The JSON forms of the building instance tables. A member that is null or absent keeps its
// value; a value of the wrong kind fails the read. Only .cpp files include this header. The
// instance record of these tables is not read here: the shop's record of the same name has its
// reader in data/shop.

#include <nlohmann/json.hpp>

#include "city/map/BuildingInstanceUnlockRecords.h"

namespace fd {

void from_json(const nlohmann::json& json, BuildingLevelData& value);
void from_json(const nlohmann::json& json, BuildingInstanceUnlockInfo& value);

}  // namespace fd
