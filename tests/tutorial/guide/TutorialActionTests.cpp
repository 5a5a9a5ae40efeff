#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "camera/CameraSignals.h"
#include "camera/GameCameraSettings.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/citylife/attentions/AttentionSignals.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/ui/framework/UISignals.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/guide/GuideFixture.h"
#include "tutorial/guide/core/AnimatedPixie.h"
#include "tutorial/guide/core/TutorialCanvas.h"
#include "tutorial/guide/core/TutorialLookAtPanels.h"
#include "tutorial/guide/core/TutorialPanelsProvider.h"
#include "ui/framework/UIFilter.h"
#include "ui/hud/prompts/UIPointer.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/rendering/LookAtPointProviders.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace tutorial_action_tests {

constexpr const char* kRetryLine = "Try to get object to focus was failed; Next try after 0.5 seconds";

// A panel type the UI filter counts as full-screen, and one it does not.
class FullScreenPanelKey {};
class SmallPanelKey {};

class TutorialActionTest : public GuideFixture {
public:
    std::shared_ptr<TutorialAction> Plain(bool block = false) {
        std::shared_ptr<TutorialAction> action = Make<TutorialAction>();
        action->Init(static_cast<engine::GameObject*>(nullptr), block);
        return action;
    }
    bool SwipeLocked() { return Instance<IGameCameraModel>().IsNeedToLockSwipeProperty()->Value(); }
    TutorialLookAtPanelView* Active() const { return canvas->ActivePanel(); }
    // A UI element on the scene's overlay canvas.
    engine::GameObject& Button() {
        engine::GameObject& object = Child(*canvasObject, "Button");
        object.GetComponent<ui::RectTransform>()->SetSizeDelta({100.0f, 50.0f});
        return object;
    }
    template <typename T>
    T* PointerOf(TutorialLookAtPanelView& panel) {
        return panel.GetGameObject().GetComponentInChildren<T>(true);
    }
};

// While an action runs the game is guided: the tutorial's blocking flags and the camera's swipe lock
// are set and the attention icons told whether they react; Deactivate clears them again.
TEST_F(TutorialActionTest, ActivationGuidesTheGameAndDeactivationFreesIt) {
    std::vector<bool> attentions;
    const signals::ScopedConnection heard = Instance<InteractBuildingAttentionsSignal>().AddListener(
        [&attentions](bool interactable) { attentions.push_back(interactable); });
    auto action = Plain();
    action->Activate();
    EXPECT_TRUE(tutorial.lockedSector);
    EXPECT_TRUE(tutorial.roadButton);
    EXPECT_TRUE(tutorial.merge);
    EXPECT_TRUE(SwipeLocked());
    EXPECT_EQ(attentions, std::vector<bool>{false});
    ASSERT_TRUE(action->InputState.has_value());
    EXPECT_EQ(action->InputState->CurrentState, InputActionType::None) << "no touch kind was allowed";

    action->Deactivate();
    EXPECT_FALSE(tutorial.lockedSector);
    EXPECT_FALSE(tutorial.roadButton);
    EXPECT_FALSE(tutorial.merge);
    EXPECT_FALSE(SwipeLocked());
    EXPECT_EQ(action->InputState->CurrentState, InputState::CreateDefault().CurrentState);
}

// A configured delay holds the activation for that much game time; a deactivation meanwhile
// cancels it.
TEST_F(TutorialActionTest, AConfiguredDelayHoldsTheActivationAndDeactivationCancelsIt) {
    auto action = Plain();
    action->Data = ActionData{};
    action->Data->Delay = 1.0f;
    int activated = 0;
    const signals::ScopedConnection counted = action->OnActivate.AddListener([&activated] { ++activated; });
    action->Activate();
    EXPECT_EQ(activated, 0);
    EXPECT_FALSE(tutorial.lockedSector);
    Run(1.0f);
    EXPECT_EQ(activated, 1);
    EXPECT_TRUE(tutorial.lockedSector);

    auto held = Plain();
    held->Data = ActionData{};
    held->Data->Delay = 1.0f;
    int heldActivated = 0;
    const signals::ScopedConnection heldCounted =
        held->OnActivate.AddListener([&heldActivated] { ++heldActivated; });
    held->Activate();
    held->Deactivate();
    Run(2.0f);
    EXPECT_EQ(heldActivated, 0) << "the delayed start died with the deactivation";
}

