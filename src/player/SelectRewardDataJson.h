#pragma once

// JSON form of the reward pools as the server sends them. Only .cpp files include this header. A
// missing or null member keeps its default; a member of the wrong kind, or a number outside the
// range of its field, is a conversion error. Entries the pools cannot use (a negative weight, a
// group whose "min_range" lies above its "max_range") are read as they stand and dropped by the
// service that takes them (see RandomRewardService).

#include <nlohmann/json.hpp>

#include "player/SelectRewardData.h"

namespace fd {

void from_json(const nlohmann::json& json, SelectGroupData& value);
void from_json(const nlohmann::json& json, SelectRewardData& value);

}  // namespace fd
