#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/input/InputLayerChecker.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IWarehouseView.h"
#include "data/settings/TutorialFlowSettings.h"
#include "platform/engine/GameObject.h"
#include "support/ScriptedTap.h"
#include "support/WholeGame.h"
#include "tutorial/guide/actions/TutorialAction.h"
#include "tutorial/guide/core/TutorialCanvas.h"
#include "tutorial/guide/core/TutorialLookAtPanels.h"
#include "tutorial/guide/core/TutorialMapObjects.h"
#include "ui/panels/warehouse/WarehouseView.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace tutorial_guide_game_tests {

using fd::testing::WholeGame;

// The sample city's warehouse, whose tap opens the warehouse panel.
constexpr int kWarehouse = 104;

// A general tutorial that keeps the flags the tutorial actions write (the game's own tutorial
// service is not built yet), so that the camera states read the hold of the camera.
class FlagTutorial final : public IGeneralTutorial {
public:
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return nullptr; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return false; }
    void NeedDisableHighlightSector(bool /*value*/) override {}
    bool NeedDisableHighlightProductForSector() const override { return false; }
    void NeedDisableHighlightProductForSector(bool /*value*/) override {}
    bool IsCameraControlledByTutorial() const override { return camera; }
    void IsCameraControlledByTutorial(bool value) override { camera = value; }
    bool camera = false;
};

class TutorialGuideGameTest : public ::testing::Test {
protected:
    void Start(bool flagTutorial) {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Tutorial | LoggingChannel::Ui;
        if (flagTutorial) {
            options.rebind = [this](FarrowdaleGameContext& context) {
                context.GetInjectionBinder().Bind<IGeneralTutorial>().ToValue(tutorial);
            };
        }
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        game->RunFrames(120);
    }
    WarehouseView* Warehouse() const {
        auto* view =
            dynamic_cast<WarehouseView*>(game->Get<IUIManager>()->GetActiveView(typeid(IWarehouseView)));
        return view != nullptr && view->Visible() ? view : nullptr;
    }
    void CloseWarehouse() {
        game->Get<HideWindowSignal>()->Dispatch(typeid(IWarehouseView));
        ASSERT_TRUE(game->RunUntil([&] { return Warehouse() == nullptr; }, 300));
    }
    InputActionType AllowedInput() const {
        const auto* checker = game->Find<InputLayerChecker>();
        return checker != nullptr ? checker->CurrentInputState.CurrentState : InputActionType::None;
    }
    std::shared_ptr<TutorialAction> Guide() {
        std::shared_ptr<TutorialAction> action = game->Get<TutorialAction>();
        action->Init(static_cast<engine::GameObject*>(nullptr), false);
        return action;
    }

    FlagTutorial tutorial;
    std::unique_ptr<WholeGame> game;
};

// While an action that allowed no touch kind runs, a finger's tap on the warehouse opens nothing;
// once it is deactivated every kind is allowed (7) and the same tap opens the warehouse panel.
TEST_F(TutorialGuideGameTest, AnActionWithoutAnInputStateBlocksTheMapUntilItsDeactivation) {
    ASSERT_NO_FATAL_FAILURE(Start(false));
    auto action = Guide();
    action->Activate();
    EXPECT_EQ(AllowedInput(), InputActionType::None);
    ASSERT_TRUE(fd::testing::ScriptedTapOn(*game, kWarehouse));
    game->RunFrames(30);
    EXPECT_EQ(Warehouse(), nullptr) << "the tap went nowhere";

    action->Deactivate();
    EXPECT_EQ(static_cast<int>(AllowedInput()), 7);
    ASSERT_TRUE(fd::testing::ScriptedTapOn(*game, kWarehouse));
    EXPECT_TRUE(game->RunUntil([&] { return Warehouse() != nullptr; }, 120)) << game->LogText();
}