// The zoom a step asks for: a negative value keeps the current zoom, 0 is the default tutorial zoom,
// any other value itself.
TEST_F(TutorialActionTest, TheNeededZoomReadsNegativeAsCurrentAndZeroAsTheTutorialDefault) {
    auto action = Plain();
    const float current = Instance<IGameCameraModel>().CurrentZoom();
    const struct {
        float asked;
        float expected;
    } rows[] = {{-1.0f, current}, {0.0f, 3.0f}, {5.0f, 5.0f}};
    for (const auto& row : rows) {
        EXPECT_FLOAT_EQ(action->GetNeededZoom(row.asked), row.expected) << "asked " << row.asked;
    }
    action->SetCamera(Vector2F(1.0f, 2.0f), 5.0f, 0.0f);
    EXPECT_FLOAT_EQ(action->TargetCameraSpeed, Instance<GameCameraSettings>().DefaultTutorialCameraSpeed())
        << "a speed of 0 is the default tutorial speed";
    EXPECT_TRUE(action->IsCameraSetFly);
}

// A camera target in a sector with a grid is read in the sector's cells: scaled by the cell size
// (2 here) and moved by the sector view's origin; the global map and a sector without a view keep it.
TEST_F(TutorialActionTest, ACameraTargetInASectorIsScaledByTheCellAndMovedByTheMapsOrigin) {
    PlaceSectorView(BusinessSectorsTypes::Town, {100.0f, 0.0f, 50.0f});
    const struct {
        BusinessSectorsTypes sector;
        Vector2F expected;
    } rows[] = {
        {BusinessSectorsTypes::Town, Vector2F(106.0f, 58.0f)},
        {BusinessSectorsTypes::Global, Vector2F(3.0f, 4.0f)},
        {BusinessSectorsTypes::Farm, Vector2F(3.0f, 4.0f)},
    };
    for (const auto& row : rows) {
        auto action = Plain();
        action->SetCameraInSector(Vector2F(3.0f, 4.0f), row.sector, 0.0f, 0.0f, false);
        EXPECT_FLOAT_EQ(action->TargetCameraPos.X, row.expected.X) << static_cast<int>(row.sector);
        EXPECT_FLOAT_EQ(action->TargetCameraPos.Y, row.expected.Y) << static_cast<int>(row.sector);
        EXPECT_TRUE(action->IsCameraSetJump);
    }
}

// The camera is the tutorial's while an action moves it: until a flight reports its end, at once
// after a jump, and never beyond the action's deactivation.
TEST_F(TutorialActionTest, TheCameraIsHeldUntilAFlightEndsAfterAJumpAndNotBeyondDeactivation) {
    auto flight = Plain();
    flight->SetCamera(Vector2F(4.0f, 4.0f));
    flight->Activate();
    EXPECT_TRUE(tutorial.camera) << "held while flying";
    Instance<SignalOnCameraAutoSwipeEnded>().Dispatch();
    EXPECT_FALSE(tutorial.camera) << "released at the flight's end";
    flight->Deactivate();

    auto jump = Plain();
    jump->SetCameraInSector(Vector2F(4.0f, 4.0f), BusinessSectorsTypes::Global, 0.0f, 0.0f, false);
    jump->Activate();
    EXPECT_FALSE(tutorial.camera) << "a jump has arrived when it returns";
    jump->Deactivate();

    auto cut = Plain();
    cut->SetCamera(Vector2F(4.0f, 4.0f));
    cut->Activate();
    ASSERT_TRUE(tutorial.camera);
    cut->Deactivate();
    EXPECT_FALSE(tutorial.camera) << "a flight cut short by the deactivation holds the camera no longer";
    tutorial.camera = true;
    Instance<SignalOnCameraAutoSwipeEnded>().Dispatch();
    EXPECT_TRUE(tutorial.camera) << "the deactivated action no longer hears the camera";
}

