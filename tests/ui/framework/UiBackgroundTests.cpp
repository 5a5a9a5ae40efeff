/*
 * Drives a background through engine ticks and reads back the look on its material, its target and
 * whether it is moving. A request made with SetBackground or ResetBackground goes through a wait
 * of three frames and then moves from the look on screen to the new target over that target's own
 * time. The cases bend this path in turn: a zero time, a second request, an interruption, a curve,
 * a look that is not implemented, an inactive object and destruction. They share a fixture that
 * stores the resting look before the object wakes, since the first look comes from it.
 */
#include <array>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "ui/framework/UiBackground.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace ui_background_tests {

// A look that differs from a new one in every interpolated part.
BackgroundMoveState Look(float radius, float time) {
    BackgroundMoveState look;
    look.isImplemented = true;
    look.circleCenter = {0.5f, 0.25f};
    look.circleLightRadius = radius;
    // Kept 0.1 above the light radius so that the two cannot be swapped unnoticed: a radius of 0.3
    // must reach the material as 0.3 and then 0.4.
    look.circleShadowRadius = radius + 0.1f;
    look.lineEnd = 0.9f;
    look.lineStart = 0.7f;
    look.shadowColor = {0.2f, 0.2f, 0.2f, 0.5f};
    look.lightColor = {1.0f, 0.8f, 0.6f, 1.0f};
    look.transitionTime = time;
    return look;
}

// The background on a 4:3 root canvas; frames of 1/8 s. A request made between frames takes its
// first step at once: its fourth step is in the third frame after it.
class UiBackgroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& canvas = engine.CreateGameObject("Canvas");
        canvas.AddComponent<ui::Canvas>().SetPixelSize({1024.0f, 768.0f});
        engine::GameObject& object = canvas.CreateChild("UiBackground");
        // Switched off while the component is added, so that it wakes only after its resting look
        // is set.
        object.SetActive(false);
        background = &object.AddComponent<UiBackground>();
        resting = Look(0.3f, 1.0f);
        background->SetDefaultState(resting);
        object.SetActive(true);
    }

    // An eighth of a second is exact in binary, so eight frames add up to exactly 1 s and a
    // one-second transition ends on its eighth moving frame, not one later through rounding.
    void Frames(int count, float seconds = 0.125f) {
        for (int frame = 0; frame < count; ++frame) {
            engine.Tick(seconds);
        }
    }
    // The third circle entry is the light radius, by which the cases measure progress.
    float Radius() const { return background->Material().Circle[2]; }

    engine::Engine engine;
    UiBackground* background = nullptr;
    BackgroundMoveState resting;
};

TEST_F(UiBackgroundTest, ItWakesOnItsRestingLookWithTheForcedRatioUntilATransitionWrites) {
    // A reference, not a copy: the last check reads through it what the transition has written
    // since.
    const BackgroundMaterial& material = background->Material();
    EXPECT_EQ(material.Line, (std::array<float, 4>{0.9f, 0.7f, 0.0f, 0.0f}));
    EXPECT_EQ(material.Circle, (std::array<float, 4>{0.5f, 0.25f, 0.3f, 0.4f}));
    EXPECT_EQ(material.ShadowColor, resting.shadowColor);
    EXPECT_EQ(material.LightColor, resting.lightColor);
    EXPECT_FLOAT_EQ(material.AspectRatio, 16.0f / 9.0f);

    background->SetBackground(Look(0.8f, 1.0f));
    // Three frames of waiting and one of movement. One is enough because the ratio is not
    // interpolated: 1024 / 768 is there in full after an eighth of the time.
    Frames(4);
    EXPECT_FLOAT_EQ(material.AspectRatio, 4.0f / 3.0f) << "a transition writes the screen's ratio";
}

TEST_F(UiBackgroundTest, ATransitionWaitsThreeFramesThenEasesOverItsTimeAndEndsOnTheTarget) {
    const BackgroundMoveState target = Look(0.8f, 1.0f);
    background->SetBackground(target);
    Frames(3);
    EXPECT_FLOAT_EQ(Radius(), 0.3f) << "nothing is written before the fourth step";
    EXPECT_EQ(background->TargetState(), target) << "the fourth step takes the target";
    // Half of the 1 s transition: 0.3 + 0.5 * (0.8 - 0.3) = 0.55.
    Frames(4);
    EXPECT_FLOAT_EQ(Radius(), 0.55f) << "half way after half the time (a straight curve)";
    EXPECT_TRUE(background->IsMoving());
    Frames(4);
    EXPECT_EQ(background->CurrentState(), target) << "the last step writes the target itself";
    EXPECT_FALSE(background->IsMoving());
}

TEST_F(UiBackgroundTest, AZeroTimeWritesTheTargetWholeOnTheFourthStep) {
    const BackgroundMoveState target = Look(0.8f, 0.0f);
    background->SetBackground(target);
    // The request itself is the first step, so two frames reach the third step and the next frame
    // the fourth.
    Frames(2);
    EXPECT_FLOAT_EQ(Radius(), 0.3f);
    Frames(1);
    EXPECT_EQ(background->CurrentState(), target);
}

