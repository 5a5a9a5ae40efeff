/*
 * Drives an engine frame by frame to check waits for animator states and the reactions to a
 * particle system that stops. Waiter runs a wait as a routine of its own and notes the frame in
 * which it ends. Each test creates its Engine before any object, and the outcome of the waits
 * depends on how many ticks pass before and after each Play or Destroy.
 */
#include <string>
#include <vector>

#include "core/utilities/AnimatorExtensions.h"
#include "core/utilities/ParticleSystemCallback.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace fd {
namespace animator_and_particle_extensions_tests {

// Runs a routine and records the frame it finished in.
class Waiter : public engine::CloneableComponent<Waiter> {
public:
    // The routine is moved into the coroutine's own parameter, which lives as long as the
    // coroutine; a reference could dangle once Wait returns.
    void Wait(engine::Routine routine) { StartRoutine(Run(std::move(routine))); }
    // -1 means still waiting. The first Tick counts as frame 1.
    int finishedAtFrame = -1;

private:
    engine::Routine Run(engine::Routine routine) {
        // Execution resumes here only after the inner routine has ended, so the frame read next is
        // the one of completion.
        co_await routine;
        finishedAtFrame = static_cast<int>(engine::Engine::Current()->Time().frameCount);
    }
};

TEST(AnimatorExtensionsTest, WaitStatesFinishesOnTheFirstFrameInAnyOfTheStates) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("character");
    auto& animator = object.AddComponent<engine::Animator>();
    auto& waiter = object.AddComponent<Waiter>();
    animator.Play("Idle");
    waiter.Wait(AnimatorExtensions::WaitStates(animator, {"Walk", "Run"}));
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    EXPECT_EQ(waiter.finishedAtFrame, -1);
    animator.Play("Run");
    // The new state holds at once, without a tick in between.
    EXPECT_TRUE(AnimatorExtensions::IsInState(animator, "Run"));
    engine.Tick(0.1f);
    // Two ticks passed in Idle, and Play came before the third.
    EXPECT_EQ(waiter.finishedAtFrame, 3);
}

TEST(AnimatorExtensionsTest, WaitStateOnAnotherLayerAndOnADestroyedAnimator) {
    engine::Engine engine;
    engine::GameObject& actor = engine.CreateGameObject("actor");
    auto& animator = actor.AddComponent<engine::Animator>();
    // The waiters sit on an object of their own, because actor is destroyed while one of them is
    // still waiting.
    engine::GameObject& watcher = engine.CreateGameObject("watcher");
    auto& layerWaiter = watcher.AddComponent<Waiter>();
    auto& goneWaiter = watcher.AddComponent<Waiter>();
    layerWaiter.Wait(AnimatorExtensions::WaitState(animator, "Wave", 1));
    goneWaiter.Wait(AnimatorExtensions::WaitState(animator, "Never"));
    animator.Play("Wave", 0);
    engine.Tick(0.1f);
    EXPECT_EQ(layerWaiter.finishedAtFrame, -1) << "the state of another layer does not count";
    animator.Play("Wave", 1);
    // The animator still counts as alive when frame 2 checks it: goneWaiter does not end there but
    // one frame later.
    engine::Destroy(&actor);
    engine.Tick(0.1f);
    EXPECT_EQ(layerWaiter.finishedAtFrame, 2);
    engine.Tick(0.1f);
    EXPECT_EQ(goneWaiter.finishedAtFrame, 3) << "a destroyed animator ends the wait";
}

TEST(ParticleComponentsTest, CallbackRaisesOnStoppedAndDestroyerDestroysItsObject) {
    engine::Engine engine;
    engine::GameObject& burst = engine.CreateGameObject("burst");
    auto& particles = burst.AddComponent<engine::ParticleSystem>();
    particles.SetStopAction(engine::ParticleStopAction::Callback);
    particles.SetDuration(0.2f);
    auto& callback = burst.AddComponent<ParticleSystemCallback>();
    // Both components react to the same stop, and the listener must still be called although the
    // object is going away.
    burst.AddComponent<ParticleSystemDestroyer>();
    int stopped = 0;
    callback.OnStopped().AddListener([&] { ++stopped; }).Forget();
    // The handle turns false once the object is destroyed, which a plain reference could not show.
    const engine::ObjectRef<engine::GameObject> handle(&burst);
    // One step of 0.25 passes the whole duration of 0.2, so the stop falls into this frame.
    engine.Tick(0.25f);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(handle) << "the destroyer removes the object at the end of the frame";
}

TEST(ParticleComponentsTest, WrongStopActionIsReportedWithTheObjectName) {
    engine::Engine engine;
    // The capture must exist before the components are added: the error is logged at that point,
    // without any Tick.
    engine::ScopedLogCapture log;
    engine::GameObject& burst = engine.CreateGameObject("burst");
    burst.AddComponent<engine::ParticleSystem>();
    burst.AddComponent<ParticleSystemDestroyer>();
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Error);
    EXPECT_EQ(log.Entries()[0].message, "The particle system of 'burst' must have the stop action Callback");
}

}  // namespace animator_and_particle_extensions_tests
}  // namespace fd
