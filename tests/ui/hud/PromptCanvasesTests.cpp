/*
 * Drives the prompt controller on a simulated clock and checks which marker and pointer each of
 * its two canvases holds for a tip, and where they stand. The fixture builds the templates, gives
 * them to both canvases and hands the canvases to the controller. Most tests call Show with
 * parameters and a tip, step time with Run, and look the result up by that same tip. The overlay
 * fills in only after time has run, while the world-space pointer exists as soon as Show returns.
 * The arrow test leaves the controller out and calls ShowPointer directly.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/tutorial/VeilParams.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "triggers/prompts/PromptData.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "ui/hud/prompts/PromptCanvases.h"
#include "ui/hud/prompts/UIPointer.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace prompt_canvases_tests {

// The prompt controller with both canvases on the engine's frames, cloning pointer and marker
// templates made here (the world-space arrow carries a looker, as the scene's templates do).
class PromptCanvasesTest : public ::testing::Test {
public:
    PromptCanvasesTest() {
        engine::GameObject& templates = engine.CreateGameObject("Templates");
        templates.SetActive(false);
        engine::GameObject& arrowObject = engine.CreateGameObject("Arrow", &templates);
        arrow = &arrowObject.AddComponent<AnimatedArrow>();
        engine::GameObject& image = engine.CreateGameObject("Image", &arrowObject);
        arrow->_arrowImage = &image.AddComponent<ui::Image>();
        arrowObject.AddComponent<MapObjectLooker>();
        hand = &engine.CreateGameObject("Hand", &templates).AddComponent<AnimatedHand>();
        marker = &engine.CreateGameObject("Marker", &templates).AddComponent<PromptTargetPosition>();

        engine::GameObject& root = engine.CreateGameObject("Prompts");
        controller = &root.AddComponent<PromptCanvasController>();
        auto overlay = std::make_shared<PromptOverlay>(engine.CreateGameObject("Overlay", &root));
        auto world = std::make_shared<PromptCanvasWorldSpace>(engine.CreateGameObject("World", &root));
        // The casts give the braced list one element type, which a range-for over two different
        // canvas classes needs. Raw pointers are enough here because the two shared pointers still
        // own the canvases.
        for (PromptCanvasBase* canvas :
             {static_cast<PromptCanvasBase*>(overlay.get()), static_cast<PromptCanvasBase*>(world.get())}) {
            canvas->Use(engine, tweener);
            canvas->UseTemplates({arrow, hand, marker});
        }
        // This comes after the loop because the moves empty both locals. From here on the tests
        // reach the canvases through the controller.
        controller->UseCanvases(std::move(overlay), std::move(world));
    }

    // The tip keeps the address of the type_info. That is sound because a typeid result lives
    // until the program ends, so a temporary expression at the call site leaves nothing dangling.
    std::shared_ptr<PromptTip> Tip(const std::type_info& canvas, engine::GameObject& target) {
        auto tip = std::make_shared<PromptTip>();
        tip->CanvasType = &canvas;
        tip->TargetObject = &target;
        return tip;
    }
    static std::shared_ptr<VeilParams> Params(PointerMode mode,
                                              TutorialPointerType type = TutorialPointerType::Arrow) {
        return std::make_shared<VeilParams>(mode, type);
    }
    // Advances the engine in steps of at most 0.02 s, the last one cut to what is left: Run(0.35f)
    // makes seventeen full steps and one of about 0.01 s. The 1e-6 bound drops the rounding
    // residue of the repeated subtraction, which would otherwise cause an extra, almost empty
    // tick.
    void Run(float seconds) {
        for (float left = seconds; left > 1e-6f; left -= 0.02f) {
            engine.Tick(std::min(0.02f, left));
        }
    }
    PromptOverlay& Overlay() { return *controller->Overlay(); }
    PromptCanvasWorldSpace& World() { return *controller->WorldSpace(); }

    // The engine must stay declared before the tweener, which takes it at construction and is
    // destroyed before it. Both are ready when the constructor body runs, since member
    // initialisers come first.
    engine::Engine engine;
    tween::Tweener tweener{engine};
    AnimatedArrow* arrow = nullptr;
    AnimatedHand* hand = nullptr;
    PromptTargetPosition* marker = nullptr;
    PromptCanvasController* controller = nullptr;
};

TEST_F(PromptCanvasesTest, TheOverlayPlacesMarkerAndPointerAfterItsDelayAndNotForADeadTarget) {
    engine::GameObject& button = engine.CreateGameObject("Button");
    button.GetTransform().SetPosition({5.0f, 7.0f, 0.0f});
    auto tip = Tip(typeid(PromptOverlay), button);
    auto params = Params(PointerMode::Tap);
    // Added to the button's (5, 7), this offset gives the (6, 9) expected of the marker below.
    params->OffsetMax = {1.0f, 2.0f};
    controller->Show(params, *tip);
    EXPECT_EQ(controller->CanvasOf(*tip), controller->Overlay());
    // The two runs bracket the delay: nothing is there at 0.28 s, and both marker and pointer are
    // there at 0.32 s.
    Run(0.28f);
    EXPECT_EQ(Overlay().MarkerOf(*tip), nullptr);
    Run(0.04f);
    ASSERT_NE(Overlay().MarkerOf(*tip), nullptr);
    ASSERT_NE(Overlay().PointerOf(*tip), nullptr);
    const engine::Vector3 placed = Overlay().MarkerOf(*tip)->GetGameObject().GetTransform().Position();
    EXPECT_NEAR(placed.x, 6.0f, 1e-4f);
    EXPECT_NEAR(placed.y, 9.0f, 1e-4f);

    engine::GameObject& dying = engine.CreateGameObject("Dying");
    auto late = Tip(typeid(PromptOverlay), dying);
    controller->Show(Params(PointerMode::Tap), *late);
    Run(0.1f);
    // The target dies 0.1 s into the wait. The next run takes this tip to 0.4 s, beyond the 0.32 s
    // at which the first one had appeared, so the nulls mean a dropped show and not one still
    // waiting.
    engine::Destroy(&dying);
    Run(0.3f);
    EXPECT_EQ(Overlay().MarkerOf(*late), nullptr);
    EXPECT_EQ(Overlay().PointerOf(*late), nullptr);

    controller->HidePrompt(*tip);
    EXPECT_EQ(Overlay().MarkerOf(*tip), nullptr);
    EXPECT_EQ(controller->CanvasOf(*tip), nullptr);
}

// Each tip keeps its own pending show: hiding the first tip neither cancels the second's show
// nor leaves the first's pointer to appear later.
TEST_F(PromptCanvasesTest, TwoTipsShownApartKeepTheirOwnPendingShows) {
    engine::GameObject& a = engine.CreateGameObject("A");
    engine::GameObject& b = engine.CreateGameObject("B");
    auto first = Tip(typeid(PromptOverlay), a);
    auto second = Tip(typeid(PromptOverlay), b);
    controller->Show(Params(PointerMode::Tap), *first);
    Run(0.1f);
    controller->Show(Params(PointerMode::Tap), *second);
    Run(0.1f);
    // The first tip is 0.2 s into its wait here and the second 0.1 s. The following run brings
    // them to 0.5 s and 0.4 s, late enough for either pointer to have appeared.
    controller->HidePrompt(*first);
    Run(0.3f);
    EXPECT_EQ(Overlay().PointerOf(*first), nullptr) << "a hidden tip's pointer never appears";
    EXPECT_NE(Overlay().PointerOf(*second), nullptr);

    auto third = Tip(typeid(PromptOverlay), a);
    controller->Show(Params(PointerMode::Tap), *third);
    Run(0.35f);
    controller->HidePrompt(*second);
    EXPECT_NE(Overlay().PointerOf(*third), nullptr) << "hiding a shown tip leaves the others";
}

TEST_F(PromptCanvasesTest, AnArrowTurnsToItsSideShowsWithoutImageForTapOrDragAndHidesOtherwise) {
    struct Case {
        PointerMode mode;
        bool active;
        bool image;
        // Where the arrow's local up axis should end after the turn. Rows with an inactive arrow
        // leave it empty, as the loop skips them before reading it.
        engine::Vector3 points;
    };
    const std::vector<Case> cases = {
        {PointerMode::Tap, true, true, {0, 1, 0}},        {PointerMode::TapLeft, true, true, {-1, 0, 0}},
        {PointerMode::TapRight, true, true, {1, 0, 0}},   {PointerMode::TapBottom, true, true, {0, -1, 0}},
        {PointerMode::TapOrDrag, true, false, {0, 1, 0}}, {PointerMode::Drag, false, false, {}},
        {PointerMode::LongTap, false, false, {}},         {PointerMode::Merge, false, false, {}},
        {PointerMode::Invisible, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Each row gets a new arrow, so no rotation or active state carries over from the row
        // before.
        AnimatedArrow& shown = engine.CreateGameObject("Shown").AddComponent<AnimatedArrow>();
        shown._arrowImage =
            &engine.CreateGameObject("Image", &shown.GetGameObject()).AddComponent<ui::Image>();
        // The image starts in the opposite state to the expected one, so the check passes only if
        // ShowPointer really sets it. For Tap it starts disabled and must come out enabled.
        shown._arrowImage->SetEnabled(!c.image);
        shown.ShowPointer(c.mode, nullptr);
        EXPECT_EQ(shown.GetGameObject().ActiveSelf(), c.active);
        if (!c.active) {
            continue;
        }
        EXPECT_EQ(shown._arrowImage->IsEnabled(), c.image);
        // Rotating the unit up vector tests the direction without depending on how the angle is
        // written: TapLeft must turn (0, 1) into (-1, 0).
        const engine::Vector3 up =
            shown.GetGameObject().GetTransform().LocalRotation() * engine::Vector3{0.0f, 1.0f, 0.0f};
        EXPECT_NEAR(up.x, c.points.x, 1e-4f);
        EXPECT_NEAR(up.y, c.points.y, 1e-4f);
    }
}

TEST_F(PromptCanvasesTest, AMergeHandLosesItsCircleAndOtherPointerKindsShowOnlyTheMarker) {
    engine::GameObject& target = engine.CreateGameObject("Target");
    auto merge = Tip(typeid(PromptOverlay), target);
    controller->Show(Params(PointerMode::Merge, TutorialPointerType::Hand), *merge);
    // Both tips share one target, so the results can only be told apart by tip.
    auto tweety = Tip(typeid(PromptOverlay), target);
    controller->Show(Params(PointerMode::Tap, TutorialPointerType::Tweety), *tweety);
    Run(0.35f);
    // The cast yields null both for a missing pointer and for one of another kind, so the single
    // assertion below covers either case.
    auto* shownHand = dynamic_cast<AnimatedHand*>(Overlay().PointerOf(*merge));
    ASSERT_NE(shownHand, nullptr);
    EXPECT_FALSE(shownHand->CircleEnabled());
    EXPECT_NE(Overlay().MarkerOf(*tweety), nullptr);
    EXPECT_EQ(Overlay().PointerOf(*tweety), nullptr);

    controller->SetInvisibleActivePrompt(*merge, false);
    EXPECT_TRUE(shownHand->GetGameObject().ActiveSelf()) << "only the images go off";
    controller->HidePrompt(*merge);
    controller->HidePrompt(*tweety);
    EXPECT_FALSE(shownHand->GetGameObject().ActiveSelf()) << "back in its pool";
}

TEST_F(PromptCanvasesTest, AWorldSpacePointerIsTurnedAndDragsToItsTargetUntilHidden) {
    engine::GameObject& from = engine.CreateGameObject("From");
    engine::GameObject& to = engine.CreateGameObject("To");
    to.GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    auto tip = Tip(typeid(PromptCanvasWorldSpace), from);
    auto params = Params(PointerMode::Tap);
    params->DragTargetObject = &to;
    controller->Show(params, *tip);
    // No Run comes before this lookup, unlike in the overlay tests: the world-space canvas does
    // not wait.
    UIPointer* pointer = World().PointerOf(*tip);
    ASSERT_NE(pointer, nullptr) << "placed at once";
    const engine::Vector3 forward =
        pointer->GetGameObject().GetTransform().LocalRotation() * engine::Vector3{0.0f, 0.0f, 1.0f};
    const engine::Vector3 expected = engine::Quaternion::Euler(30.0f, 45.0f, 0.0f) * engine::Vector3{0, 0, 1};
    EXPECT_NEAR(forward.x, expected.x, 1e-4f);
    EXPECT_NEAR(forward.y, expected.y, 1e-4f);

    engine::Transform& moved = pointer->GetGameObject().GetTransform();
    // The drag runs along x towards 10. InSine at half its time has covered 10 × (1 − cos 45°),
    // about 2.9, where an even motion would be at 5; hence the upper bound.
    Run(0.83f);
    EXPECT_GT(moved.LocalPosition().x, 0.5f);
    EXPECT_LT(moved.LocalPosition().x, 5.0f) << "InSine starts slowly";
    // 1.68 s have now passed in all. An x below 1 after the earlier progress shows a jump back to
    // the start, not a stop at the target.
    Run(0.85f);
    EXPECT_LT(moved.LocalPosition().x, 1.0f) << "at the drag target the loop starts again";
    Run(1.0f);
    EXPECT_GT(moved.LocalPosition().x, 1.0f);

    controller->HidePrompt(*tip);
    // The transform is still read after the hide, so the pointer object has to outlive it. The
    // comparison below is exact because even one more drag step would change the value.
    const float parked = moved.LocalPosition().x;
    Run(2.0f);
    EXPECT_EQ(moved.LocalPosition().x, parked) << "the loop ends with the hide";
}

// A pointer placed by the target's transform stops following it when its tip hides, so that the
// pooled pointer, soon another tip's, is not moved.
TEST_F(PromptCanvasesTest, TheTransformFollowStopsAtTheHide) {
    engine::GameObject& target = engine.CreateGameObject("Target");
    target.GetTransform().SetLocalPosition({3.0f, 4.0f, 0.0f});
    auto tip = Tip(typeid(PromptCanvasWorldSpace), target);
    controller->Show(Params(PointerMode::Tap), *tip);
    UIPointer* pointer = World().PointerOf(*tip);
    ASSERT_NE(pointer, nullptr);
    Run(0.1f);
    EXPECT_NEAR(pointer->GetGameObject().GetTransform().LocalPosition().x, 3.0f, 1e-4f);
    controller->HidePrompt(*tip);
    // The value differs from the target's x of 3, so a follow step that survived the hide would
    // pull the pointer back and show up in the exact comparison.
    pointer->GetGameObject().GetTransform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
    Run(0.5f);
    EXPECT_EQ(pointer->GetGameObject().GetTransform().LocalPosition().x, -1.0f);

    std::vector<std::string> lines;
    // The sink writes to a local vector by reference, so it has to be removed before that vector
    // goes out of scope. Removing it ahead of the expectation also keeps later log entries out.
    const auto sink =
        engine::Log::AddSink([&lines](const engine::LogEntry& entry) { lines.push_back(entry.message); });
    auto other = Tip(typeid(PromptCanvasWorldSpace), target);
    controller->Show(Params(PointerMode::Tap), *other);
    controller->ChangeTarget(*other, &target);
    engine::Log::RemoveSink(sink);
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "Not implemented 'ChangeTarget' in PromptCanvasWorldSpace"),
        lines.end());
}

TEST_F(PromptCanvasesTest, TheControllerRecordsATipOnceAndIgnoresOtherCanvasTypes) {
    engine::GameObject& target = engine.CreateGameObject("Target");
    // A type that matches neither canvas: the controller picks the canvas by the tip's type_info
    // and records nothing here.
    auto none = Tip(typeid(int), target);
    controller->Show(Params(PointerMode::Tap), *none);
    EXPECT_EQ(controller->CanvasOf(*none), nullptr);

    auto tip = Tip(typeid(PromptCanvasWorldSpace), target);
    controller->Show(nullptr, *tip);
    EXPECT_EQ(controller->CanvasOf(*tip), controller->WorldSpace()) << "null parameters record, show nothing";
    EXPECT_EQ(World().PointerOf(*tip), nullptr);
    // Valid parameters do not help while the tip is on record. Only the hide below clears it,
    // after which the same call places a pointer.
    controller->Show(Params(PointerMode::Tap), *tip);
    EXPECT_EQ(World().PointerOf(*tip), nullptr) << "recorded once until hidden";
    controller->HidePrompt(*tip);
    controller->Show(Params(PointerMode::Tap), *tip);
    EXPECT_NE(World().PointerOf(*tip), nullptr);
}

}  // namespace prompt_canvases_tests
}  // namespace fd::test
