/*
 * Checks when coroutine routines of a component go on, in what order, and when their frames are
 * freed. Runner holds the routines under test and writes what they do into an event log; the
 * fixture adds it to an object and marks the phases of each frame. A test starts a routine, which
 * runs at once up to its first wait, then ticks the engine and compares the log. TakeEvents also
 * empties the log, so each comparison covers only what happened since the last one.
 */
#include <ostream>

#include "EngineTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fd::engine::test {
namespace routine_tests {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Bounds the waiting loop, so a wait that never ends fails its test and does not hang it.
constexpr int kMaxTicks = 100;

// Records into the event log when destroyed: shows that a routine's frame is gone.
class FrameGuard {
public:
    // Keeps a pointer to the log, which must outlive the guard; in the teardown test the log is
    // therefore declared outside the engine's scope.
    FrameGuard(EventLog& events, std::string name) : m_events(&events), m_name(std::move(name)) {}
    // A copy would write a second "frame destroyed" line when it goes, so copying is ruled out.
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
    ~FrameGuard() { m_events->push_back(m_name + " frame destroyed"); }

private:
    EventLog* m_events;
    std::string m_name;
};

// The component that owns the routines. It borrows the log and the engine, both of which must
// outlive it.
class Runner : public Component {
public:
    Runner(EventLog& events, Engine& engine) : m_events(&events), m_engine(&engine) {}

    void Note(const std::string& text) { m_events->push_back(text); }
    std::int64_t Frame() const { return m_engine->Time().frameCount; }

    // Notes the frame and the phase ("routines" or "end") at which the wait ends.
    template <typename Wait>
    Routine AwaitOnce(Wait wait) {
        // Written before the wait, so a test can see that StartRoutine itself ran the body this
        // far.
        Note("waiting");
        co_await std::move(wait);
        Note("resumed");
        // Read right after the wait ends, when phase still holds the label of the last phase hook
        // that ran in this frame.
        resumeFrame = Frame();
        resumePhase = phase;
    }

    // The name is taken by value because callers pass temporaries: the coroutine frame then owns a
    // copy that survives its suspensions. Step 0 runs on starting and step i in the i-th tick
    // after it, so "done" comes in tick number `steps`, followed by the guard's line as the frame
    // goes.
    Routine Ticker(std::string name, int steps) {
        FrameGuard guard(*m_events, name);
        for (int i = 0; i < steps; ++i) {
            Note(name + " step " + std::to_string(i));
            co_await NextFrame{};
        }
        Note(name + " done");
    }

    Routine TwoFrames() {
        co_await NextFrame{};
        co_await NextFrame{};
    }

    // Waits one frame first, so the exception comes out of a tick and not out of the call that
    // started it.
    Routine Failing() {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }

    Routine Parent() {
        Note("parent start");
        // The child's first step runs at once, within the parent's own step, and the parent goes
        // on in the very frame the child ends.
        co_await Ticker("child", 2);
        Note("parent after child");
        try {
            co_await Failing();
        } catch (const std::exception& e) {
            Note(std::string("parent caught ") + e.what());
        }
        Note("parent done");
    }

    // Has no wait at all, so it is finished by the time its caller could suspend on it.
    Routine Immediate() {
        Note("immediate");
        co_return;
    }

    Routine WaitsOnImmediate() {
        co_await Immediate();
        Note("after immediate");
        co_await NextFrame{};
        Note("next frame");
    }

    Routine DestroysItsOwner() {
        FrameGuard guard(*m_events, "self-destroying");
        co_await NextFrame{};
        // The running body is not cut off here: it goes on to its next co_await, and there its
        // frame is freed, so the last note is not reached.
        DestroyImmediate(&GetGameObject());
        Note("still running after destroy");
        co_await NextFrame{};
        Note("never here");
    }

    Routine StopsItself() {
        FrameGuard guard(*m_events, "self-stopping");
        // This wait lets StartRoutine return, so the test can store the handle in `self` before
        // the next line uses it.
        co_await NextFrame{};
        StopRoutine(self);
        Note("runs to its next suspension");
        co_await NextFrame{};
        Note("never here");
    }

    // Waits `seconds` again and again, noting its name and the frame each wait ends in.
    Routine Sleeper(std::string name, float seconds) {
        // Has no end of its own; it goes on until it is stopped or its owner goes. Each wait
        // counts from the frame in which it begins, not from the time the one before was due, so
        // the rounding up to whole frames adds up.
        for (;;) {
            co_await WaitForSeconds(seconds);
            Note(name + " " + std::to_string(Frame()));
        }
    }

