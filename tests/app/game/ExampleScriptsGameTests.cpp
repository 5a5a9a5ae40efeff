#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/root/ScriptedInput.h"
#include "platform/engine/Log.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace example_scripts_game_tests {

using fd::testing::WholeGame;
using Json = nlohmann::json;

// A fresh device's whole game against the local server, fed one of the shipped input scripts of
// scripts/input frame by frame as the executable feeds it (the same reader and feeder).
class ExampleScriptsGameTest : public ::testing::Test {
protected:
    // Starts the game and runs the script until every entry ran, then on until `settled` holds.
    void RunScript(const std::string& name, const std::function<bool()>& settled) {
        ScriptedInputScript script =
            LoadScriptedInput(std::filesystem::path(FD_SCRIPTS_DIR) / "input" / name);
        ASSERT_TRUE(script.error.empty()) << script.error;
        WholeGame::Options options;
        options.agreementAccepted = false;
        options.dataCollectionAccepted = false;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Buildings | LoggingChannel::Ui;
        options.deadline = std::chrono::seconds(60);
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        profileBefore = Json::parse(game->Server().StoredProfile());
        game->Start();
        input = std::make_unique<ScriptedInput>(std::move(script.entries), game->Engine(),
                                                game->Platform().Events(), game->Platform().Pointer());
        ASSERT_TRUE(game->RunUntil([&] {
            input->OnFrame(++frames);
            return input->Done();
        })) << game->LogText();
        ASSERT_TRUE(game->RunUntil([&] {
            input->OnFrame(++frames);
            return settled();
        })) << game->LogText();
        // Answers that the settled state waited for may still be on their way into the game.
        for (int frame = 0; frame < 60; ++frame) {
            game->Tick();
            input->OnFrame(++frames);
        }
        input->Finish();
    }

    std::vector<localserver::RecordedRequest> Sent(const std::string& method, const std::string& path) const {
        std::vector<localserver::RecordedRequest> found;
        for (const auto& request : game->Requests()) {
            if (request.method == method && request.path == path) {
                found.push_back(request);
            }
        }
        return found;
    }
    // The errors and warnings of the run, which a shipped script must not cause.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> found;
        for (const engine::LogEntry& entry : game->LogEntries()) {
            if (entry.type != engine::LogType::Log) {
                found.push_back(entry.message);
            }
        }
        return found;
    }
    // "<map id>:<level>" of each building of `type` in the server's Town.
    std::vector<std::string> ServerBuildings(int type) const {
        std::vector<std::string> found;
        const Json map = Json::parse(game->Server().StoredMap(1));
        for (const Json& building : map["map_buildings"]) {
            if (building["building_id"] == type) {
                found.push_back(std::to_string(building["building_map_id"].get<int>()) + ":" +
                                std::to_string(building["building_level"].get<int>()));
            }
        }
        return found;
    }

    std::unique_ptr<WholeGame> game;
    std::unique_ptr<ScriptedInput> input;
    std::int64_t frames = 0;
    Json profileBefore;
};

// The two level-2 statues merged by a long press and a drag of one onto the other: one merge
// request, answered; the server's Town holds one level-3 statue and the player has the level's
// merge experience.
TEST_F(ExampleScriptsGameTest, MergeStatuesMergesTheTwoStatuesOnTheServer) {
    constexpr int kStatue = 21;
    const auto merges = [&] { return Sent("PUT", "/v1/user/building/112"); };
    ASSERT_NO_FATAL_FAILURE(
        RunScript("merge-statues.txt", [&] { return !merges().empty() && merges().back().status != 0; }));
    ASSERT_EQ(merges().size(), 1u) << game->LogText();
    EXPECT_EQ(merges().front().status, 200);
    EXPECT_EQ(fd::testing::Parameter(merges().front(), "source_building_id"), "111");
    EXPECT_EQ(ServerBuildings(kStatue), std::vector<std::string>{"112:3"});
    const Json profile = Json::parse(game->Server().StoredProfile());
    EXPECT_EQ(profile.value("experience", -1), profileBefore.value("experience", 0) + 12)
        << "the level-3 statue's merge experience";
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

}  // namespace example_scripts_game_tests
}  // namespace fd::test
