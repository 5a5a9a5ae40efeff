#pragma once

// JSON forms of the reward models. Only .cpp files include this header. A JSON null or a missing
// member leaves the constructor value; "LocalId" is written but never read.

#include <nlohmann/json.hpp>

#include "vocabulary/Rewards.h"
#include "vocabulary/WorthData.h"

namespace fd {

void from_json(const nlohmann::json& json, WorthData& value);
void to_json(nlohmann::json& json, const WorthData& value);
void from_json(const nlohmann::json& json, Reward& value);
void from_json(const nlohmann::json& json, AwardProduct& value);
void from_json(const nlohmann::json& json, IAwardItem& value);
void from_json(const nlohmann::json& json, ProductRequirementItem& value);
void from_json(const nlohmann::json& json, MigrationReward& value);

}  // namespace fd
