#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "city/mapobjects/DecorationMapObject.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/data/shop/BuildingSectorData.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "core/clock/IClockEnvironment.h"
#include "localserver/LocalServer.h"
#include "platform/analytics/AnalyticsValue.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/signals/Signal.h"
#include "support/DecorationsPanelDouble.h"
#include "support/FrameClock.h"
#include "support/WholeGame.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/TextForm.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace decoration_game_tests {

using fd::testing::WholeGame;
using Json = nlohmann::json;

constexpr int kBench = 26;
constexpr int kTarget = 115;
constexpr int kDragged = 116;
constexpr int kMergeTimerSeconds = 30;
constexpr int kBenchPoolEntry = 900;
constexpr std::int64_t kServerTime = 1'700'000'000;

// The whole start against the local server, its game clock on the frames, with the sample Town's
// two level-2 benches (1 x 2) at hand.
class DecorationGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(*clock);
            // The player accepted data collection: the removals reach the analytics back ends.
            context.BuildSettings->EnableLiveAnalytics(true);
        };
        game = std::make_unique<WholeGame>(options);
        clock = std::make_unique<fd::testing::FrameClock>(game->Engine());
        game->Server().SetServerTime(kServerTime);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        game->RunFrames(120);
        town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
    }

    std::shared_ptr<DecorationMapObject> Bench(int mapId) const {
        return std::dynamic_pointer_cast<DecorationMapObject>(town->GetMapObjectById(Id_IMapObject(mapId)));
    }
    // The record of `mapId` in the server's stored Town; null when it stands nowhere.
    Json Stored(int mapId) {
        const Json map = Json::parse(game->Server().StoredMap(1));
        for (const Json& building : map["map_buildings"]) {
            if (building.value("building_map_id", 0) == mapId) {
                return building;
            }
        }
        return nullptr;
    }
    std::vector<localserver::RecordedRequest> Sent(const std::string& path, const std::string& action) const {
        std::vector<localserver::RecordedRequest> found;
        for (const localserver::RecordedRequest& request : game->Requests()) {
            if (request.path != path) {
                continue;
            }
            for (const auto& [key, value] : request.parameters) {
                if (key == "action" && value == action) {
                    found.push_back(request);
                }
            }
        }
        return found;
    }
    ::testing::AssertionResult Answered(const std::string& path, const std::string& action,
                                        std::size_t count) {
        return game->RunUntil([&] {
            const auto sent = Sent(path, action);
            return sent.size() >= count && sent.back().status != 0;
        });
    }

    std::unique_ptr<WholeGame> game;
    std::unique_ptr<fd::testing::FrameClock> clock;
    ICityMap* town = nullptr;
};

