/*
 * Checks the order of work inside one engine frame, the engine's clock, and the pause and quit
 * notices of the application. Recorders, phase hooks and test lambdas all write short strings into
 * the one event log of the Harness, so a test can compare a whole sequence across different
 * mechanisms. TakeEvents empties that log, and tests call it after set-up so that Awake and
 * OnEnable entries do not mix with what is being checked. Refused calls and caught exceptions are
 * read back through Errors.
 */
#include <functional>
#include <string>
#include <utility>

#include "EngineTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fd::engine::test {
namespace engine_tests {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The connections in hooks are destroyed before the Harness base, and so before the engine whose
// signals they belong to.
class EngineTickTest : public ::testing::Test, protected Harness {
protected:
    void HookEveryPhase() {
        const std::pair<FramePhase, const char*> phases[] = {{FramePhase::Input, "Input"},
                                                             {FramePhase::Update, "Update"},
                                                             {FramePhase::Deferred, "Deferred"},
                                                             {FramePhase::LateUpdate, "LateUpdate"},
                                                             {FramePhase::EndOfFrame, "EndOfFrame"}};
        for (const auto& [phase, name] : phases) {
            // The label is captured by value because the listener outlives this loop and its
            // array.
            hooks += engine.OnPhase(phase).AddListener(
                [this, label = std::string(name)](const FrameTime&) { Mark("hook." + label); });
        }
    }

    signals::ConnectionGroup hooks;
};

// Drives the routine steps of one frame: it marks where it resumes.
class PhaseProbe : public Component {
public:
    explicit PhaseProbe(EventLog& events) : m_events(&events) {}

    // The body uses m_events after it resumes, so the probe must still exist then.
    Routine AfterNextFrame() {
        co_await NextFrame{};
        m_events->push_back("routine.NextFrame");
    }
    Routine AtEndOfFrame() {
        co_await WaitForEndOfFrame{};
        m_events->push_back("routine.EndOfFrame");
    }

private:
    // Borrowed, not owned. The Harness declares its log before its engine, so the log outlives the
    // components.
    EventLog* m_events;
};

TEST_F(EngineTickTest, OneTickRunsThePhasesInOrder) {
    engine.Scenes().RegisterScene("Next", [this](Scene&) { Mark("scene.load"); });
    GameObject& go = engine.CreateGameObject("go");
    Recorder& a = Record(go, "a");
    PhaseProbe& probe = go.AddComponent<PhaseProbe>(events);
    // Started before the tick, so this is the one that logs routine.NextFrame below. The same
    // routine started inside Update has to wait for the following frame, which is why the entry
    // appears once.
    probe.StartRoutine(probe.AfterNextFrame());
    a.When(Callback::Update, [this, &probe](Recorder& self) {
        probe.StartRoutine(probe.AtEndOfFrame());    // started this frame, resumes at its end
        probe.StartRoutine(probe.AfterNextFrame());  // not before the next frame
        engine.CallAtEndOfFrame([this] { Mark("callback.EndOfFrame"); });
        // The load is only requested here; the scene's loader runs as the last step of the tick,
        // after the destroyed component is gone.
        engine.Scenes().LoadScene("Next");
        // Destruction is deferred: a still gets its LateUpdate in this frame, and OnDisable and
        // OnDestroy come after the end-of-frame steps.
        Destroy(&self);
    });
    HookEveryPhase();
    // Drops a's Awake and OnEnable. Its Start has not run yet and opens the tick.
    TakeEvents();

    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), ElementsAre("a.Start", "hook.Input", "a.Update", "hook.Update",
                                          "routine.NextFrame", "hook.Deferred", "a.LateUpdate",
                                          "hook.LateUpdate", "hook.EndOfFrame", "callback.EndOfFrame",
                                          "routine.EndOfFrame", "a.OnDisable", "a.OnDestroy", "scene.load"));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(EngineTickTest, TimeAdvancesByScaledAndUnscaledDeltas) {
    std::vector<FrameTime> seen;
    hooks += engine.OnPhase(FramePhase::Update).AddListener([&seen](const FrameTime& time) {
        seen.push_back(time);
    });
    engine.Tick(0.5f);
    engine.SetTimeScale(2.0f);
    // 0.25 s at scale 2 gives a delta of 0.5 and a scaled time of 1.0. The last tick, at scale 0,
    // adds nothing to that, while the unscaled time reaches 0.5 + 0.25 + 1.0 = 1.75.
    engine.Tick(0.25f);
    engine.SetTimeScale(0.0f);
    engine.Tick(1.0f);
    // A negative scale is refused with one logged error, and the scale stays at 0.
    engine.SetTimeScale(-1.0f);
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(engine.Time().timeScale, 0.0f);

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].frameCount, 1);
    EXPECT_FLOAT_EQ(seen[0].deltaTime, 0.5f);
    EXPECT_FLOAT_EQ(seen[1].deltaTime, 0.5f);
    EXPECT_FLOAT_EQ(seen[1].unscaledDeltaTime, 0.25f);
    EXPECT_DOUBLE_EQ(seen[1].time, 1.0);
    EXPECT_EQ(seen[2].frameCount, 3);
    EXPECT_FLOAT_EQ(seen[2].deltaTime, 0.0f);
    EXPECT_DOUBLE_EQ(seen[2].time, 1.0);
    EXPECT_DOUBLE_EQ(seen[2].unscaledTime, 1.75);
    EXPECT_EQ(engine.Time().frameCount, 3);
}

