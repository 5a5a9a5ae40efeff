/*
 * Both tests start the whole game against the local server and compare what the game's context
 * holds with the JSON files in the server's data directory. The first loads the configuration once
 * more into the shared instance, compares parts of it with config.json and checks the limits a
 * service derives from it. The second goes through the whole start-up, compares the slot holder
 * with factory-slots.json and then walks the recorded requests for their order. Expected values
 * come from the JSON files, so edited data moves the expectations too.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "city/mapobjects/IServicesBuildingsService.h"
#include "contracts/data/IGameBalanceData.h"
#include "contracts/server/IServerCommunicator.h"
#include "data/config/GameConfigData.h"
#include "data/localdata/ILocalDataManager.h"
#include "data/shop/IBuildingSlotsData.h"
#include "data/tutorial/TutorialData.h"
#include "localserver/LocalServer.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace configuration_game_tests {

using fd::testing::WholeGame;

// In the running game the local server's configuration loads into the context's one
// configuration, in place: the services that hold it see the served values without being told.
TEST(ConfigurationGameTest, TheServersConfigurationFillsTheSharedInstance) {
    WholeGame game{WholeGame::Options{}};
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    const auto config = game.Get<IGameConfigData>();
    ASSERT_NE(std::dynamic_pointer_cast<GameConfigData>(config), nullptr);
    EXPECT_EQ(config, game.Get<IGameConfigData>()) << "one instance for the whole context";
    // Requests made during the start-up may already be counted, so only the difference across the
    // load below is checked.
    const std::size_t before = game.RequestCount("/v1/game/config");
    bool loaded = false;
    IGameBalanceData* handedBack = nullptr;
    // The cast goes sideways, from one interface of the object to another; in its reference form
    // it throws std::bad_cast if the object does not implement the second.
    dynamic_cast<IGameBalanceData&>(*config).LoadData(
        *game.Get<IServerCommunicator>(), *game.Get<ILocalDataManager>(), [&](IGameBalanceData& data) {
            loaded = true;
            handedBack = &data;
        });
    // The callback writes to locals captured by reference, so the test waits here before reading
    // handedBack.
    ASSERT_TRUE(game.RunUntil([&loaded] { return loaded; }));
    EXPECT_EQ(handedBack, dynamic_cast<IGameBalanceData*>(config.get()));
    EXPECT_EQ(game.RequestCount("/v1/game/config"), before + 1);

    std::ifstream file(std::filesystem::path(localserver::LocalServer::DefaultDataDir()) / "config.json");
    const nlohmann::json sample = nlohmann::json::parse(file);
    ASSERT_NE(config->TimerConfigs(), nullptr);
    EXPECT_EQ(config->TimerConfigs()->size(), sample.at("timer_config").size());
    EXPECT_EQ(config->AdsLimit(), sample.at("ads_limit").get<int>());
    EXPECT_EQ(config->TutorialConfigDate().HardStepActionData.size(),
              sample.at("tutorial").at("step_action").size());
    const nlohmann::json& sampleSteps = sample.at("tutorial").at("steps");
    const std::vector<StepData>& steps = config->TutorialConfigDate().Steps;
    // The sizes are asserted, not just expected, because the lines below index into both lists.
    ASSERT_EQ(steps.size(), sampleSteps.size());
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0].StepId, sampleSteps[0].at("step_id").get<int>());
    EXPECT_EQ(steps[0].ConditionGroup.size(), sampleSteps[0].at("condition_groups").size());
    ASSERT_EQ(steps[0].StepActions.size(), sampleSteps[0].at("actions").size());
    for (std::size_t index = 0; index < steps[0].StepActions.size(); ++index) {
        const nlohmann::json& action = sampleSteps[0].at("actions")[index];
        const ActionData& data = steps[0].StepActions[index].ActionData;
        EXPECT_EQ(static_cast<int>(steps[0].StepActions[index].Type), action.at("type").get<int>());
        // A dialog is expected exactly when the action's data has a message_data key, whatever
        // that key holds.
        EXPECT_EQ(data.HasValidDialog(), action.at("data").contains("message_data")) << index;
    }

    // The sample city has no service building, so each limit is the configuration's base cap.
    const auto services = game.Get<IServicesBuildingsService>();
    services->Init();
    // The JSON keys are numbers written as text: "5" becomes 5 before the cast to the enum, and
    // std::stoi throws on a key that does not start with a number.
    for (const auto& [kind, cap] : sample.at("service_cap_limit").items()) {
        EXPECT_EQ(services->GetLimitCountOfType(static_cast<MapObjectintTypes>(std::stoi(kind))),
                  cap.get<int>())
            << kind;
    }
}

// The start-up loads the slot configuration into the context's one slot holder, before the start
// city is asked for (its production buildings read their slot prices as they are made).
TEST(ConfigurationGameTest, TheStartUpLoadsTheServersSlotConfigurationBeforeTheCity) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game{std::move(options)};
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();
    const auto slots = game.Get<IBuildingSlotsData>();
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots, game.Get<IBuildingSlotsData>());
    std::ifstream file(std::filesystem::path(localserver::LocalServer::DefaultDataDir()) /
                       "factory-slots.json");
    const nlohmann::json sample = nlohmann::json::parse(file);
    // An empty sample would let the loop below pass without comparing anything.
    ASSERT_FALSE(sample.empty());
    ASSERT_EQ(slots->BuildingSlotsDataList().size(), sample.size());
    // Entries are paired by position, so the holder has to keep the file's order too.
    for (std::size_t entry = 0; entry < sample.size(); ++entry) {
        EXPECT_EQ(slots->BuildingSlotsDataList()[entry].BuildingId,
                  sample[entry].at("building_id").get<int>());
        EXPECT_EQ(slots->BuildingSlotsDataList()[entry].SlotData.size(), sample[entry].at("slots").size());
    }
    int slotRequests = 0;
    bool cityAsked = false;
    for (const localserver::RecordedRequest& request : game.Requests()) {
        if (request.path == "/v1/game/factory-slots") {
            ++slotRequests;
            EXPECT_FALSE(cityAsked) << "the slot configuration is asked for after the city";
        }
        // Once set, the flag stays set: slots then map passes, while map then slots fails at the
        // slots request.
        cityAsked = cityAsked || request.path == "/v1/user/map";
    }
    EXPECT_EQ(slotRequests, 1);
    // Without a city request the order check above could not fail, so one must have been seen.
    EXPECT_TRUE(cityAsked);
}

}  // namespace configuration_game_tests
}  // namespace fd::test