    // Values that no finished wait leaves behind, so a routine that never went on cannot pass for
    // one that did.
    std::int64_t resumeFrame = -1;
    std::string resumePhase;
    std::string phase = "outside";
    RoutineHandle self;

private:
    EventLog* m_events;
    Engine* m_engine;
};

// Gives each test an owner object with one Runner. The hook connections are a member and so are
// destroyed before the Harness base and the engine in it.
class RoutineTest : public ::testing::Test, protected Harness {
protected:
    void SetUp() override {
        owner = &engine.CreateGameObject("owner");
        runner = &owner->AddComponent<Runner>(events, engine);
        // The routine steps sit between these hooks: after Update hooks, after EndOfFrame hooks.
        const std::pair<FramePhase, const char*> marks[] = {{FramePhase::Update, "routines"},
                                                            {FramePhase::Deferred, "deferred"},
                                                            {FramePhase::EndOfFrame, "end"}};
        // A routine resumed after the Update hooks finds "routines" and one resumed after the
        // EndOfFrame hooks finds "end". The "deferred" mark between them would show up if an
        // ordinary wait ended too late in the frame.
        for (const auto& [phase, name] : marks) {
            hooks += engine.OnPhase(phase).AddListener(
                [target = ObjectRef<Runner>(runner), label = std::string(name)](const FrameTime&) {
                    // Some tests destroy the owner and tick on, so the hook asks its handle each
                    // time; a plain pointer would dangle.
                    if (Runner* r = target.Get()) {
                        r->phase = label;
                    }
                });
        }
    }

    // The condition is asked before each tick, so nothing ticks once it holds. The final assertion
    // leaves only this helper: the calling test goes on with its own checks.
    void TickUntil(const std::function<bool()>& done, float deltaSeconds) {
        for (int i = 0; i < kMaxTicks && !done(); ++i) {
            engine.Tick(deltaSeconds);
        }
        ASSERT_TRUE(done()) << "not done after " << kMaxTicks << " ticks";
    }

    GameObject* owner = nullptr;
    Runner* runner = nullptr;
    signals::ConnectionGroup hooks;
};

// ---- When each wait ends ---------------------------------------------------------------------

struct WaitCase {
    const char* name;
    // A function and not a ready routine, because each test has its own runner and engine to start
    // it on.
    std::function<Routine(Runner&, Engine&)> start;
    float timeScale;
    float deltaSeconds;
    std::int64_t expectedFrame;
    const char* expectedPhase;
};

// Lets the test library print a row by its name in failure messages.
void PrintTo(const WaitCase& row, std::ostream* out) {
    *out << row.name;
}

// The fixture is already a Test, so only the parameter interface is added here; TestWithParam
// would bring in a second Test base.
class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, EndAtTheExpectedFrameAndStep) {
    const WaitCase& row = GetParam();
    // Set before the routine starts, so the whole wait runs at the row's scale.
    engine.SetTimeScale(row.timeScale);
    const RoutineHandle handle = runner->StartRoutine(row.start(*runner, engine));
    EXPECT_THAT(TakeEvents(), ElementsAre("waiting")) << "runs synchronously up to its first wait";
    EXPECT_TRUE(handle.IsRunning());
    TickUntil([&handle] { return !handle.IsRunning(); }, row.deltaSeconds);
    EXPECT_EQ(runner->resumeFrame, row.expectedFrame);
    EXPECT_EQ(runner->resumePhase, row.expectedPhase);
    EXPECT_THAT(Errors(), IsEmpty());
}

// Frames count from 1 for the first tick, each 0.25 seconds long. One second thus ends in frame 4;
// at half scale each tick adds 0.125, so it takes 8, while the realtime wait still ends in frame
// 4. Zero seconds wait for the next frame. The nested routine takes two frames, and its caller
// goes on in that second frame without losing another.
const WaitCase kWaitCases[] = {
    {"NextFrame", [](Runner& r, Engine&) { return r.AwaitOnce(NextFrame{}); }, 1.0f, 0.25f, 1, "routines"},
    {"EndOfFrame", [](Runner& r, Engine&) { return r.AwaitOnce(WaitForEndOfFrame{}); }, 1.0f, 0.25f, 1,
     "end"},
    {"Seconds", [](Runner& r, Engine&) { return r.AwaitOnce(WaitForSeconds(1.0f)); }, 1.0f, 0.25f, 4,
     "routines"},
    {"SecondsFollowTheTimeScale", [](Runner& r, Engine&) { return r.AwaitOnce(WaitForSeconds(1.0f)); }, 0.5f,
     0.25f, 8, "routines"},
    {"ZeroSecondsStillWaitAFrame", [](Runner& r, Engine&) { return r.AwaitOnce(WaitForSeconds(0.0f)); }, 1.0f,
     0.25f, 1, "routines"},
    {"RealtimeIgnoresTheTimeScale",
     [](Runner& r, Engine&) { return r.AwaitOnce(WaitForSecondsRealtime(1.0f)); }, 0.5f, 0.25f, 4,
     "routines"},
    {"Until",
     [](Runner& r, Engine& e) { return r.AwaitOnce(WaitUntil([&e] { return e.Time().frameCount >= 3; })); },
     1.0f, 0.25f, 3, "routines"},
    {"While",
     [](Runner& r, Engine& e) { return r.AwaitOnce(WaitWhile([&e] { return e.Time().frameCount < 5; })); },
     1.0f, 0.25f, 5, "routines"},
    {"NestedRoutine", [](Runner& r, Engine&) { return r.AwaitOnce(r.TwoFrames()); }, 1.0f, 0.25f, 2,
     "routines"},
};

