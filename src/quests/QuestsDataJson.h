#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "quests/QuestsData.h"

namespace fd {

// Reads a JSON list of quest records: each becomes the quest bound to IQuest, made through the
// conversion's model factory (the game context) and filled from its record, conditions through
// the condition converter and awards through the award converter. JSON nulls are left out; JSON
// null leaves `quests` as it is; anything but a list fails, as does a record that fails.
void ReadQuestList(const nlohmann::json& json, std::vector<std::shared_ptr<IQuest>>& quests);

void from_json(const nlohmann::json& json, ChainReward& value);
void from_json(const nlohmann::json& json, QuestsData& value);
void from_json(const nlohmann::json& json, LevelQuests& value);
void from_json(const nlohmann::json& json, LevelsData& value);
void from_json(const nlohmann::json& json, StoryQuestsData& value);
void from_json(const nlohmann::json& json, UserQuestRecords& value);

}  // namespace fd
