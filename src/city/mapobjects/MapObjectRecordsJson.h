#pragma once

// JSON readers of the map object records. Only .cpp files include this header. A member that is
// absent or null keeps its default; a value of the wrong kind (a text for a number, a list that is
// no array) fails the read with JsonSerializationError.

#include <nlohmann/json.hpp>

#include "contracts/city/mapobjects/MapObjectRecords.h"

namespace fd {

void from_json(const nlohmann::json& json, ExperienceData& value);
void from_json(const nlohmann::json& json, MergeRewardData::Reward& value);
void from_json(const nlohmann::json& json, MergeRewardData& value);
void from_json(const nlohmann::json& json, ArtLevelData& value);
void from_json(const nlohmann::json& json, SplitConfig& value);
void from_json(const nlohmann::json& json, UsedReward& value);

}  // namespace fd