TEST_F(EngineTickTest, BadTicksAreRefused) {
    // A negative delta still counts as a frame but adds no time.
    engine.Tick(-1.0f);
    EXPECT_EQ(engine.Time().frameCount, 1);
    EXPECT_EQ(engine.Time().unscaledTime, 0.0);
    hooks += engine.OnPhase(FramePhase::Update).AddListener([this](const FrameTime&) {
        // A tick from within a frame is refused: it neither counts as a frame nor calls this
        // listener again, so the log holds a single entry.
        engine.Tick(1.0f);
        Mark(engine.IsInFrame() ? "in frame" : "not in frame");
    });
    engine.Tick(0.1f);
    EXPECT_EQ(engine.Time().frameCount, 2);
    EXPECT_FALSE(engine.IsInFrame());
    EXPECT_THAT(events, ElementsAre("in frame"));
    EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(EngineTickTest, EndOfFrameCallbacksRunOnceAndThoseAddedThenWaitAFrame) {
    int runs = 0;
    engine.CallAtEndOfFrame([&runs] { ++runs; });
    engine.CallAtEndOfFrame([this] {
        Mark("first");
        // Added while the callbacks are being run, so it waits for the next frame. It must also
        // survive the exception thrown right after it.
        engine.CallAtEndOfFrame([this] { Mark("second"); });
        throw std::runtime_error("callback failed");
    });
    engine.Tick(0.1f);
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(TakeEvents(), ElementsAre("first"));
    EXPECT_THAT(Errors(), ElementsAre("callback failed"));
    engine.Tick(0.1f);
    // A third tick shows that neither callback is kept after it has run.
    engine.Tick(0.1f);
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(TakeEvents(), ElementsAre("second"));
}

TEST_F(EngineTickTest, ThrowingHookListenerIsLogged) {
    hooks += engine.OnPhase(FramePhase::Input).AddListener([](const FrameTime&) {
        throw std::runtime_error("hook failed");
    });
    Record(engine.CreateGameObject("go"), "a");
    TakeEvents();
    // The exception is thrown in the Input phase, yet Update and LateUpdate still follow in the
    // same frame.
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    EXPECT_THAT(Errors(), ElementsAre("hook failed"));
}

// ---- Application -----------------------------------------------------------------------------

class ApplicationTest : public ::testing::Test, protected Harness {
protected:
    // Four recorders in different states: running, switched off itself, on an object made inactive
    // after it awoke, and on an object already inactive when it was added.
    void SetUp() override {
        Record(engine.CreateGameObject("active"), "active");
        Record(engine.CreateGameObject("disabled"), "disabled").SetEnabled(false);
        GameObject& asleep = engine.CreateGameObject("asleep");
        Record(asleep, "asleep");
        asleep.SetActive(false);
        GameObject& never = engine.CreateGameObject("never");
        // Must come before the recorder is added: on an inactive object it does not awake, which
        // sets it apart from asleep.
        never.SetActive(false);
        Record(never, "never");
        TakeEvents();
    }

    signals::ConnectionGroup listeners;
};

TEST_F(ApplicationTest, PauseReachesActiveComponentsThenTheSignal) {
    listeners += engine.App().OnPause().AddListener(
        [this](bool paused) { Mark(paused ? "signal.paused" : "signal.resumed"); });
    engine.App().SetPaused(true);
    // Repeating the current value notifies nobody, so the log holds a single pause.
    engine.App().SetPaused(true);
    EXPECT_TRUE(engine.App().IsPaused());
    engine.App().SetPaused(false);
    EXPECT_THAT(TakeEvents(),
                ElementsAre("active.Pause", "signal.paused", "active.Unpause", "signal.resumed"));
}

TEST_F(ApplicationTest, QuitReachesAwokenComponentsOnce) {
    int signals = 0;
    listeners += engine.App().OnQuit().AddListener([&signals] { ++signals; });
    EXPECT_FALSE(engine.App().IsQuitRequested());
    engine.App().Quit();
    engine.App().Quit();
    EXPECT_TRUE(engine.App().IsQuitRequested());
    EXPECT_EQ(signals, 1);
    // Unlike pause, quit also reaches components that are disabled or on inactive objects, as long
    // as they have awoken. The second Quit does nothing.
    EXPECT_THAT(TakeEvents(), ElementsAre("active.Quit", "disabled.Quit", "asleep.Quit"));
}

// Runs an action when the application quits.
class QuitAction final : public CloneableComponent<QuitAction> {
public:
    // The action must hold a callable, since the quit callback calls it unconditionally.
    explicit QuitAction(std::function<void()> action) : m_action(std::move(action)) {}

protected:
    void OnApplicationQuit() override { m_action(); }

private:
    std::function<void()> m_action;
};

// The quit reaches the components there when it began, in hierarchy order: not those that an
// earlier one adds (to a later object, a child not yet reached or a new root), nor those it
// destroys (a root, or a child of its own object not yet reached).
TEST_F(ApplicationTest, QuitReachesOnlyTheComponentsThereWhenItBegan) {
    GameObject& first = engine.CreateGameObject("first");
    GameObject& kept = first.CreateChild("kept");
    Record(kept, "kept");
    GameObject& gone = first.CreateChild("gone");
    Record(gone, "gone");
    GameObject& later = engine.CreateGameObject("later");
    Record(later.CreateChild("child"), "child");
    GameObject& doomed = engine.CreateGameObject("doomed");
    Record(doomed, "doomed");
    // Added after the children were made, but it runs before their recorders because a parent
    // comes before its children. Capturing by reference works because the quit happens while the
    // test's locals are alive.
    first.AddComponent<QuitAction>([&] {
        Mark("first.Quit");
        Record(later, "added");
        Record(kept, "keptAdded");
        Record(first.CreateChild("late"), "late");
        Record(engine.CreateGameObject("fresh"), "fresh");
        // Immediate, so that both objects are gone before the quit gets to them.
        DestroyImmediate(&gone);
        DestroyImmediate(&doomed);
    });
    TakeEvents();
    engine.App().Quit();
    EventLog quits;
    for (const std::string& event : TakeEvents()) {
        // The action also causes Awake, OnEnable and OnDestroy entries; only the quits are
        // compared.
        if (event.ends_with(".Quit")) {
            quits.push_back(event);
        }
    }
    EXPECT_THAT(quits, ElementsAre("active.Quit", "disabled.Quit", "asleep.Quit", "first.Quit", "kept.Quit",
                                   "child.Quit"));
}

TEST_F(ApplicationTest, SettingsKeepWhatIsSet) {
    Application& app = engine.App();
    EXPECT_EQ(app.TargetFrameRate(), -1);
    EXPECT_EQ(app.BackgroundLoadingPriority(), LoadingPriority::Normal);
    EXPECT_EQ(app.SleepTimeout(), Application::kSleepSystemSetting);
    app.SetTargetFrameRate(30);
    app.SetBackgroundLoadingPriority(LoadingPriority::Low);
    app.SetSleepTimeout(Application::kSleepNever);
    EXPECT_EQ(app.TargetFrameRate(), 30);
    EXPECT_EQ(app.BackgroundLoadingPriority(), LoadingPriority::Low);
    // Compares with the plain number, so kSleepNever itself has to remain -1.
    EXPECT_EQ(app.SleepTimeout(), -1);
}

}  // namespace engine_tests
}  // namespace fd::engine::test