// The row names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Engine, RoutineWaitTest, ::testing::ValuesIn(kWaitCases),
                         [](const ::testing::TestParamInfo<WaitCase>& row) { return row.param.name; });

// ---- Behaviour -------------------------------------------------------------------------------

TEST_F(RoutineTest, PredicatesAreAskedOncePerFrame) {
    // Counts the calls and turns true at the third, so the count shows both how often the
    // predicate was asked and when the wait ended.
    int asked = 0;
    const RoutineHandle handle =
        runner->StartRoutine(runner->AwaitOnce(WaitUntil([&asked] { return ++asked >= 3; })));
    EXPECT_EQ(asked, 0) << "not asked in the frame it started waiting";
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(handle.IsRunning());
    engine.Tick(0.1f);
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, EndOfFrameWaitStartedAtTheEndOfAFrameEndsAtTheNextEnd) {
    engine.Tick(0.1f);
    // Starts the routine late in frame 2, but still ahead of that frame's end-of-frame step, so
    // its wait ends in frame 2 and not in 3.
    engine.CallAtEndOfFrame([this] { runner->StartRoutine(runner->AwaitOnce(WaitForEndOfFrame{})); });
    engine.Tick(0.1f);
    EXPECT_EQ(runner->resumeFrame, 2) << "a callback runs before the end-of-frame routines of its frame";

    runner->resumeFrame = -1;
    engine.CallAtEndOfFrame([this] {
        // The lambda captures nothing and takes the runner as a parameter: the coroutine outlives
        // the lambda object, so captures would dangle, while parameters are kept in the
        // coroutine's frame.
        runner->StartRoutine([](Runner& r) -> Routine {
            co_await WaitForEndOfFrame{};
            r.Note("first end");
            co_await WaitForEndOfFrame{};
            r.resumeFrame = r.Frame();
        }(*runner));
    });
    // The first wait ends in frame 3. The second begins inside that same end-of-frame step and
    // must not end in it too, so it ends in frame 4.
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    EXPECT_EQ(runner->resumeFrame, 4);
}

TEST_F(RoutineTest, NestedRoutinesRunToCompletionAndPassExceptionsUp) {
    const RoutineHandle handle = runner->StartRoutine(runner->Parent());
    EXPECT_THAT(TakeEvents(), ElementsAre("parent start", "child step 0"));
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), ElementsAre("child step 1"));
    engine.Tick(0.1f);
    // One tick ends the child, frees its frame, resumes the parent and starts Failing, which then
    // waits for the next tick to throw.
    EXPECT_THAT(TakeEvents(), ElementsAre("child done", "child frame destroyed", "parent after child"));
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), ElementsAre("parent caught routine failed", "parent done"));
    EXPECT_FALSE(handle.IsRunning());
    // An exception the parent catches is not logged as an error.
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(RoutineTest, AwaitingARoutineThatFinishesAtOnceContinuesInTheSameStep) {
    runner->StartRoutine(runner->WaitsOnImmediate());
    EXPECT_THAT(TakeEvents(), ElementsAre("immediate", "after immediate"));
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), ElementsAre("next frame"));
}

TEST_F(RoutineTest, UncaughtExceptionIsLoggedAndEndsTheRoutine) {
    const RoutineHandle handle = runner->StartRoutine(runner->Failing());
    engine.Tick(0.1f);
    EXPECT_FALSE(handle.IsRunning());
    ASSERT_EQ(logs.Entries().size(), 1u);
    EXPECT_EQ(logs.Entries()[0].type, LogType::Exception);
    EXPECT_EQ(logs.Entries()[0].message, "routine failed");
    // The log entry names the component that owns the routine, which leads from the message to its
    // object.
    EXPECT_EQ(logs.Entries()[0].context, runner);
}

