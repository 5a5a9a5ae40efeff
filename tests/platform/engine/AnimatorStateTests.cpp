/*
 * Checks how an animator's normalized time runs. Each test plays states by name on one animator,
 * moves the engine on with Tick, and reads the result through GetCurrentAnimatorStateInfo. The
 * time gained in a frame is the scaled frame delta divided by the length of the layer's current
 * state, so the expected values are sums of such fractions. Later steps build on the time left by
 * earlier ones, so their order matters.
 */
#include <memory>
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

namespace fd::engine {
namespace animator_state_tests {

class AnimatorStateTest : public ::testing::Test {
protected:
    // Normalized: 1.0 is one full run of the state, whatever its length in seconds.
    float TimeOf(int layer = 0) const { return animator.GetCurrentAnimatorStateInfo(layer).normalizedTime; }

    Engine engine;
    // Must stay below engine: members are initialized in declaration order, and this reference is
    // bound to a component that engine creates.
    Animator& animator = engine.CreateGameObject("panel").AddComponent<Animator>();
};

TEST_F(AnimatorStateTest, TheCurrentStatesTimeAdvancesWithFramesOverItsLength) {
    animator.SetStateLength("FadeOut", 0.5f);
    animator.Play("FadeOut");
    EXPECT_FLOAT_EQ(TimeOf(), 0.0f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().length, 0.5f);
    // 0.1 s of a 0.5 s state is 0.2. The next ticks bring the total to 0.5 s, then 0.75 s, giving
    // 1.0 and 1.5 with no clamp or wrap.
    engine.Tick(0.1f);
    EXPECT_FLOAT_EQ(TimeOf(), 0.2f);
    engine.Tick(0.4f);
    EXPECT_FLOAT_EQ(TimeOf(), 1.0f);
    engine.Tick(0.25f);
    EXPECT_FLOAT_EQ(TimeOf(), 1.5f) << "a state run past its end keeps counting";

    animator.Play("Idle");
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Idle");
    EXPECT_FLOAT_EQ(TimeOf(), 0.0f) << "another state starts from its beginning";
    engine.Tick(0.25f);
    EXPECT_FLOAT_EQ(TimeOf(), 0.25f) << "one second by default";
}

TEST_F(AnimatorStateTest, PlayingTheCurrentStateKeepsItsTimeUnlessATimeIsGiven) {
    animator.Play("FadeIn");
    engine.Tick(0.3f);
    // Without a time argument, playing the current state again is no restart. An explicit time is
    // applied even to the current state, so 0.0 does restart it.
    animator.Play("FadeIn");
    EXPECT_FLOAT_EQ(TimeOf(), 0.3f);
    animator.Play("FadeIn", 0, 0.0f);
    EXPECT_FLOAT_EQ(TimeOf(), 0.0f);
    animator.Play("FadeIn", 0, 0.75f);
    EXPECT_FLOAT_EQ(TimeOf(), 0.75f);
}

TEST_F(AnimatorStateTest, LayersRunApartAndAnEmptyLayerHasNoState) {
    animator.Play("Walk", 1, 0.5f);
    // Layer 0 was never played and -1 is no layer; both answer with an empty name instead of
    // failing.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).name.empty());
    EXPECT_FALSE(animator.GetCurrentAnimatorStateInfo(0).IsName(""));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("Walk"));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(-1).name.empty());
    animator.Play("Walk", -1, 0.0f);  // no such layer: nothing
    engine.Tick(0.25f);
    // 0.5 at the start plus 0.25 s of the default one second. Had the call for layer -1 reached
    // this layer, the sum would be 0.25.
    EXPECT_FLOAT_EQ(TimeOf(1), 0.75f);
    EXPECT_FLOAT_EQ(TimeOf(0), 0.0f);
}

