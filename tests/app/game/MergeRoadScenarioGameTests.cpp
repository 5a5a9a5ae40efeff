/*
 * Plays statue merges through the running game and compares what the client, the local server and
 * the recorded requests say afterwards. Each test starts the game through the fixture, editing the
 * copied data first where it needs another starting state, and then drives a long press, a drag
 * and a release. State that the release changes is sampled in a callback while the finger is still
 * down. Local results are checked before waiting for the server's answer, and stored results after
 * it.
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
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/TimerType.h"
#include "contracts/city/map/TimersData.h"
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
namespace merge_road_scenario_game_tests {

using namespace merge_road_scenario;
using fd::testing::Parameter;

// The whole road from the finger to the server: the long press lifts the statue in build mode, the
// drag marks its twin, the release over the twin merges the two locally (the next level's cost
// taken once, the target at level 3 before any answer) and confirms with one PUT of "merge"; the
// server's city and profile then agree with the client's, and the dragged view is back in its pool.
TEST_F(MergeRoadScenarioGameTest, ALongPressDragOntoTheTwinMergesThroughTheServer) {
    // Without the wrapper a failed start would go on to use null pointers, because an `ASSERT_`
    // inside `StartGame` returns from that method alone.
    ASSERT_NO_FATAL_FAILURE(StartGame());
    IPlayerResources& wallet = profile->PlayerResources();
    // Coins and experience are noted before the merge, so the later checks compare differences and
    // don't depend on the sample profile's amounts.
    const int coins = wallet.SoftCurrency();
    const int experience = profile->CurrentLevelData().CurrentExperience();
    // One list shared by several listeners records their order as well as their number: a second
    // payment would add another "paid" and fail the comparison below.
    std::vector<std::string> heard;
    signals::ConnectionGroup connections;
    connections += game->Get<SignalMergeStartedReturnMapObj>()->AddListener(
        [&](const std::shared_ptr<IMapObject>&, const std::shared_ptr<IMapObject>&) {
            heard.push_back("started");
        });
    connections += game->Get<SignalOnActionWithCurrency>()->AddListener(
        [&](const std::shared_ptr<CurrencyInfo>&) { heard.push_back("paid"); });
    // Empty until the signal fires, so a merge that was not performed can't pass for level 3.
    std::optional<int> levelAtPerform;
    std::size_t answeredAtPerform = 0;
    connections += game->Get<SignalOnMergePerform>()->AddListener([&](MapObjectView*, MapObjectView*) {
        heard.push_back("performed");
        levelAtPerform = targetModel->Level();
        // Holds the number of merge requests sent, answered or not. It has to be taken inside the
        // signal, since the request may already be out when the drag helper returns.
        answeredAtPerform = MergesSent().size();
    });
    int completed = 0;
    connections += game->Get<SignalMergeCompleted>()->AddListener(
        [&](const std::shared_ptr<MapBuilding>&) { ++completed; });
    int experienceUpdates = 0;
    connections += game->Get<SignalExperienceUpdate>()->AddListener([&] { ++experienceUpdates; });

    const std::shared_ptr<IQuest> quest = game->Get<QuestsService>()->GetQuestById(kStatueQuest);
    ASSERT_NE(quest, nullptr) << "the sample daily statue quest";
    ASSERT_EQ(quest->QuestState(), UserQuestStates::InProgress);

    // The first two flags start at the opposite of what is expected, so a callback that doesn't
    // run fails the test. `highlighted` starts true and stays so if the twin has no highlight
    // component: the check counts just where there is one.
    bool twinMarked = false;
    bool draggedMarked = true;
    bool highlighted = true;
    std::shared_ptr<IMapObject> toRemove;
    Vector2F from;
    LongPressDragAndRelease(OntoTheTwin(), [&] {
        twinMarked = merge->ObjectContainsInList(target);
        draggedMarked = merge->ObjectContainsInList(dragged);
        toRemove = merge->BuildingToRemove();
        if (auto* highlight = target->FindComponent<ColorHighlightComponent>()) {
            highlighted = highlight->IsHighlightActive();
        }
        // The source cell as the model gives it before the drop; the request's `source_x` and
        // `source_y` must carry these same numbers.
        from = draggedModel->MapPosition();
    });
    EXPECT_TRUE(liftedInBuildMode) << game->LogText();
    EXPECT_TRUE(twinMarked);
    EXPECT_FALSE(draggedMarked);
    EXPECT_TRUE(highlighted);
    EXPECT_EQ(toRemove, draggedModel);

    // Checked straight after the release, with no wait for the server, because these steps belong
    // to the local merge.
    EXPECT_EQ(heard, (std::vector<std::string>{"started", "paid", "performed"})) << game->LogText();
    EXPECT_EQ(levelAtPerform, 3) << "merged before any answer";
    EXPECT_EQ(answeredAtPerform, 0u) << "nothing sent before the local merge";
    EXPECT_EQ(wallet.SoftCurrency(), coins - 90) << "the level-3 cost, taken once";

    ASSERT_TRUE(RunUntilMergesAnswered(1)) << game->LogText();
    // The further frames leave time for the experience icon to land and for a duplicate request to
    // show up before the requests are counted.
    game->RunFrames(180);
    const auto sent = MergesSent();
    ASSERT_EQ(sent.size(), 1u);
    const auto& request = sent.front();
    // The target, which survives, is named in the path (112); the statue that is used up travels
    // as `source_building_id` (111).
    EXPECT_EQ(request.path, "/v1/user/building/" + std::to_string(kTwinStatue));
    EXPECT_EQ(request.status, 200);
    EXPECT_EQ(Parameter(request, "action"), "merge");
    EXPECT_EQ(Parameter(request, "source_building_id"), std::to_string(kDraggedStatue));
    EXPECT_EQ(Parameter(request, "source_x"), std::to_string(from.intX()));
    EXPECT_EQ(Parameter(request, "source_y"), std::to_string(from.intY()));
    EXPECT_EQ(Parameter(request, "target_x"), "25");
    EXPECT_EQ(Parameter(request, "target_y"), "22");
    EXPECT_EQ(Parameter(request, "bss_id"), "1");
    // One entry covers both halves of the merge: 111 is gone and 112 has gone from level 2 to 3.
    EXPECT_EQ(ServerStatues(), std::vector<std::string>{"112:3"});
    EXPECT_EQ(targetModel->Level(), 3);

    EXPECT_EQ(profile->CurrentLevelData().CurrentExperience(), experience + 12)
        << "the level-3 merge experience";
    EXPECT_GE(experienceUpdates, 1) << "the experience icon landed";
    const Json stored = Json::parse(game->Server().StoredProfile());
    // The default of -1 makes a key missing from the stored profile show up as a mismatch with the
    // client's amount.
    EXPECT_EQ(stored.value("quelt_coins", -1), wallet.SoftCurrency());
    EXPECT_EQ(stored.value("experience", -1), profile->CurrentLevelData().CurrentExperience());
    EXPECT_EQ(completed, 1);

    ASSERT_EQ(quest->AchiveConditionsStates().size(), 1u);
    EXPECT_TRUE(quest->AchiveConditionsStates().front()->IsAchived()) << "the saved merge and this one";
    EXPECT_EQ(quest->QuestState(), UserQuestStates::Achived);
    // Searches the whole request list anew at each call, so the same lambda serves for polling and
    // for the final count.
    const auto questVerifications = [&] {
        std::vector<localserver::RecordedRequest> found;
        for (const auto& sentRequest : game->Requests()) {
            if (sentRequest.method == "PUT" &&
                sentRequest.path == "/v1/quest/player-quest/" + std::to_string(kStatueQuest)) {
                found.push_back(sentRequest);
            }
        }
        return found;
    };
    // The quest's verification goes out once its condition is met, on a real socket: wait for it,
    // then a few frames more for a second one that must not come.
    ASSERT_TRUE(game->RunUntil([&] { return !questVerifications().empty(); })) << game->LogText();
    game->RunFrames(60);
    const std::vector<localserver::RecordedRequest> verified = questVerifications();
    ASSERT_EQ(verified.size(), 1u);
    const std::string offset = Parameter(verified.front(), "offset");
    EXPECT_NE(offset, "(none)");
    EXPECT_FALSE(offset.empty());
    EXPECT_EQ(verified.front().status, 200);

    EXPECT_FALSE(controller->IsBuildModeEnabled());
    EXPECT_EQ(town->GetMapObjectById(Id_IMapObject(kDraggedStatue)), nullptr);
    // The map no longer finds the statue's id, yet the old view pointer can still be asked, since
    // the view is switched off for reuse and not destroyed.
    EXPECT_FALSE(dragged->GetGameObject().ActiveSelf()) << "the dragged view is back in its pool";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// The rows below fill this by position, so the order of the fields matters.
struct HelperRow {
    // Becomes part of the test's name, so it has to be unique among the rows and made of letters,
    // digits or underscores.
    const char* name;
    engine::Vector2Int draggedCell;  // where the dragged statue stands in the city
    engine::Vector2Int dropCell;     // where the finger leaves it: beside the twin at (25, 22)
    bool merges;
};

// Adds the row parameter to the shared fixture, so the parameterized test keeps its helpers while
// plain tests go on using the fixture without a parameter.
class MergeHelperGameTest : public MergeRoadScenarioGameTest,
                            public ::testing::WithParamInterface<HelperRow> {};

// With the merge helper on and the statues one cell wide, a release on the cell beside the twin
// (not on it) merges only when the two statues' map positions lie 2.0 or more apart.
TEST_P(MergeHelperGameTest, AReleaseBesideTheTwinMergesOnlyFromTwoCellsApart) {
    const HelperRow& row = GetParam();
    // The lambda runs inside `StartGame`, before the server is started, so the game loads the
    // changed catalogue and city from the beginning.
    ASSERT_NO_FATAL_FAILURE(StartGame([&](const std::filesystem::path& data) {
        Json catalogue = ReadJson(data / "building.json");
        for (Json& entry : catalogue["buildings"]) {
            if (entry["building_id"] == kStatueType) {
                // At one cell by one cell, a statue on (24, 22) doesn't overlap the twin on (25,
                // 22), which makes a drop beside it possible.
                entry["dimensions"] = {{"x", 1}, {"y", 1}};
            }
        }
        WriteJson(data / "building.json", catalogue);
        Json map = ReadJson(data / "city" / "town.json");
        for (Json& building : map["map_buildings"]) {
            // Matches the map id and not the building type, which the twin shares and would be
            // moved by too.
            if (building["building_map_id"] == kDraggedStatue) {
                building["building_position"] = {{"x", row.draggedCell.x}, {"y", row.draggedCell.y}};
            }
        }
        WriteJson(data / "city" / "town.json", map);
    }));
    // The helper is switched on through the concrete class, so the cast has to succeed. This is
    // done after the start and before the drag that depends on it.
    auto* settings = dynamic_cast<BuildSettings*>(game->Get<IBuildSettings>().get());
    ASSERT_NE(settings, nullptr);
    settings->EnableMergeHelper(true);
    // Proves that the edited city was really loaded before the distances in the row are relied on.
    ASSERT_EQ(dragged->GridPosition(), row.draggedCell);
    ASSERT_EQ(target->GridPosition(), (engine::Vector2Int{25, 22}));

    engine::Vector2Int droppedAt;
    LongPressDragAndRelease(
        Screen(town->ConvertToWorldPos(row.dropCell)) - Screen(town->ConvertToWorldPos(row.draggedCell)),
        [&] { droppedAt = dragged->GridPosition(); });
    // Without this check, a drag that fell short of the cell could pass as a row that rightly
    // doesn't merge.
    EXPECT_EQ(droppedAt, row.dropCell) << game->LogText();
    // Gives an unwanted merge time to happen, so the second branch doesn't pass merely by looking
    // too early.
    game->RunFrames(60);
    if (row.merges) {
        EXPECT_EQ(targetModel->Level(), 3) << game->LogText();
        ASSERT_TRUE(RunUntilMergesAnswered(1)) << game->LogText();
        EXPECT_EQ(ServerStatues(), std::vector<std::string>{"112:3"});
    } else {
        EXPECT_EQ(targetModel->Level(), 2);
        EXPECT_EQ(draggedModel->Level(), 2);
        EXPECT_TRUE(MergesSent().empty());
    }
}

// Each row drops on (24, 22), one cell from the twin, so the starting cell decides. From (21, 22)
// to (25, 22) is 4.0 and from (23, 22) exactly 2.0, which still merges; from (24, 23) it is the
// root of 1 + 1, about 1.41, which doesn't.
INSTANTIATE_TEST_SUITE_P(Rows, MergeHelperGameTest,
                         ::testing::Values(HelperRow{"FromFourCellsAway", {21, 22}, {24, 22}, true},
                                           HelperRow{"FromTwoCellsAway", {23, 22}, {24, 22}, true},
                                           HelperRow{"FromTheDiagonalNeighbour", {24, 23}, {24, 22}, false}),
                         [](const ::testing::TestParamInfo<HelperRow>& row) {
                             return std::string(row.param.name);
                         });

// A merge whose experience reaches the next level: the local server raises the stored level with
// the merge, the client's level-up is confirmed by the profile it then serves, with the experience
// towards the next level equal on both sides; the panel opens when the icon lands, and once it is
// closed a long press lifts a building again.
TEST_F(MergeRoadScenarioGameTest, AMergeThatLevelsUpFinishesTheLevelUpAndLongTapsWorkAgain) {
    // 40 of the 50 experience of level 1: the level-3 merge's 12 pass it.
    ASSERT_NO_FATAL_FAILURE(StartGame([](const std::filesystem::path& data) {
        Json stored = ReadJson(data / "profile.json");
        stored["experience"] = 40;
        WriteJson(data / "profile.json", stored);
    }));
    IPlayerExperience& experience = profile->CurrentLevelData();
    // `CurrentLevel` counts from 0, so 0 here is the level 1 of the comment above, and the
    // level-up is awaited as 1.
    ASSERT_EQ(experience.CurrentLevel(), 0);
    ASSERT_EQ(experience.CurrentExperience(), 40);

    LongPressDragAndRelease(OntoTheTwin());
    ASSERT_EQ(targetModel->Level(), 3) << game->LogText();
    ASSERT_TRUE(RunUntilMergesAnswered(1)) << game->LogText();
    // The level is awaited before the panel, as the panel depends on the experience icon landing
    // as well.
    ASSERT_TRUE(game->RunUntil([&] { return experience.CurrentLevel() == 1; }, 3000)) << game->LogText();
    ASSERT_TRUE(game->RunUntil(
        [&] {
            // Looked up again at each poll, because the panel may not exist yet when the waiting
            // starts.
            const LevelUpPanelView* panel = game->Find<LevelUpPanelView>();
            return panel != nullptr && panel->Visible();
        },
        3000))
        << "the level-up panel opens when the experience icon lands\n"
        << game->LogText();
    EXPECT_FALSE(experience.WaitUntilLevelUpPopupOpened());
    // Its clicks unlock once its show effect has ended: the finger taps the reward box until the
    // panel hides.
    const auto shown = [&] {
        const LevelUpPanelView* panel = game->Find<LevelUpPanelView>();
        return panel != nullptr && panel->Visible();
    };
    int taps = 0;
    // `shown` is checked before each tap, so the lookup in the body finds a panel. Taps made
    // before the clicks unlock just use up a turn; after 20 turns the loop gives up and the
    // assertion below reports it.
    for (; taps < 20 && shown(); ++taps) {
        LevelUpPanelView* panel = game->Find<LevelUpPanelView>();
        game->Press(panel->GetGameObject(), LevelUpPanelView::kRewardBoxButton);
        game->RunFrames(60);
    }
    ASSERT_FALSE(shown()) << taps << " taps\n" << game->LogText();
    game->RunFrames(120);
    // Compares the two sides with each other and not with a fixed number, so it holds however the
    // experience is counted after the level-up.
    EXPECT_EQ(Json::parse(game->Server().StoredProfile()).value("experience", -1),
              experience.CurrentExperience());

    int longTaps = 0;
    signals::ScopedConnection heard = game->Get<SignalOnLongTapMapObjectView>()->AddListener(
        [&](const int&, const Vector3&, MapObjectView* const& view) { longTaps += view == target ? 1 : 0; });
    const std::optional<Vector2> onTarget = PointOn(*target);
    ASSERT_TRUE(onTarget.has_value());
    input::PointerScript press(game->Platform().Pointer());
    // The finger stays down when this script ends, so the build mode is checked during the lift
    // and not after a drop.
    press.Press(*onTarget).Hold(LongTouchFrames());
    Run(press, 0);
    EXPECT_EQ(longTaps, 1);
    EXPECT_TRUE(controller->IsBuildModeEnabled()) << "the merged statue is lifted\n" << game->LogText();
    input::PointerScript release(game->Platform().Pointer());
    // Lets go at the point of the press, so the statue is lifted without being dragged. `Run` then
    // adds its two default frames for the release to take effect.
    release.At(*onTarget).Release();
    Run(release);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace merge_road_scenario_game_tests
}  // namespace fd::test