TEST_F(RoutineTest, StopRoutineAndStopAllDestroyTheFrames) {
    const RoutineHandle first = runner->StartRoutine(runner->Ticker("first", 10));
    const RoutineHandle second = runner->StartRoutine(runner->Ticker("second", 10));
    const RoutineHandle third = runner->StartRoutine(runner->Ticker("third", 10));
    engine.Tick(0.1f);
    // Drops steps 0 and 1 of all three, so the next comparison sees only what the stop causes.
    TakeEvents();
    // The frame is freed within the call, without waiting for a tick, and the neighbours keep
    // their order and their steps.
    runner->StopRoutine(second);
    EXPECT_THAT(TakeEvents(), ElementsAre("second frame destroyed"));
    EXPECT_FALSE(second.IsRunning());
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), ElementsAre("first step 2", "third step 2"));
    runner->StopAllRoutines();
    EXPECT_THAT(TakeEvents(), ElementsAre("first frame destroyed", "third frame destroyed"));
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(third.IsRunning());
    runner->StopRoutine(first);  // stopping again does nothing
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

// A stopped routine leaves the engine's list at a frame's end; those after it, and those started
// later, still go on at their time.
TEST_F(RoutineTest, RoutinesGoOnAfterAnEarlierOneLeftTheList) {
    const RoutineHandle first = runner->StartRoutine(runner->Ticker("first", 10));
    runner->StartRoutine(runner->Ticker("second", 3));
    runner->StartRoutine(runner->Ticker("third", 3));
    engine.Tick(0.1f);
    runner->StopRoutine(first);
    engine.Tick(0.1f);
    TakeEvents();
    // Started after the stopped routine has left the list, with 0.15 seconds to wait: the next
    // tick brings 0.1, the one after it 0.2, so it goes on in the second. The two three-step
    // tickers end in the first.
    runner->StartRoutine(runner->AwaitOnce(WaitForSeconds(0.15f)));
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), ElementsAre("waiting", "second done", "second frame destroyed", "third done",
                                          "third frame destroyed"));
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), ElementsAre("resumed"));
}

// Waits of every kind that end in the same frame go on in the order their routines started,
// whatever order their ends come in.
TEST_F(RoutineTest, WaitsEndingInOneFrameGoOnInStartOrder) {
    // Declared outside the routines because one of them holds a reference to it across its wait.
    bool open = false;
    runner->StartRoutine([](Runner& r) -> Routine {
        co_await WaitForSeconds(0.4f);
        r.Note("longest");
    }(*runner));
    runner->StartRoutine([](Runner& r, bool& flag) -> Routine {
        co_await WaitUntil([&flag] { return flag; });
        r.Note("predicate");
    }(*runner, open));
    runner->StartRoutine([](Runner& r) -> Routine {
        co_await WaitForSecondsRealtime(0.3f);
        r.Note("realtime");
    }(*runner));
    runner->StartRoutine([](Runner& r) -> Routine {
        co_await WaitForSeconds(0.05f);
        r.Note("shortest");
    }(*runner));
    runner->StartRoutine([](Runner& r) -> Routine {
        co_await NextFrame{};
        r.Note("next frame");
    }(*runner));
    open = true;
    // A single tick of 0.5 seconds is longer than every wait here, so all five end in it although
    // they were due at different times.
    engine.Tick(0.5f);
    EXPECT_THAT(TakeEvents(), ElementsAre("longest", "predicate", "realtime", "shortest", "next frame"));
}

