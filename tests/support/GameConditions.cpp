/*
 * Turns hand-written JSON into live conditions and quest data for tests that run the whole game.
 * Condition records go either straight through the game's serializer or, as part of a quest, into
 * a private copy of the sample data. In the second case the test adds its quests, runs a game with
 * the options that point at the copy, and then checks the request the game sent for the quest.
 */
#include "support/GameConditions.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "localserver/LocalServer.h"

namespace fd::testing {

// Throws when the key is missing, so a malformed answer is not taken for an empty list.
void Read(const nlohmann::json& json, ConditionList& value, ConversionContext& context) {
    ConditionConverter::ReadList(json.at("conditions"), value.conditions, context);
}

std::vector<std::shared_ptr<ICondition>> ReadConditions(WholeGame& game, const nlohmann::json& records) {
    std::optional<ConditionList> read;
    game.Get<IStringSerializer>()->DeserializeAsync<ConditionList>(
        nlohmann::json{{"conditions", records}}.dump(),
        [&](ConditionList value) { read.emplace(std::move(value)); });
    // The callback fills a local of this function, so frames have to run here until it has. EXPECT
    // lets the function go on to its return value, which ASSERT does not allow in a function with
    // a result.
    EXPECT_TRUE(game.RunUntil([&] { return read.has_value(); }));
    return read.has_value() ? read->conditions : std::vector<std::shared_ptr<ICondition>>{};
}

nlohmann::json ConditionRecord(int id, int type, const std::vector<std::string>& values, int status) {
    // Made an array at once, so that an empty list gives an empty array and not null. The values 5
    // and 12 become value_1 and value_2.
    nlohmann::json params = nlohmann::json::array();
    for (std::size_t i = 0; i < values.size(); ++i) {
        params.push_back({{"attribute_name", "value_" + std::to_string(i + 1)}, {"value", values[i]}});
    }
    return {{"condition_id", id}, {"condition_type", type}, {"status", status}, {"params", params}};
}

SampleQuestData::SampleQuestData() {
    std::filesystem::copy(localserver::LocalServer::DefaultDataDir(), Dir(),
                          std::filesystem::copy_options::recursive);
}

void SampleQuestData::AddQuest(const std::string& catalogue, int questId, const nlohmann::json& conditions,
                               const nlohmann::json& states) {
    nlohmann::json quests = ReadJson("quests/" + catalogue + ".json");
    // A reference into the document, so the push below reaches the file. The first entry decides
    // the layout: with level blocks the quest goes into the first block, otherwise into the outer
    // list.
    nlohmann::json& list =
        quests["quests"][0].contains("quests") ? quests["quests"][0]["quests"] : quests["quests"];
    // A copy, so the edits below leave the template quest as it is.
    nlohmann::json quest = list[0];
    quest["quest_id"] = questId;
    quest["conditions_unlock"] = nlohmann::json::array();
    quest["conditions_achieve"] = conditions;
    list.push_back(quest);
    WriteJson("quests/" + catalogue + ".json", quests);
    nlohmann::json player = ReadJson("quests/player-quest.json");
    player["available"].push_back({{"quest_id", questId},
                                   {"status", 3},
                                   {"created_at", 1700000000},
                                   {"conditions_current_achieve", states}});
    WriteJson("quests/player-quest.json", player);
}

WholeGame::Options SampleQuestData::Options() const {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    options.server.dataDir = Dir().string();
    return options;
}

nlohmann::json SampleQuestData::ReadJson(const std::string& file) const {
    std::ifstream in(Dir() / file);
    return nlohmann::json::parse(in);
}

void SampleQuestData::WriteJson(const std::string& file, const nlohmann::json& json) const {
    // The temporary stream closes at the end of the statement, so a ReadJson that follows finds
    // the whole file.
    std::ofstream(Dir() / file) << json.dump();
}

::testing::AssertionResult VerifiedOnTheServer(WholeGame& game, int questId) {
    const std::string path = "/v1/quest/player-quest/" + std::to_string(questId);
    if (!game.RunUntil([&] {
            const auto sent = game.RequestsTo("PUT", path);
            // Status 0 counts as unanswered; any other status ends the wait.
            return !sent.empty() && sent.front().status != 0;
        })) {
        return ::testing::AssertionFailure() << "no answered PUT " << path << "\n" << game.LogText();
    }
    const auto sent = game.RequestsTo("PUT", path);
    if (sent.size() != 1u) {
        return ::testing::AssertionFailure() << sent.size() << " PUT " << path;
    }
    for (const auto& [key, value] : sent.front().parameters) {
        // The offset has to be present and not empty; its value is not compared.
        if (key == "offset" && !value.empty()) {
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << "PUT " << path << " without its offset";
}

}  // namespace fd::testing