// A camera move of an action holds the camera (the camera states select nothing meanwhile): a
// flight until it reports its end, a jump no longer than the move; a tap then opens the warehouse.
TEST_F(TutorialGuideGameTest, AfterAFlightEndsAndAfterAJumpATapSelectsAgain) {
    ASSERT_NO_FATAL_FAILURE(Start(true));
    MapObjectView* warehouse = game->Get<IGameManager>()->GetMapObjectView(
        game->Get<IGameManager>()->GetMapObjectByMapId<IMapObject>(Id_IMapObject(kWarehouse)));
    ASSERT_NE(warehouse, nullptr);
    const Vector2F at = game->Get<IGameCamera>()->GetMapObjectPosition(*warehouse);

    auto flight = Guide();
    flight->SetInputState(InputActionType::Tap);
    flight->SetCamera(at);
    flight->Activate();
    EXPECT_TRUE(tutorial.camera) << "held while flying";
    ASSERT_TRUE(game->RunUntil([&] { return !tutorial.camera; }, 600)) << "the flight reports its end";
    ASSERT_TRUE(fd::testing::ScriptedTapOn(*game, kWarehouse));
    EXPECT_TRUE(game->RunUntil([&] { return Warehouse() != nullptr; }, 120)) << game->LogText();
    ASSERT_NO_FATAL_FAILURE(CloseWarehouse());
    flight->Deactivate();

    auto jump = Guide();
    jump->SetInputState(InputActionType::Tap);
    jump->SetCameraInSector(at, BusinessSectorsTypes::Global, -1.0f, 0.0f, false);
    jump->Activate();
    EXPECT_FALSE(tutorial.camera) << "a jump holds the camera no longer than the move";
    game->RunFrames(10);
    ASSERT_TRUE(fd::testing::ScriptedTapOn(*game, kWarehouse));
    EXPECT_TRUE(game->RunUntil([&] { return Warehouse() != nullptr; }, 120)) << game->LogText();
    jump->Deactivate();
}

// The game scene holds what the tutorial's registration binds: the tutorial's map markers, the
// shipped flow settings (no step listed), and the canvas with its three panels (made once the
// resources loaded), drawn above the panels and below the enqueued panels (the level-up panel), the
// dialog layer and the popups. An action
// with a veil over the warehouse shows the map object panel on it.
TEST_F(TutorialGuideGameTest, TheGameSceneHoldsTheTutorialsCanvasMarkersAndSettings) {
    ASSERT_NO_FATAL_FAILURE(Start(false));
    EXPECT_EQ(game->Get<TutorialMapObjects>().get(), game->Find<TutorialMapObjects>());
    ASSERT_NE(game->Get<TutorialFlowSettings>(), nullptr);
    EXPECT_TRUE(game->Get<TutorialFlowSettings>()->TutorialSteps().empty());

    auto* canvas = game->Find<TutorialCanvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->PanelsLoaded());
    const engine::GameObject* ui = canvas->GetGameObject().Parent();
    ASSERT_NE(ui, nullptr);
    std::vector<std::string> order;
    for (std::size_t child = 0; child < ui->ChildCount(); ++child) {
        order.push_back(ui->GetChild(child).Name());
    }
    const auto place = [&order](const std::string& name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    EXPECT_LT(place("ActiveUI"), place("TutorialCanvas"));
    EXPECT_LT(place("TutorialCanvas"), place("FullscreenUI")) << "the level-up panel shows over the veil";
    EXPECT_LT(place("TutorialCanvas"), place("DialogUI"));
    EXPECT_LT(place("DialogUI"), place("Popups"));

    MapObjectView* warehouse = game->Get<IGameManager>()->GetMapObjectView(
        game->Get<IGameManager>()->GetMapObjectByMapId<IMapObject>(Id_IMapObject(kWarehouse)));
    ASSERT_NE(warehouse, nullptr);
    auto action = game->Get<TutorialAction>();
    action->Init(&warehouse->GetGameObject(), true);
    action->Activate();
    ASSERT_NE(canvas->ActivePanel(), nullptr);
    EXPECT_EQ(canvas->ActivePanel()->CanvasType(), TutorialCanvasType::MapObject);
    EXPECT_TRUE(canvas->ActivePanel()->IsTarget(warehouse->GetGameObject()));
    action->Deactivate();
    EXPECT_EQ(canvas->ActivePanel(), nullptr);
}

}  // namespace tutorial_guide_game_tests
}  // namespace fd::test
