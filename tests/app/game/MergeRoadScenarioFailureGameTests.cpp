/*
 * Covers the less usual ways a dragged statue can end on its twin: the server refusing the merge,
 * a statue fresh from the shop, a timed merge and a second ask during the first. The shared
 * fixture starts the game, plays the press, drag and release, and reads back requests, statues and
 * errors. Two of the tests hand StartGame a function that edits the JSON data files, which adds a
 * shop item or a merge timer to the sample data. Each test checks the local result first, then
 * waits for the answer and compares it with the server's stored city.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "MergeRoadScenarioFixture.h"
#include "app/root/FarrowdaleGameContext.h"
#include "city/mapobjects/MapBuilding.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/TimerType.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/quests/conditions/ICondition.h"
#include "contracts/ui/hud/SignalExperienceUpdate.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "data/settings/BuildSettings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/input/PointerScript.h"
#include "player/IPlayerResources.h"
#include "player/levelup/LevelUpPanelView.h"
#include "quests/IQuest.h"
#include "quests/QuestsService.h"
#include "support/RequestParameter.h"
#include "support/SceneCamera.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"
#include "ui/panels/shop/BuildingItem.h"
#include "ui/popups/NetworkErrorPopup.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/ColorHighlightComponent.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace merge_road_scenario_failure_game_tests {

using namespace merge_road_scenario;
using fd::testing::Parameter;

// The local server failing the merge: the network-error popup shows, the local merge stays, and
// the popup's resend repeats the request, which the server then applies.
TEST_F(MergeRoadScenarioGameTest, AMergeTheServerFailsIsResentFromTheErrorPopup) {
    // A fatal failure inside a helper returns only from that helper, so the wrapper is what stops
    // the test when the start goes wrong.
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // Armed before the drag, since the release already sends the request that is meant to fail.
    game->Server().FailNext(500, "{}", "/v1/user/building/" + std::to_string(kTwinStatue));
    LongPressDragAndRelease(OntoTheTwin());
    ASSERT_TRUE(RunUntilMergesAnswered(1)) << game->LogText();
    // The answer and the popup are waited for separately, as the popup need not be there yet when
    // the error status arrives.
    ASSERT_TRUE(game->RunUntil([&] { return game->Find<NetworkErrorPopup>() != nullptr; }, 600))
        << game->LogText();
    EXPECT_EQ(MergesSent().front().status, 500);
    EXPECT_EQ(targetModel->Level(), 3) << "the local merge stays";
    // The dragged statue is gone from the client's map although the server still lists it as
    // "111:2" in the next check.
    EXPECT_EQ(town->GetMapObjectById(Id_IMapObject(kDraggedStatue)), nullptr);
    EXPECT_EQ(ServerStatues(), (std::vector<std::string>{"111:2", "112:2"}));

    // The popup keeps its try-continue button hidden: its resend is the handler the button calls.
    game->Find<NetworkErrorPopup>()->OnTryContinueClicked();
    // The argument is the total number of answered merges, so 2 covers the failed request and its
    // resend.
    ASSERT_TRUE(RunUntilMergesAnswered(2)) << game->LogText();
    game->RunFrames(60);
    const auto sent = MergesSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].path, sent[0].path);
    // Path and body must both match: the resend repeats the stored request and does not build a
    // new one from the city, where the dragged statue no longer exists.
    EXPECT_EQ(sent[1].body, sent[0].body) << "the same request again";
    EXPECT_EQ(sent[1].status, 200);
    EXPECT_EQ(ServerStatues(), std::vector<std::string>{"112:3"});
    // Still 3 and not 4: the resend brings the server up to date without merging a second time on
    // the client.
    EXPECT_EQ(targetModel->Level(), 3);
}

// A statue bought from the shop and dropped on its twin merges with "build_merge": the shop price
// and the next level's cost are both charged, and the server's city and wallet agree.
TEST_F(MergeRoadScenarioGameTest, AShopBoughtStatueMergesWithBuildMergeAndPaysItsShopPriceToo) {
    ASSERT_NO_FATAL_FAILURE(StartGame([](const std::filesystem::path& data) {
        Json shop = ReadJson(data / "city" / "building-shop.json");
        Json& sector = shop.at(0);
        // A failed assertion in this function only ends the function; the ASSERT_NO_FATAL_FAILURE
        // around StartGame then ends the test.
        ASSERT_EQ(sector["id"], 1) << "the Town";
        // A copy of an existing item, so the fields not set below keep values that the shop data
        // already uses. The original item stays in the list.
        Json statue = sector["categories"][0]["subcategories"][0]["items"][0];
        statue["building_id"] = kStatueType;
        statue["art_id"] = kStatueType;
        // The same level as the twin on the map, which the merge then raises to 3.
        statue["instance"]["level"] = 2;
        // The soft cost of 70 is the shop part of the sum checked after the drop.
        statue["instance"]["price"] = {{"cost_soft", 70}, {"cost_type", 1}};
        statue["instance"].erase("price_coefficient");
        statue["instance"]["population"] = 0;
        statue["instance"]["size"] = {{"x", 2}, {"y", 2}};
        sector["categories"][0]["subcategories"][0]["items"].push_back(statue);
        WriteJson(data / "city" / "building-shop.json", shop);
    }));
    IPlayerResources& wallet = profile->PlayerResources();
    const int coins = wallet.SoftCurrency();
    // 70 for the shop and 90 for level 3 make 160; with less the purchase could not be paid in
    // full and the later checks would mean nothing.
    ASSERT_GE(coins, 160);
    auto* shop = game->Get<IBuildingShopService>().get();
    const BuildingItemDataList* statues = shop->GetBuildingDataListById(kStatueType);
    // A null list and an empty one both mean that the added item did not reach the shop.
    ASSERT_TRUE(statues != nullptr && !statues->empty()) << game->LogText();

    // The bought statue is placed at a free cell near the camera's centre: the twin's.
    ASSERT_NO_FATAL_FAILURE(CentreTheGameCameraOn(target->GridPosition()));
    BuildingItem item;
    item.CurrentBuildingItemData(statues->front());
    int bought = 0;
    shop->BuyBuilding(item, [&bought](BuildingItem&) { ++bought; });
    // The refusal in the log ends the wait too, so a purchase that is turned down fails at the
    // next assertion instead of running out the wait.
    ASSERT_TRUE(game->RunUntil([&] { return bought > 0 || game->Logged("Can not build"); }));
    ASSERT_EQ(bought, 1) << game->LogText();
    ASSERT_TRUE(controller->IsBuildModeEnabled());
    ASSERT_NE(controller->SelectedObjectView(), nullptr);
    // Read between purchase and drop, this shows that both charges fall on the drop and neither on
    // the purchase.
    EXPECT_EQ(wallet.SoftCurrency(), coins) << "nothing is charged in build mode";

    // Taken before the drag moves the view; it serves only the failure message below.
    const engine::Vector2Int placedAt = controller->SelectedObjectView()->GridPosition();
    const engine::Vector2Int dropCell = DragSelectedOntoTheTwin();
    // The drag helper returns a cell, so its result is kept first and its fatal failures are
    // looked for here, before the cell is used.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(dropCell, target->GridPosition()) << "placed at " << placedAt.x << ", " << placedAt.y;
    EXPECT_EQ(targetModel->Level(), 3) << game->LogText();
    EXPECT_EQ(wallet.SoftCurrency(), coins - 70 - 90) << "the shop price and the level-3 cost";
    ASSERT_TRUE(RunUntilMergesAnswered(1)) << game->LogText();
    game->RunFrames(120);
    const auto sent = MergesSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Parameter(sent.front(), "action"), "build_merge");
    EXPECT_EQ(sent.front().path, "/v1/user/building/" + std::to_string(kTwinStatue));
    EXPECT_EQ(sent.front().status, 200);
    // Statue 111 took no part and stays at level 2. The bought one never appears as a separate
    // entry, because it went straight into 112.
    EXPECT_EQ(ServerStatues(), (std::vector<std::string>{"111:2", "112:3"}));
    EXPECT_EQ(Json::parse(game->Server().StoredProfile()).value("quelt_coins", -1), wallet.SoftCurrency());
    EXPECT_FALSE(controller->IsBuildModeEnabled());
    // Compared with an empty list instead of testing for emptiness, so a failure prints the
    // messages themselves.
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// A merge timer in the balance for the level-2 statue: the release starts a timed merge, sent as
// "timer_merge", and the target holds its merge in progress at its level.
TEST_F(MergeRoadScenarioGameTest, AMergeTimerInTheBalanceSendsATimedMerge) {
    ASSERT_NO_FATAL_FAILURE(StartGame([](const std::filesystem::path& data) {
        Json timers = ReadJson(data / "timers.json");
        // The timer is keyed by building type and by the level before the merge, 2, which is the
        // level of both statues.
        timers.push_back({{"id", 3},
                          {"action", static_cast<int>(TimerType::MergeTimer)},
                          {"action_data", {{"building_id", kStatueType}, {"building_level", 2}}},
                          {"need_worker", false},
                          {"value", 30}});
        WriteJson(data / "timers.json", timers);
    }));
    IPlayerResources& wallet = profile->PlayerResources();
    const int coins = wallet.SoftCurrency();
    LongPressDragAndRelease(OntoTheTwin());
    // A cast across to another interface of the same object, which gives null if the model does
    // not implement it.
    auto* mergeable = dynamic_cast<IMergeable*>(targetModel.get());
    ASSERT_NE(mergeable, nullptr);
    // Checked straight after the release, before any answer: the timed merge starts locally first,
    // like the instant one.
    EXPECT_TRUE(mergeable->IsMergeInProgress()) << game->LogText();
    ASSERT_TRUE(RunUntilMergesAnswered(1)) << game->LogText();
    const auto sent = MergesSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Parameter(sent.front(), "action"), "timer_merge");
    EXPECT_EQ(Parameter(sent.front(), "source_building_id"), std::to_string(kDraggedStatue));
    EXPECT_EQ(sent.front().status, 200);
    EXPECT_EQ(targetModel->Level(), 2) << "the timer has yet to run";
    EXPECT_EQ(wallet.SoftCurrency(), coins) << "a timed merge takes no next-level cost";
    // The source leaves the map when the timed merge starts, although the target has not gained
    // its level yet.
    EXPECT_EQ(town->GetMapObjectById(Id_IMapObject(kDraggedStatue)), nullptr);
}

// The same pair asked to merge again within the frame the merge is paid in (a listener of the
// payment asks it) merges once: the second ask is refused with "Merge already in progress", the
// cost is taken once and one PUT is sent.
TEST_F(MergeRoadScenarioGameTest, TheSamePairTwiceInOneFrameMergesOnce) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    IPlayerResources& wallet = profile->PlayerResources();
    const int coins = wallet.SoftCurrency();
    int performed = 0;
    int asked = 0;
    signals::ConnectionGroup connections;
    // The listeners count into locals by reference. The group is declared after the counters, so
    // it is destroyed before them.
    connections +=
        game->Get<SignalOnMergePerform>()->AddListener([&](MapObjectView*, MapObjectView*) { ++performed; });
    connections +=
        game->Get<SignalOnActionWithCurrency>()->AddListener([&](const std::shared_ptr<CurrencyInfo>&) {
            // Only the first payment asks again. If the second ask were accepted, its own payment
            // would raise the count to 2 without asking a third time, so the test would fail
            // instead of recursing.
            if (asked++ == 0) {
                // Runs inside the dispatch of the payment, so the first merge has not returned yet
                // when the same pair is offered again.
                merge->TryPerformMerge(targetModel, draggedModel);
            }
        });
    LongPressDragAndRelease(OntoTheTwin());
    EXPECT_EQ(asked, 1) << game->LogText();
    EXPECT_TRUE(game->Logged("Merge already in progress")) << game->LogText();
    EXPECT_EQ(performed, 1);
    // A second merge would show here as level 4, and in the wallet as a further cost.
    EXPECT_EQ(targetModel->Level(), 3);
    EXPECT_EQ(wallet.SoftCurrency(), coins - 90) << "the cost taken once";
    ASSERT_TRUE(RunUntilMergesAnswered(1)) << game->LogText();
    // Lets a second PUT, if one were queued, go out before the requests are counted.
    game->RunFrames(120);
    EXPECT_EQ(MergesSent().size(), 1u);
    EXPECT_EQ(ServerStatues(), std::vector<std::string>{"112:3"});
}

}  // namespace merge_road_scenario_failure_game_tests
}  // namespace fd::test