TEST_F(AnimatorStateTest, ADisabledAnimatorHoldsAndAStateWithoutLengthRunsThroughAtOnce) {
    animator.Play("FadeIn");
    animator.SetEnabled(false);
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(TimeOf(), 0.0f);
    animator.SetEnabled(true);

    // A zero length cannot serve as a divisor; one frame takes such a state straight to 1.0.
    animator.SetStateLength("Blink", 0.0f);
    animator.Play("Blink");
    engine.Tick(0.1f);
    EXPECT_FLOAT_EQ(TimeOf(), 1.0f);
}

// The time is worked out from when the state was played: a change of length counts from then on,
// time scale and disabled stretches count as they do for a frame-by-frame count, and a copy
// starts where the original is.
TEST_F(AnimatorStateTest, TheTimeFollowsLengthChangesTimeScaleDisablingAndCopies) {
    animator.SetStateLength("Spin", 2.0f);
    animator.Play("Spin");
    engine.Tick(0.5f);
    // The 0.25 already run (0.5 s of 2 s) is kept. The next 0.5 s counts against the new length of
    // 1 s and adds 0.5, giving 0.75.
    animator.SetStateLength("Spin", 1.0f);
    EXPECT_FLOAT_EQ(TimeOf(), 0.25f) << "a new length does not change the time run so far";
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(TimeOf(), 0.75f);

    engine.SetTimeScale(0.5f);
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(TimeOf(), 1.0f) << "scaled frame time";
    engine.SetTimeScale(1.0f);

    animator.SetEnabled(false);
    engine.Tick(1.0f);
    animator.SetEnabled(true);
    engine.Tick(0.25f);
    EXPECT_FLOAT_EQ(TimeOf(), 1.25f) << "a disabled stretch does not count";

    GameObject* copy = engine.Instantiate(animator.GetGameObject());
    ASSERT_NE(copy, nullptr);
    Animator* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->GetCurrentAnimatorStateInfo().normalizedTime, 1.25f);
    // One tick moves both animators by 0.5, so the copy runs on by itself and is not merely a
    // snapshot.
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(copied->GetCurrentAnimatorStateInfo().normalizedTime, 1.75f);
    EXPECT_FLOAT_EQ(TimeOf(), 1.75f);
}

// A state's length is the one set for it when it is entered, by Play or by the machine's default
// state and transitions, and a length set while another state plays waits for its own state.
TEST_F(AnimatorStateTest, AStateRunsByTheLengthSetForItWhenItIsEntered) {
    animator.SetStateLength("Walk", 4.0f);
    animator.Play("Run");
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(TimeOf(), 0.5f) << "Run has the default length";
    // Run is playing, so its length stays 1.0. Walk takes the latest value, 2.0, when it is
    // entered below.
    animator.SetStateLength("Walk", 2.0f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().length, 1.0f);
    animator.Play("Walk");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().length, 2.0f);
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(TimeOf(), 0.25f);
    animator.Play("Run", 0, 0.0f);
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(TimeOf(), 0.5f);

    auto controller = std::make_shared<AnimatorController>();
    controller->defaultState = "Walk";
    controller->states = {AnimatorControllerState{"Walk", {}}, AnimatorControllerState{"Jump", {}}};
    controller->transitions = {{"Walk", "Jump", {{AnimatorConditionMode::If, "jump", 0}}}};
    animator.SetStateLength("Jump", 0.5f);
    animator.SetController(controller);
    engine.Tick(0.1f);
    ASSERT_TRUE(animator.IsCurrentState("Walk"));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().length, 2.0f) << "the default state";
    animator.SetBool("jump", true);
    engine.Tick(0.1f);
    ASSERT_TRUE(animator.IsCurrentState("Jump"));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().length, 0.5f) << "a transition's state";
    // Two frames of 0.1 s over a length of 0.5 s make 0.4. If the frame that entered Jump did not
    // count, this would be 0.2.
    engine.Tick(0.1f);
    EXPECT_FLOAT_EQ(TimeOf(), 0.4f) << "entered this frame's update, it has run the frame";
}

}  // namespace animator_state_tests
}  // namespace fd::engine
