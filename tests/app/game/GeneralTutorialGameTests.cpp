#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/signals/Signal.h"
#include "support/WholeGame.h"
#include "tutorial/configurable/GeneralTutorial.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd {
namespace {

using fd::testing::WholeGame;

// The sample tutorial's first step starts at a tap on moss hut 210 (building type 100) and asks for a tap on
// factory 230.
constexpr long long kTriggerHouse = 210;
constexpr long long kTargetFactory = 230;

class GeneralTutorialGameTest : public ::testing::Test {
protected:
    void StartGame(std::string tutorial = {}) {
        finished.Disconnect();
        finishedSteps.clear();
        game.reset();
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Tutorial;
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        if (!tutorial.empty()) {
            game->Server().SetTutorial(std::move(tutorial));
        }
        ASSERT_TRUE(game->StartUntilReady());
        finished = game->Get<CurrentTutorialStepFinishSignal>()->AddListener(
            [this](int step) { finishedSteps.push_back(step); });
    }

    MapObjectView* ViewOf(long long mapId) const {
        const CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        for (MapObjectView* view : town->Objects()) {
            const std::shared_ptr<IMapObject> model = view->MapObjectModel();
            if (model != nullptr && model->MapID().Value() == mapId) {
                return view;
            }
        }
        return nullptr;
    }
    void TapOn(long long mapId) {
        MapObjectView* view = ViewOf(mapId);
        ASSERT_NE(view, nullptr) << "no view of " << mapId;
        game->Get<SignalOnMapObjectViewTap>()->Dispatch(view);
    }
    std::shared_ptr<IGeneralTutorial> Tutorial() const { return game->Get<IGeneralTutorial>(); }

    std::unique_ptr<WholeGame> game;
    signals::ScopedConnection finished;
    std::vector<int> finishedSteps;
};

// The sample tutorial: loaded at start-up, its step waits for its condition; the tap on the house
// starts it, the tap on the highlighted factory finishes it, and the server hears of it once.
TEST_F(GeneralTutorialGameTest, TheSampleStepStartsOnItsConditionAndFinishesOnTheTap) {
    StartGame();
    ASSERT_TRUE(Tutorial()->IsGeneralTutorialAvailable());
    game->RunFrames(30);
    EXPECT_FALSE(Tutorial()->IsGeneralTutorialActive()) << "nothing has met the step's condition";

    TapOn(kTriggerHouse);
    ASSERT_TRUE(game->RunUntil([&] { return game->Logged("SmallAction #1 is started"); }, 600))
        << game->LogText();
    EXPECT_TRUE(Tutorial()->IsGeneralTutorialActive());
    EXPECT_TRUE(Tutorial()->BlockTapOnLockedSector()) << "the tap action guides the player";
    EXPECT_TRUE(Tutorial()->BlockTapOnRoadButton());
    EXPECT_TRUE(Tutorial()->IsMergeAbilityDeactivated());
    EXPECT_TRUE(Tutorial()->TutorialHardBlockWarehouseClick());

    TapOn(kTargetFactory);
    ASSERT_TRUE(game->WaitForRequests("PUT", "/v1/tutorial/player-hints/1", 1)) << game->LogText();
    EXPECT_TRUE(game->Logged("--==Finish step 1==--"));
    EXPECT_EQ(finishedSteps, std::vector<int>{1});
    EXPECT_FALSE(Tutorial()->IsGeneralTutorialActive());
    EXPECT_FALSE(Tutorial()->BlockTapOnLockedSector()) << "the deactivation clears the action's flags";
    EXPECT_FALSE(Tutorial()->BlockTapOnRoadButton());
    EXPECT_FALSE(Tutorial()->IsMergeAbilityDeactivated());
    EXPECT_FALSE(Tutorial()->TutorialHardBlockWarehouseClick())
        << "the blockers are lifted after the last step";
    EXPECT_EQ(game->Server().CompletedTutorialSteps(), std::vector<int>{1});

    // The step is done: the house's tap does not start it again.
    TapOn(kTriggerHouse);
    game->RunFrames(60);
    EXPECT_FALSE(Tutorial()->IsGeneralTutorialActive());
    EXPECT_EQ(game->RequestsTo("PUT", "/v1/tutorial/player-hints/1").size(), 1u);
}

// A step of a camera move without dialog, a two-second wait, the end of the step and a dialog that
// therefore never starts: the wait holds the building action flag, and the step ends after it.
TEST_F(GeneralTutorialGameTest, AStepRunsItsActionsInOrderAndTheEndDropsTheRest) {
    StartGame(R"({"steps": [{"step_id": 1,
        "condition_groups": [{"id": 1, "unlock_conditions": [
            {"condition_id": 1, "condition_type": 70, "params": [{"attribute_name": "value_1", "value": "100"}]}]}],
        "actions": [
            {"id": 11, "type": 1, "data": {"target": {"x": 10, "y": 10}, "bss_id": 1, "zoom": 5}},
            {"id": 12, "type": 3, "data": {"delay": 2}},
            {"id": 13, "type": 1000},
            {"id": 14, "type": 2}]}], "data": []})");
    auto* tutorial = dynamic_cast<GeneralTutorial*>(Tutorial().get());
    ASSERT_NE(tutorial, nullptr);

    TapOn(kTriggerHouse);
    ASSERT_TRUE(game->RunUntil([&] { return game->Logged("SmallAction #11 is started"); }, 600))
        << game->LogText();
    EXPECT_FALSE(tutorial->IsBuildingActionActive()) << "a camera move is no building action";
    ASSERT_TRUE(game->RunUntil([&] { return game->Logged("SmallAction #12 is started"); }, 600))
        << game->LogText();
    EXPECT_TRUE(tutorial->IsBuildingActionActive()) << "a wait counts as one";
    game->RunFrames(60);
    EXPECT_TRUE(finishedSteps.empty()) << "one second of the two has passed";
    ASSERT_TRUE(game->WaitForRequests("PUT", "/v1/tutorial/player-hints/1", 1)) << game->LogText();
    EXPECT_EQ(finishedSteps, std::vector<int>{1});
    EXPECT_FALSE(game->Logged("SmallAction #14")) << "the dialog after the end never starts";
    EXPECT_FALSE(game->Logged("Can not find _boundHintStepsTypes"));
}