// A target that does not exist yet is searched for every 0.5 s of real time until it does; a
// retry due after the deactivation does nothing.
TEST_F(TutorialActionTest, AMissingTargetIsSearchedEveryHalfSecondUntilItExistsOrTheActionEnds) {
    engine::GameObject* target = nullptr;
    auto action = Make<TutorialAction>();
    action->Init([&target] { return target; }, true);
    action->Activate();
    EXPECT_EQ(Count(kRetryLine), 1);
    EXPECT_EQ(Active(), nullptr) << "no veil until the target is found";
    Run(1.0f);
    EXPECT_EQ(Count(kRetryLine), 3) << "at 0.5 s and 1 s";
    target = &Button();
    Run(0.5f);
    EXPECT_EQ(action->ObjectToHighlight.Get(), target);
    ASSERT_NE(Active(), nullptr);
    EXPECT_TRUE(Instance<ITutorialHighlight>().IsTarget(*target));
    Run(2.0f);
    EXPECT_EQ(Count(kRetryLine), 3) << "found: no more retries";

    engine::GameObject* never = nullptr;
    auto stopped = Make<TutorialAction>();
    stopped->Init([&never] { return never; }, true);
    log.Clear();
    stopped->Activate();
    Run(0.3f);
    stopped->Deactivate();
    Run(2.0f);
    EXPECT_EQ(Count(kRetryLine), 1) << "the retry due at 0.5 s died with the deactivation";
}

// The panel for the target: a map object view's, the overlay's for a UI element of an overlay
// canvas, the world-space one for anything else; without a target a veil over the whole screen.
TEST_F(TutorialActionTest, TheVeilTakesThePanelOfTheTargetsSpace) {
    engine::GameObject& building = engine.CreateGameObject("Building");
    building.SetActive(false);
    building.AddComponent<MapObjectView>();
    // Where the cut-out looks at the view (a view of the map has its own from its kind).
    building.AddComponent<DefaultLookAtPointProvider>();
    engine::GameObject& scenery = engine.CreateGameObject("Scenery");
    const struct {
        const char* name;
        engine::GameObject* target;
        TutorialCanvasType expected;
    } rows[] = {
        {"a map object view", &building, TutorialCanvasType::MapObject},
        {"a UI element", &Button(), TutorialCanvasType::Overlay},
        {"a scene object", &scenery, TutorialCanvasType::WorldSpace},
        {"no target", nullptr, TutorialCanvasType::Overlay},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto action = Make<TutorialAction>();
        action->Init(row.target, true);
        action->Activate();
        ASSERT_NE(Active(), nullptr);
        EXPECT_EQ(Active()->CanvasType(), row.expected);
        EXPECT_EQ(Active()->Target(), row.target);
        action->Deactivate();
        EXPECT_EQ(Active(), nullptr) << "deactivation hides the veil";
    }
}

// The veil is drawn in the action's tint (transparent by default), or black at 0.75 alpha when the
// build settings show the looker's touch zone.
TEST_F(TutorialActionTest, TheLookerTouchZoneDrawsTheVeilBlackAtThreeQuartersAlpha) {
    for (const bool zone : {false, true}) {
        Instance<IBuildSettings>().ShowLookerTouchZone(zone);
        auto action = Plain(true);
        action->Activate();
        ASSERT_NE(Active(), nullptr);
        const engine::Color expected =
            zone ? engine::Color{0.0f, 0.0f, 0.0f, 0.75f} : engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
        ASSERT_FALSE(Active()->_colorImages.empty());
        for (const ui::Image* image : Active()->_colorImages) {
            EXPECT_EQ(image->GetColor(), expected) << "touch zone " << zone;
        }
        EXPECT_EQ(Active()->_centerLookerImage->GetColor(), expected);
        action->Deactivate();
    }
}