TEST_F(UiBackgroundTest, ASecondLookWithinThreeFramesIsTheOnlyOneApproached) {
    background->SetBackground(Look(0.8f, 1.0f));
    // Leaves the first request one step short of its fourth. The replacement must also restart the
    // count, or the next three frames would already move.
    Frames(2);
    const BackgroundMoveState second = Look(0.1f, 1.0f);
    background->SetBackground(second);
    Frames(3);
    EXPECT_FLOAT_EQ(Radius(), 0.3f) << "the first transition never touched the material";
    // The first moving frame: 0.3 + 0.125 * (0.1 - 0.3) = 0.275. Seven more complete the second.
    Frames(1);
    EXPECT_FLOAT_EQ(Radius(), 0.275f) << "an eighth of the way to the second look";
    Frames(7);
    EXPECT_EQ(background->CurrentState(), second);
}

TEST_F(UiBackgroundTest, AnInterruptedTransitionIsWhereTheNextOneStarts) {
    background->SetBackground(Look(0.8f, 1.0f));
    Frames(7);
    ASSERT_FLOAT_EQ(Radius(), 0.55f);
    background->ResetBackground();
    Frames(3);
    EXPECT_FLOAT_EQ(Radius(), 0.55f) << "the reset starts from the intermediate look";
    // Half of the resting look's own 1 s: 0.55 + 0.5 * (0.3 - 0.55) = 0.425. A start from the
    // abandoned target's 0.8 would still read 0.55 here.
    Frames(4);
    EXPECT_FLOAT_EQ(Radius(), 0.425f);
    Frames(4);
    EXPECT_EQ(background->CurrentState(), resting);
}

TEST_F(UiBackgroundTest, TheCurveEasesInUnscaledTimeAndItsOvershootIsClamped) {
    engine.SetTimeScale(0.0f);
    BackgroundMoveState target = Look(0.8f, 1.0f);
    // Straight between its keys, the curve passes 1 at a quarter of the time. Without the clamp,
    // 1.5 would give a radius of 0.3 + 1.5 * 0.5 = 1.05.
    target.transitionCurve.keys = {{0.0f, 0.0f}, {0.5f, 2.0f}, {1.0f, 1.0f}};
    background->SetBackground(target);
    Frames(4);  // the curve reads 0.5 at 1/8
    EXPECT_FLOAT_EQ(Radius(), 0.55f) << "a paused game does not stop the background";
    Frames(2);  // the curve reads 1.5 at 3/8, clamped to 1
    EXPECT_FLOAT_EQ(Radius(), 0.8f);
}

TEST_F(UiBackgroundTest, ALookThatIsNotImplementedChangesNothing) {
    const BackgroundMoveState target = Look(0.8f, 1.0f);
    background->SetBackground(target);
    Frames(5);
    // The zero time makes a wrongly accepted look show: it would be written whole on its fourth
    // step, well within the twenty frames.
    BackgroundMoveState ignored = Look(0.1f, 0.0f);
    ignored.isImplemented = false;
    background->SetBackground(ignored);
    Frames(20);
    EXPECT_EQ(background->CurrentState(), target) << "the running transition went on";

    // The rest keeps its radius of 0.3 while the background stands at 0.8, so a reset that ran all
    // the same would be seen.
    BackgroundMoveState unimplementedRest = resting;
    unimplementedRest.isImplemented = false;
    background->SetDefaultState(unimplementedRest);
    background->ResetBackground();
    Frames(20);
    EXPECT_EQ(background->CurrentState(), target) << "a rest that is not implemented does nothing";
}

TEST_F(UiBackgroundTest, SwitchedOffItWaitsAndMovesOnceSwitchedOnAgain) {
    const BackgroundMoveState running = Look(0.8f, 1.0f);
    background->SetBackground(running);
    Frames(7);
    ASSERT_FLOAT_EQ(Radius(), 0.55f);
    background->GetGameObject().SetActive(false);
    EXPECT_FALSE(background->IsMoving()) << "switching off stops the transition";
    EXPECT_FLOAT_EQ(Radius(), 0.55f) << "where it was";

    const BackgroundMoveState target = Look(0.1f, 1.0f);
    background->SetBackground(target);
    // Enough for the wait and seven moving frames, had the request started at once.
    Frames(10);
    EXPECT_FLOAT_EQ(Radius(), 0.55f) << "nothing moves while switched off";
    EXPECT_FALSE(background->IsMoving());

    background->GetGameObject().SetActive(true);
    EXPECT_TRUE(background->IsMoving()) << "the look asked last is approached";
    Frames(3);
    EXPECT_FLOAT_EQ(Radius(), 0.55f) << "after the same three frames";
    Frames(8);
    EXPECT_EQ(background->CurrentState(), target);
}

TEST_F(UiBackgroundTest, AskedWhileItsObjectIsDestroyedItStartsNothingAndLogsNothing) {
    // The panel whose closing resets the background goes in the same destruction, after it.
    struct ClosingPanel final : engine::Component {
        UiBackground* background = nullptr;
        void OnDestroy() override { background->ResetBackground(); }
    };
    engine::GameObject& canvas = *background->GetGameObject().Parent();
    canvas.CreateChild("Panel").AddComponent<ClosingPanel>().background = background;
    background->SetBackground(Look(0.8f, 1.0f));
    Frames(5);
    // Opened only now, so that it holds just what the destruction and the two frames after it log.
    // Those frames give a transition wrongly started by the reset the time to step.
    const engine::ScopedLogCapture log;
    engine::DestroyImmediate(&canvas);
    Frames(2);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{});
}

}  // namespace ui_background_tests
}  // namespace fd::test
