/*
 * Checks how the animated hand and pixie answer ShowPointer: which mode picks which animator
 * state, when images and help text show, when the hand is mirrored, and how the end of a flight
 * reaches the completion callback. The fixture puts both pointers under one canvas panel beside a
 * main camera 1000 pixels wide. Within a test the same pointer goes through several modes, and
 * what one call leaves behind is part of what the next check reads, so the order of the calls
 * matters.
 */
#include <memory>
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/guide/GuideFixture.h"
#include "tutorial/guide/core/AnimatedPixie.h"
#include "ui/framework/BaseSpecialEffect.h"
#include "ui/hud/prompts/UIPointer.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace tutorial_pointers_tests {

// A fly effect whose arrival the test announces.
class HandFly final : public engine::CloneableComponent<HandFly, BaseSpecialEffect> {
public:
    // Only counts the start; the flight stays unfinished until the test calls Arrive, so several
    // starts can precede one arrival.
    void Play() override { ++plays; }
    void Arrive() { EffectStopped().Dispatch(this); }
    int plays = 0;
};

class TutorialPointersTest : public GuideFixture {
public:
    void SetUp() override {
        // The engine and the canvas object used below come from GuideFixture, so its set-up runs
        // first.
        GuideFixture::SetUp();
        engine::GameObject& cameraObject = engine.CreateGameObject("MainCamera");
        cameraObject.SetTag(input::Camera::kMainCameraTag);
        camera = &cameraObject.AddComponent<input::Camera>();
        // The edge that the mirroring test measures against: a tip at x 1200 lies past it, one at
        // 200 inside.
        camera->pixelWidth = 1000;
        engine::GameObject& panel = Child(*canvasObject, "Panel");
        hand = &BuildAnimatedHand(panel);
        hand->LongTapText = "Hold";
        pixie = &BuildAnimatedPixie(panel);
    }
    // Reads the label's own active flag, so a false after Invisible means the label itself was
    // switched off, not merely hidden along with the hand.
    bool HelpShown() const { return hand->_helpText->GetGameObject().ActiveSelf(); }

    input::Camera* camera = nullptr;
    AnimatedHand* hand = nullptr;
    AnimatedPixie* pixie = nullptr;
};

// Only the long tap, the drags and the merge choose an animator state; a tap leaves the state the
// hand is in. The long tap's help text stays until the hand is hidden.
TEST_F(TutorialPointersTest, TheHandPlaysTheStateOfItsGestureAndKeepsItForATap) {
    const engine::Animator& animator = *hand->_animation;
    // Drag comes first so that the tap after it has a known state to keep.
    hand->ShowPointer(PointerMode::Drag, {});
    EXPECT_TRUE(hand->GetGameObject().ActiveSelf());
    EXPECT_EQ(animator.CurrentStateName(), "DragAnimation");
    hand->ShowPointer(PointerMode::Tap, {});
    EXPECT_EQ(animator.CurrentStateName(), "DragAnimation") << "a tap chooses no state";
    hand->ShowPointer(PointerMode::LongTap, {});
    EXPECT_EQ(animator.CurrentStateName(), "LongTapAnimation");
    EXPECT_TRUE(HelpShown());
    EXPECT_EQ(hand->_helpText->Text(), "Hold");
    hand->ShowPointer(PointerMode::Tap, {});
    EXPECT_TRUE(HelpShown()) << "only Invisible hides the help text";
    hand->ShowPointer(PointerMode::TapOrDrag, {});
    EXPECT_FALSE(hand->_handImages.front()->IsEnabled())
        << "a tap or drag shows the animation without the hand";
    // Merge follows TapOrDrag, which switched the hand images off, so this also checks that they
    // are switched on again.
    hand->ShowPointer(PointerMode::Merge, {});
    EXPECT_TRUE(hand->_handImages.front()->IsEnabled());
    EXPECT_EQ(animator.CurrentStateName(), "MergeAnimation");
    hand->ShowPointer(PointerMode::Invisible, {});
    EXPECT_FALSE(hand->GetGameObject().ActiveSelf());
    EXPECT_FALSE(HelpShown());
}

// A hand whose tip lies beyond the screen's pixel width is mirrored; back inside it is not.
TEST_F(TutorialPointersTest, AHandPastTheScreensEdgeIsMirrored) {
    hand->_pointer->SetAnchoredPosition({0.0f, 0.0f});
    hand->ShowPointer(PointerMode::Tap, {});
    // Guards the starting point: unless the tip begins inside the 1000 pixels, the unmirrored
    // scale expected next would prove nothing.
    ASSERT_LT(hand->_pointer->PivotScreenPoint().x, 1000.0f);
    EXPECT_EQ(hand->GetGameObject().GetTransform().LocalScale().x, 1.0f);
    hand->_pointer->SetPivotScreenPoint({1200.0f, 10.0f});
    hand->ShowPointer(PointerMode::Tap, {});
    EXPECT_EQ(hand->GetGameObject().GetTransform().LocalScale().x, -1.0f);
    // Coming back from 1200 to 200 checks that the mirrored scale of -1 does not stick.
    hand->_pointer->SetPivotScreenPoint({200.0f, 10.0f});
    hand->ShowPointer(PointerMode::Tap, {});
    EXPECT_EQ(hand->GetGameObject().GetTransform().LocalScale().x, 1.0f);
}

// Each arrival of the hand's flight calls its completion once, however often the clip started it.
TEST_F(TutorialPointersTest, EachArrivalOfTheHandsFlightCompletesOnce) {
    auto& fly = hand->GetGameObject().AddComponent<HandFly>();
    hand->_flyEffect = &fly;
    int completions = 0;
    hand->ShowPointer(PointerMode::Drag, [&completions] { ++completions; });
    // Two starts come before a single arrival. Were a listener added at each start and kept, the
    // one Arrive below would raise completions to 2 instead of 1.
    hand->MoveObjectToTargetPositionByAnimation();
    hand->MoveObjectToTargetPositionByAnimation();
    EXPECT_EQ(fly.plays, 2);
    fly.Arrive();
    EXPECT_EQ(completions, 1);
    // Flying back must drop the arrival listener, or the second Arrive would complete the gesture
    // again.
    hand->MoveObjectToStartPositionByAnimation();
    fly.Arrive();
    EXPECT_EQ(completions, 1) << "back at the start it hears no arrival";
}

// The pixie shows for a tap and for a tap or drag only.
TEST_F(TutorialPointersTest, ThePixieShowsForATapOrATapOrDragOnly) {
    const struct {
        PointerMode mode;
        bool shown;
        // Read only for rows where the pixie is shown; in the other rows the value has no effect.
        bool images;
    } rows[] = {{PointerMode::Tap, true, true},
                {PointerMode::TapOrDrag, true, false},
                {PointerMode::LongTap, false, false},
                {PointerMode::Drag, false, false},
                {PointerMode::Merge, false, false}};
    // One pixie serves all rows, so LongTap, coming right after the visible TapOrDrag, checks that
    // a shown pixie is really hidden.
    for (const auto& row : rows) {
        pixie->ShowPointer(row.mode, {});
        EXPECT_EQ(pixie->GetGameObject().ActiveSelf(), row.shown) << static_cast<int>(row.mode);
        if (row.shown) {
            EXPECT_EQ(pixie->_pixieImages.front()->IsEnabled(), row.images) << static_cast<int>(row.mode);
        }
    }
}

}  // namespace tutorial_pointers_tests
}  // namespace fd::test