// Routines waiting seconds over and over end each wait at its time, also once a stopped routine
// has left the list and the others have moved up, and a stopped one never goes on.
TEST_F(RoutineTest, RepeatedTimedWaitsKeepTheirTimesWhenAnEarlierRoutineLeaves) {
    runner->StartRoutine(runner->Sleeper("a", 0.25f));
    const RoutineHandle b = runner->StartRoutine(runner->Sleeper("b", 0.25f));
    runner->StartRoutine(runner->Sleeper("c", 0.35f));
    engine.Tick(0.1f);
    runner->StopRoutine(b);  // leaves the list at this frame's end
    engine.Tick(0.1f);
    // Joins the list after b has left it and is stopped before any tick, so its short wait must
    // never write a note.
    const RoutineHandle d = runner->StartRoutine(runner->Sleeper("d", 0.05f));
    runner->StopRoutine(d);
    // Ten more ticks after the first two bring the count to frame 12, where a and c end together,
    // in the order they were started.
    for (int i = 0; i < 10; ++i) {
        engine.Tick(0.1f);
    }
    // a: ends at 0.25 (frame 3), 0.55 (6), 0.85 (9), 1.15 (12); c: 0.35 (4), 0.75 (8), 1.15 (12).
    EXPECT_THAT(TakeEvents(), ElementsAre("a 3", "c 4", "a 6", "c 8", "a 9", "a 12", "c 12"));
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextSuspension) {
    // The handle is stored while the routine sits in its first wait; the tick below then lets it
    // stop itself through that handle.
    runner->self = runner->StartRoutine(runner->StopsItself());
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), ElementsAre("runs to its next suspension", "self-stopping frame destroyed"));
    EXPECT_FALSE(runner->self.IsRunning());
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(RoutineTest, OwnerDestroyedMidWaitDestroysTheFrame) {
    const RoutineHandle handle = runner->StartRoutine(runner->Ticker("waiting", 10));
    // Has no frame guard, so its handle alone shows that a long timed wait ended along with the
    // owner.
    const RoutineHandle timed = runner->StartRoutine(runner->AwaitOnce(WaitForSeconds(5.0f)));
    engine.Tick(0.1f);
    TakeEvents();
    // The destruction takes effect during the next tick and not here: that tick still runs step 2
    // before the frame is freed.
    Destroy(owner);
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), ElementsAre("waiting step 2", "waiting frame destroyed"));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(timed.IsRunning());
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(RoutineTest, RoutineDestroyingItsOwnObjectIsSafe) {
    const RoutineHandle handle = runner->StartRoutine(runner->DestroysItsOwner());
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), ElementsAre("still running after destroy", "self-destroying frame destroyed"));
    EXPECT_FALSE(handle.IsRunning());
    // The owner was the scene's one root object, so a count of 0 shows that it is gone.
    EXPECT_EQ(engine.Scenes().ActiveScene().RootCount(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    const RoutineHandle kept = runner->StartRoutine(runner->Ticker("kept", 10));
    // Disabling the component leaves its routines running: step 1 below comes while it is
    // disabled.
    runner->SetEnabled(false);
    engine.Tick(0.1f);
    EXPECT_TRUE(kept.IsRunning());
    EXPECT_THAT(TakeEvents(), ElementsAre("kept step 0", "kept step 1"));
    runner->SetEnabled(true);
    // Deactivating the object frees the frame within the call, before any tick.
    owner->SetActive(false);
    EXPECT_FALSE(kept.IsRunning());
    EXPECT_THAT(TakeEvents(), ElementsAre("kept frame destroyed"));
    owner->SetActive(true);
    engine.Tick(0.1f);
    EXPECT_THAT(TakeEvents(), IsEmpty()) << "stopped routines do not come back";
}

TEST_F(RoutineTest, CannotStartOnInactiveObjectsOrTwice) {
    owner->SetActive(false);
    // A refused start gives a handle that tests false and logs an error. The body never begins, so
    // not even its guard leaves a line.
    EXPECT_FALSE(runner->StartRoutine(runner->Ticker("refused", 1)));
    owner->SetActive(true);
    Routine routine = runner->Ticker("once", 1);
    // Moving takes the coroutine out of `routine` and leaves it empty, so starting it next is the
    // second refusal and accounts for the second error.
    Routine moved = std::move(routine);
    EXPECT_FALSE(runner->StartRoutine(std::move(routine))) << "an empty routine";
    EXPECT_TRUE(runner->StartRoutine(std::move(moved)));
    EXPECT_EQ(Errors().size(), 2u);
    EXPECT_THAT(TakeEvents(), ElementsAre("once step 0")) << "the refused routine never ran";
}

TEST_F(RoutineTest, UnstartedRoutinesAndEngineTeardownFreeTheirFrames) {
    { Routine unstarted = runner->Ticker("unstarted", 3); }
    EXPECT_THAT(TakeEvents(), IsEmpty()) << "the body, and so the guard, never ran";
    // Declared outside the inner scope, because the pending routine's guard writes into it while
    // the local engine is being destroyed.
    EventLog teardown;
    {
        Engine local;
        Runner& r = local.CreateGameObject("go").AddComponent<Runner>(teardown, local);
        r.StartRoutine(r.Ticker("pending", 10));
        // Leaves the routine waiting after step 1, so the last line in the log can only come from
        // the engine freeing the frame on its way out.
        local.Tick(0.1f);
    }
    EXPECT_THAT(teardown, ElementsAre("pending step 0", "pending step 1", "pending frame destroyed"));
}

}  // namespace routine_tests
}  // namespace fd::engine::test