// The default pointer plays a drag with the hand and every other gesture with the arrow; the pixie
// stays hidden unless asked for.
TEST_F(TutorialActionTest, TheDefaultPointerIsTheHandForADragAndTheArrowOtherwise) {
    engine::GameObject& target = Button();
    const struct {
        PointerMode mode;
        bool hand;
        bool arrow;
    } rows[] = {{PointerMode::Drag, true, false},
                {PointerMode::Tap, false, true},
                {PointerMode::Invisible, false, false}};
    for (const auto& row : rows) {
        auto action = Make<TutorialAction>();
        action->Init(&target, true, VeilParams(row.mode, TutorialPointerType::Default));
        action->Activate();
        ASSERT_NE(Active(), nullptr);
        EXPECT_EQ(PointerOf<AnimatedHand>(*Active())->GetGameObject().ActiveSelf(), row.hand)
            << static_cast<int>(row.mode);
        EXPECT_EQ(PointerOf<AnimatedArrow>(*Active())->GetGameObject().ActiveSelf(), row.arrow)
            << static_cast<int>(row.mode);
        EXPECT_FALSE(PointerOf<AnimatedPixie>(*Active())->GetGameObject().ActiveSelf());
        action->Deactivate();
    }
}

// While a full-screen panel is open the veil steps aside (invisible, touches through) and comes back
// when it closes; other windows change nothing.
TEST_F(TutorialActionTest, AFullScreenPanelHidesTheVeilAndItsClosingBringsItBack) {
    Filter().FullScreenPanel.insert(typeid(FullScreenPanelKey));
    auto action = Plain(true);
    action->Activate();
    TutorialLookAtPanelView* panel = Active();
    ASSERT_NE(panel, nullptr);
    const ui::CanvasGroup& group = *panel->_canvasGroup;
    ASSERT_TRUE(panel->IsCanvasVisible());

    Instance<WindowOpenedSignal>().Dispatch(typeid(SmallPanelKey));
    EXPECT_TRUE(panel->IsCanvasVisible()) << "not a full-screen panel";
    Instance<WindowOpenedSignal>().Dispatch(typeid(FullScreenPanelKey));
    EXPECT_TRUE(Logged("Window Opened: FullScreenPanelKey, Hiding Hand"));
    EXPECT_FALSE(panel->IsCanvasVisible());
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(group.BlocksRaycasts()) << "touches go through";

    Instance<WindowClosedSignal>().Dispatch(typeid(FullScreenPanelKey));
    EXPECT_TRUE(Logged("Window Closed: FullScreenPanelKey, Showing Hand"));
    EXPECT_TRUE(panel->IsCanvasVisible());
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_TRUE(group.BlocksRaycasts());
    action->Deactivate();
}

// The canvas shows only its three panels; a second panel hides the first unless both are asked for.
TEST_F(TutorialActionTest, TheCanvasShowsItsThreePanelsOneAtATimeUnlessAskedForTwo) {
    TutorialPanelsProvider& provider = Instance<TutorialPanelsProvider>();
    TutorialLookAtParameters parameters;
    provider.Show(typeid(SmallPanelKey), parameters, false);
    EXPECT_TRUE(Logged("Not valid panel type ["));
    EXPECT_EQ(Active(), nullptr);

    provider.Show(typeid(TutorialLookAtControllerWorldSpace), parameters, false);
    TutorialLookAtPanelView* first = Active();
    ASSERT_NE(first, nullptr);
    provider.Show(typeid(TutorialLookAtControllerOverlay), parameters, false);
    EXPECT_FALSE(first->Visible()) << "hidden by the next panel";
    EXPECT_EQ(canvas->SecondPanel(), nullptr);

    provider.Show(typeid(TutorialLookAtControllerWorldSpace), parameters, false);
    provider.Show(typeid(TutorialLookAtControllerOverlay), parameters, true);
    ASSERT_NE(canvas->SecondPanel(), nullptr);
    EXPECT_TRUE(canvas->SecondPanel()->Visible()) << "kept beside the new one";
    provider.Hide();
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(canvas->SecondPanel(), nullptr);
}

}  // namespace tutorial_action_tests
}  // namespace fd::test
