#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "quests/QuestsData.h"

namespace fd {

class ConversionContext;

// Reads a JSON list of quest records: each becomes the quest bound to IQuest, made through the
// conversion's context (its game context) and filled from its record, conditions through
// the condition converter and awards through the award converter. JSON nulls are left out; JSON
// null leaves `quests` as it is; anything but a list fails, as does a record that fails.
void ReadQuestList(const nlohmann::json& json, std::vector<std::shared_ptr<IQuest>>& quests,
                   ConversionContext& context);

void from_json(const nlohmann::json& json, ChainReward& value);
// The records that hold quests are read within their conversion's context.
void Read(const nlohmann::json& json, QuestsData& value, ConversionContext& context);
void Read(const nlohmann::json& json, LevelQuests& value, ConversionContext& context);
void Read(const nlohmann::json& json, LevelsData& value, ConversionContext& context);
void Read(const nlohmann::json& json, StoryQuestsData& value, ConversionContext& context);
void Read(const nlohmann::json& json, UserQuestRecords& value, ConversionContext& context);

}  // namespace fd
