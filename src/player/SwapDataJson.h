#pragma once

// The JSON readers of the building swaps. A member that is null or absent keeps its default; a
// member of the wrong kind, or a number outside its field's range, fails the read. Only .cpp
// files include this header.

#include <nlohmann/json.hpp>

#include "contracts/player/BalanceRecords.h"

namespace fd {

void from_json(const nlohmann::json& json, SwapRules& value);
void from_json(const nlohmann::json& json, SwapGameBuildingsData& value);
void from_json(const nlohmann::json& json, SwappedPlayerBuildingsData& value);

}  // namespace fd
