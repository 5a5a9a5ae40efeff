#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contracts/quests/conditions/ICondition.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::testing {

// A server answer that carries a list of conditions ("conditions"), as quest and achievement
// records do.
struct ConditionList {
    std::vector<std::shared_ptr<ICondition>> conditions;
};

// Reads the list from the answer's "conditions".
void Read(const nlohmann::json& json, ConditionList& value, ConversionContext& context);

// The condition records read by the game's serializer, on its worker, through the game's context;
// empty (with a test failure) when the answer does not arrive.
std::vector<std::shared_ptr<ICondition>> ReadConditions(WholeGame& game, const nlohmann::json& records);

// A condition record with its parameters "value_1", "value_2", ... in order (none for an empty
// list) and the saved "status" (3 in progress).
nlohmann::json ConditionRecord(int id, int type, const std::vector<std::string>& values, int status = 3);

// The local server's sample data copied into a folder of the test, with quests added to the quest
// catalogues and their saved states to the player's quests.
class SampleQuestData {
public:
    SampleQuestData();

    std::filesystem::path Dir() const { return m_folder.Path() / "data"; }

    // Adds a copy of the first quest of `catalogue` ("quests/<name>.json", whose "quests" list
    // holds either quests or level blocks of them) as `questId` with the achieve conditions
    // `conditions`, and its saved state in progress with `states`.
    void AddQuest(const std::string& catalogue, int questId, const nlohmann::json& conditions,
                  const nlohmann::json& states);

    // The whole game against this data, started to its end.
    WholeGame::Options Options() const;

    // A file of the copied data (a path below Dir()), read or replaced.
    nlohmann::json ReadJson(const std::string& file) const;
    void WriteJson(const std::string& file, const nlohmann::json& json) const;

private:
    TempFolder m_folder;
};

// Whether the quest's achievement was sent to the server once (PUT
// "/v1/quest/player-quest/<id>" with its "offset"), and answered.
::testing::AssertionResult VerifiedOnTheServer(WholeGame& game, int questId);

}  // namespace fd::testing
