/*
 * Checks when a particle system stops, what it does to its object then, and how long it stays
 * alive afterwards, and also the layers and parameters of an animator. Time moves only through
 * Engine::Tick, so each particle test sets the duration and stop action first and then adds up
 * ticks past the moment of interest. A listener component on the same object counts the stop
 * callbacks.
 */
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ParticleSystem.h"

#include <gtest/gtest.h>

namespace fd::engine {
namespace particle_and_animator_tests {

// Counts the stop callbacks; it has to sit on the particle system's own object to be told.
class StopListener : public CloneableComponent<StopListener>, public IParticleSystemStopReceiver {
public:
    void OnParticleSystemStopped() override { ++stops; }
    int stops = 0;
};

// One stop action and the state expected after the duration. For a row whose object is destroyed,
// activeAfter and callbacks are not checked, as there is nothing left to ask.
struct StopActionCase {
    const char* name;
    ParticleStopAction action;
    bool activeAfter;
    bool destroyedAfter;
    int callbacks;
};

class ParticleStopAction_ : public ::testing::TestWithParam<StopActionCase> {};

TEST_P(ParticleStopAction_, AppliesWhenTheDurationIsOver) {
    const StopActionCase& row = GetParam();
    Engine engine;
    GameObject& object = engine.CreateGameObject("sparks");
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.SetDuration(0.5f);
    particles.SetStopAction(row.action);
    auto& listener = object.AddComponent<StopListener>();
    // The tick may destroy the object, after which the plain references must not be used. These
    // handles can still be asked whether their target exists.
    const ObjectRef<GameObject> handle(&object);
    const ObjectRef<StopListener> listenerHandle(&listener);
    EXPECT_TRUE(particles.IsPlaying()) << "plays on awake";

    engine.Tick(0.3f);
    EXPECT_TRUE(particles.IsPlaying());
    // The ticks add up to 0.6, past the duration of 0.5, while the first one alone (0.3) was not.
    engine.Tick(0.3f);

    EXPECT_EQ(static_cast<bool>(handle), !row.destroyedAfter);
    // The Destroy row ends here, because the references to the object and its components are no
    // longer valid.
    if (!row.destroyedAfter) {
        EXPECT_FALSE(particles.IsPlaying());
        EXPECT_EQ(object.ActiveSelf(), row.activeAfter);
        EXPECT_EQ(listenerHandle->stops, row.callbacks);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ParticleStopAction_,
    ::testing::Values(StopActionCase{"None", ParticleStopAction::None, true, false, 0},
                      StopActionCase{"Disable", ParticleStopAction::Disable, false, false, 0},
                      StopActionCase{"Destroy", ParticleStopAction::Destroy, false, true, 0},
                      StopActionCase{"Callback", ParticleStopAction::Callback, true, false, 1}),
    [](const ::testing::TestParamInfo<StopActionCase>& row) { return std::string(row.param.name); });

// A particle system stays alive past its duration for the start lifetime at the duration's end,
// unless it was stopped or its object goes with it.
TEST(ParticleLifetimeTest, ASystemLivesOnForItsParticlesLifetime) {
    struct Row {
        const char* name;
        ParticleStopAction action;
        bool stoppedByHand;
        bool aliveAfterDuration;
    };
    const Row rows[] = {
        {"ends by itself", ParticleStopAction::None, false, true},
        {"stopped by hand", ParticleStopAction::None, true, false},
        {"disables its object", ParticleStopAction::Disable, false, false},
    };
    for (const Row& row : rows) {
        Engine engine;
        auto& system = engine.CreateGameObject("System").AddComponent<ParticleSystem>();
        system.SetDuration(1.0f);
        system.SetStopAction(row.action);
        // The lifetime falls from 2 at the start to 1 at the end of the duration, so the system
        // lives until 1 + 1 = 2 seconds. At 1.1 seconds it is alive, at 2.1 it is not; with the
        // curve's first value it would last until 3 and fail the final check.
        system.SetStartLifetime(AnimationCurve({{0.0f, 2.0f}, {1.0f, 1.0f}}));
        EXPECT_FLOAT_EQ(system.StartLifetimeAt(1.0f), 1.0f) << row.name;
        engine.Tick(0.5f);
        EXPECT_TRUE(system.IsAlive()) << row.name;
        // Stopped at 0.5 seconds by hand, the system gets no lifetime past its duration and is no
        // longer alive at 1.1.
        if (row.stoppedByHand) {
            system.Stop();
        }
        engine.Tick(0.6f);
        EXPECT_FALSE(system.IsPlaying()) << row.name;
        EXPECT_EQ(system.IsAlive(), row.aliveAfterDuration) << row.name;
        engine.Tick(1.0f);
        EXPECT_FALSE(system.IsAlive()) << row.name << ": past duration and lifetime";
    }
}

TEST(ParticleSystemTest, LoopingSystemStopsOnlyWhenAsked) {
    Engine engine;
    GameObject& object = engine.CreateGameObject("smoke");
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.SetLoop(true);
    particles.SetStopAction(ParticleStopAction::Callback);
    auto& listener = object.AddComponent<StopListener>();
    for (int frame = 0; frame < 10; ++frame) {
        engine.Tick(0.5f);
    }
    EXPECT_TRUE(particles.IsPlaying());
    // A stop by hand also gives the callback, but only the call that really stops the system does.
    particles.Stop();
    particles.Stop();
    EXPECT_EQ(listener.stops, 1) << "a stopped system does not stop again";
}

// A system with nothing to count leaves the frames and comes back when it has: a looping one that
// stops looping ends after its duration, and an ended one played again ends again.
TEST(ParticleSystemTest, AnIdleSystemCountsAgainWhenItHasTo) {
    Engine engine;
    GameObject& object = engine.CreateGameObject("smoke");
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.SetDuration(1.0f);
    particles.SetLoop(true);
    particles.SetStopAction(ParticleStopAction::Callback);
    auto& listener = object.AddComponent<StopListener>();
    // Two seconds of looping, twice the duration, without a stop.
    for (int frame = 0; frame < 4; ++frame) {
        engine.Tick(0.5f);
    }
    // The two seconds already looped do not count: the duration runs from this call, so the system
    // still plays after 0.6 and ends at 1.2.
    particles.SetLoop(false);
    engine.Tick(0.6f);
    EXPECT_TRUE(particles.IsPlaying()) << "its duration counts from here";
    engine.Tick(0.6f);
    EXPECT_FALSE(particles.IsPlaying());
    EXPECT_EQ(listener.stops, 1);

    // Ten idle seconds let the remaining particle lifetime run out, so that Play starts from a
    // system that is no longer alive.
    for (int frame = 0; frame < 20; ++frame) {
        engine.Tick(0.5f);
    }
    EXPECT_FALSE(particles.IsAlive());
    // Play counts the duration from zero again: still playing at 0.6, over at 1.2, with a second
    // callback.
    particles.Play();
    engine.Tick(0.6f);
    EXPECT_TRUE(particles.IsPlaying());
    engine.Tick(0.6f);
    EXPECT_FALSE(particles.IsPlaying()) << "played again, it ends again";
    EXPECT_EQ(listener.stops, 2);
}

TEST(AnimatorTest, LayersAndParameters) {
    Engine engine;
    auto& animator = engine.CreateGameObject("door").AddComponent<Animator>();
    EXPECT_EQ(animator.CurrentStateName(), "");
    // A layer with no state has an empty name, yet asking for the empty name is not a match.
    EXPECT_FALSE(animator.IsCurrentState(""));
    animator.Play("Open");
    // Play without a layer acts on layer 0. Playing on layer 2 leaves layer 1 without a state, and
    // a layer number out of range, such as -1, reads the same way.
    animator.Play("Blink", 2);
    EXPECT_TRUE(animator.IsCurrentState("Open"));
    EXPECT_EQ(animator.CurrentStateName(1), "");
    EXPECT_EQ(animator.CurrentStateName(2), "Blink");
    EXPECT_EQ(animator.CurrentStateName(-1), "");

    animator.SetTrigger("Hit");
    animator.SetInteger("Level", 3);
    animator.SetFloat("Speed", 1.5f);
    // A set trigger can be read as a bool and stays set until it is reset.
    EXPECT_TRUE(animator.GetBool("Hit"));
    animator.ResetTrigger("Hit");
    EXPECT_FALSE(animator.GetBool("Hit"));
    EXPECT_EQ(animator.GetInteger("Level"), 3);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.5f);
    // A parameter never set reads as zero.
    EXPECT_EQ(animator.GetInteger("Missing"), 0);
}

}  // namespace particle_and_animator_tests
}  // namespace fd::engine