// A 1 x 2 bench turns to 2 x 1 and back to 1 x 2 facing the other way; closing the panel sends
// the one turn, which the server keeps. A timed merge of the two level-2 benches runs its timer
// and, at its end, the level-3 bench stands at the target's cell, turned as the target was; the
// server's stored Town agrees. Stored back in the shop, the bench leaves the map and the server's
// Town, and the shop holds its copy.
TEST_F(DecorationGameTest, ABenchTurnsMergesThroughItsTimerAndIsStoredBackInTheShop) {
    const auto target = Bench(kTarget);
    const auto dragged = Bench(kDragged);
    ASSERT_NE(target, nullptr) << game->LogText();
    ASSERT_NE(dragged, nullptr);
    ASSERT_EQ(target->Dimensions(), Vector2F(1, 2));
    int turned = 0;
    signals::ScopedConnection turnedListener =
        game->Get<SignalOnRotateBuilding>()->AddListener([&turned] { ++turned; });

    target->Rotate();
    EXPECT_EQ(target->Dimensions(), Vector2F(2, 1)) << game->LogText();
    EXPECT_EQ(town->GetMapObject(Vector2F(30, 22)), target) << "it lies on the cell it turned onto";
    target->Rotate();
    EXPECT_EQ(target->Dimensions(), Vector2F(1, 2));
    EXPECT_EQ(town->GetMapObject(Vector2F(29, 23)), target);
    EXPECT_EQ(turned, 2) << "each turn is told to the game";
    game->RunFrames(10);
    const std::string path = "/v1/user/building/" + std::to_string(kTarget);
    EXPECT_TRUE(Sent(path, "rotate").empty()) << "nothing is sent while the panel is open";
    target->SyncRotation();
    target->SyncRotation();
    ASSERT_TRUE(Answered(path, "rotate", 1)) << game->LogText();
    game->RunFrames(10);
    const auto turns = Sent(path, "rotate");
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0].status, 200);
    EXPECT_EQ(Stored(kTarget).value("direction", -1), 2);

    game->Get<IMergeService>()->TryPerformMerge(target, dragged);
    EXPECT_TRUE(target->IsMergeInProgress()) << game->LogText();
    EXPECT_TRUE(target->IsConstructionInProgress());
    EXPECT_FALSE(target->MergeIsEnabled());
    ASSERT_TRUE(Answered(path, "timer_merge", 1)) << game->LogText();
    EXPECT_EQ(town->GetMapObjectById(Id_IMapObject(kDragged)), nullptr);
    EXPECT_EQ(target->Level(), 2) << "the timer has yet to run";

    // The server's clock moves on by the timer's seconds, and the game's with it (the game syncs
    // its clock with the server's as it runs).
    for (int second = 1; second <= kMergeTimerSeconds + 2; ++second) {
        game->Server().SetServerTime(kServerTime + second);
        game->RunFrames(60);
    }
    ASSERT_TRUE(game->RunUntil([&] {
        const auto now = Bench(kTarget);
        return now != nullptr && now != target && now->Level() == 3;
    })) << game->LogText();
    const auto opened = Bench(kTarget);
    EXPECT_EQ(opened->Direction(), 2);
    EXPECT_EQ(opened->Dimensions(), Vector2F(1, 2));
    EXPECT_FALSE(opened->IsMergeInProgress());
    EXPECT_TRUE(target->IsRemovedBuilding()) << "the level-2 bench left the map";
    ASSERT_TRUE(game->RunUntil([&] { return Stored(kTarget).value("building_level", 0) == 3; }))
        << game->LogText();
    EXPECT_TRUE(Stored(kDragged).is_null());
    EXPECT_EQ(Stored(kTarget).value("direction", -1), 2);

    // The level-3 bench drew its reward from the level-2 pool (entry 900: two statues and coins)
    // and registered it with the server, which keeps the records on the bench.
    EXPECT_EQ(opened->RewardId(), kBenchPoolEntry);
    ASSERT_EQ(opened->RewardsToSpawn().size(), 3u);
    EXPECT_TRUE(opened->HasUnclaimedRewards());
    EXPECT_FALSE(opened->MergeIsEnabled());
    ASSERT_TRUE(game->RunUntil([&] { return Stored(kTarget).contains("used_rewards"); })) << game->LogText();
    const Json records = Stored(kTarget)["used_rewards"];
    ASSERT_EQ(records.size(), 3u);
    for (const Json& record : records) {
        EXPECT_EQ(record.value("reward_id", 0), kBenchPoolEntry);
        EXPECT_EQ(record.value("claimed", -1), 0);
    }

    bool stored = false;
    opened->Remove([&stored] { stored = true; });
    ASSERT_TRUE(Answered(path, "remove", 1)) << game->LogText();
    ASSERT_TRUE(game->RunUntil([&] { return stored; })) << game->LogText();
    EXPECT_EQ(town->GetMapObjectById(Id_IMapObject(kTarget)), nullptr);
    EXPECT_TRUE(Stored(kTarget).is_null());
    const BuildingItemDataList* shop = game->Get<IBuildingShopService>()->GetBuildingDataListById(kBench);
    ASSERT_NE(shop, nullptr);
    ASSERT_FALSE(shop->empty());
    ASSERT_EQ(shop->front()->FreeBuildingsList.size(), 1u);
    EXPECT_EQ(shop->front()->FreeBuildingsList[0].Id, kTarget);
    EXPECT_EQ(shop->front()->FreeBuildingsList[0].Level, 3);
}

// The decorations panel opened over a bench turns it and stores it: the server takes it off the
// stored Town, no turn is sent for it, and the removal is reported to analytics by type, level
// and cell.
TEST_F(DecorationGameTest, TheDecorationsPanelStoresABenchAndTheRemovalIsReported) {
    fd::testing::DecorationsPanelDouble panel(*game->Get<ShowWindowSignal>());
    const auto bench = Bench(kDragged);
    ASSERT_NE(bench, nullptr) << game->LogText();
    const Vector2F cell = bench->MapPosition();
    bench->UpdateUiPiece();
    ASSERT_TRUE(panel.IsOpen()) << "the game dispatches the panel's key with the bench";
    panel.PressRotate();
    panel.PressRemove();
    const std::string path = "/v1/user/building/" + std::to_string(kDragged);
    ASSERT_TRUE(Answered(path, "remove", 1)) << game->LogText();
    ASSERT_TRUE(game->RunUntil([&] { return town->GetMapObjectById(Id_IMapObject(kDragged)) == nullptr; }))
        << game->LogText();
    EXPECT_TRUE(Stored(kDragged).is_null());
    game->RunFrames(10);
    EXPECT_TRUE(Sent(path, "rotate").empty()) << "a stored bench sends no turn";

    const auto removals = game->FirebaseEvents("buildingDeleted");
    ASSERT_EQ(removals.size(), 1u) << game->LogText();
    std::map<std::string, std::string> parameters;
    for (const auto& parameter : removals[0].parameters) {
        parameters[parameter.name] = analytics::ValueText(parameter.value);
    }
    EXPECT_EQ(parameters["building_id"], std::to_string(kBench));
    EXPECT_EQ(parameters["building_level"], "2");
    EXPECT_EQ(parameters["count"], "1");
    EXPECT_EQ(parameters["building_Positions"],
              "[[\"x\": " + FloatToText(cell.X) + ", \"y\": " + FloatToText(cell.Y) + "]]");
}

}  // namespace decoration_game_tests
}  // namespace fd::test