// A skip in a step reports that step once, by its id, and runs the callback; a skip with no step
// running sends nothing.
TEST_F(GeneralTutorialGameTest, SkipReportsTheRunningStepOnceAndNothingWithoutOne) {
    StartGame();
    bool called = false;
    Tutorial()->SkipTutorial([&] { called = true; });
    EXPECT_TRUE(called);
    game->RunFrames(10);
    EXPECT_EQ(game->RequestCount("/v1/tutorial/player-hints/1"), 0u);

    StartGame();
    TapOn(kTriggerHouse);
    ASSERT_TRUE(game->RunUntil([&] { return Tutorial()->IsGeneralTutorialActive(); }, 600))
        << game->LogText();
    called = false;
    Tutorial()->SkipTutorial([&] { called = true; });
    EXPECT_TRUE(called);
    ASSERT_TRUE(game->WaitForRequests("PUT", "/v1/tutorial/player-hints/1", 1)) << game->LogText();
    game->RunFrames(30);
    EXPECT_EQ(game->RequestsTo("PUT", "/v1/tutorial/player-hints/1").size(), 1u);
    EXPECT_EQ(finishedSteps, std::vector<int>{1});
    EXPECT_FALSE(Tutorial()->IsGeneralTutorialActive());
}

// A tutorial answer that cannot be read fails its request through the common error handling: the
// start-up does not wait on in silence.
TEST_F(GeneralTutorialGameTest, AnUnreadableTutorialAnswerFailsItsRequest) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    game = std::make_unique<WholeGame>(std::move(options));
    ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
    game->Server().SetTutorial(R"({"steps": "none"})");
    game->Start();
    ASSERT_TRUE(game->RunUntil([&] { return game->Logged("/v1/tutorial/player-hints"); }, 3000));
    game->RunFrames(120);
    EXPECT_FALSE(game->Logged(WholeGame::kGameReadyLine));
    EXPECT_TRUE(game->Logged("steps")) << game->LogText();
}

}  // namespace
}  // namespace fd
