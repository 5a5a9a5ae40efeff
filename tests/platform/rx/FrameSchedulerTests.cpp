/*
 * Tests the time and frame based streams against ManualFrameHooks, a hand-driven frame loop: each
 * Tick runs one frame of the given length through its phases, so no real time passes. Streams hang
 * a listener on a phase when subscribed and must remove it when they finish or are disposed, which
 * the listener counts check. Timers and intervals are described by tables of frame lengths with
 * the frame each value is due in. Other tests cover phase order, subscribing or disposing from
 * inside a callback, throwing subscribers, and delayed values.
 */
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/rx/Operators.h"
#include "platform/rx/Recorder.h"
#include "platform/rx/Subject.h"

#include <gtest/gtest.h>

namespace fd::rx {
namespace frame_scheduler_tests {

using engine::FramePhase;
using engine::ManualFrameHooks;
using recording::Recorder;

// Counts what still listens to the Update phase; zero at the end of a test means that no stream
// left its hook behind.
std::size_t UpdateHooks(ManualFrameHooks& hooks) {
    return hooks.OnPhase(FramePhase::Update).ListenerCount();
}

// ---- Timer ----

struct TimerCase {
    const char* name;
    double seconds;
    // Chooses whether the time scale applies to this timer's clock.
    TimeKind kind;
    // Set before the timer is subscribed and held for the whole row.
    float timeScale;
    // Frame lengths in seconds before scaling, one Tick each.
    std::vector<float> deltas;
    std::optional<int> fireFrame;  // 1-based index into deltas; none: must not fire

    // GoogleTest finds this by argument-dependent lookup and prints the row's name in failure
    // messages instead of its raw bytes.
    friend void PrintTo(const TimerCase& row, std::ostream* os) { *os << row.name; }
};

class TimerTiming : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerTiming, FiresOnceInTheFrameThatReachesTheDueTime) {
    const TimerCase& param = GetParam();
    ManualFrameHooks hooks;
    hooks.SetTimeScale(param.timeScale);
    Recorder<Unit> recorder;
    recorder.Subscribe(Timer(hooks, param.seconds, param.kind)).Forget();
    std::optional<int> firedAt;
    for (std::size_t frame = 0; frame < param.deltas.size(); ++frame) {
        hooks.Tick(param.deltas[frame]);
        // Remembers just the first frame with a value. A repeated firing is caught by the size
        // check further down, since the remaining deltas are still played.
        if (!firedAt && !recorder->values.empty()) {
            firedAt = static_cast<int>(frame) + 1;
        }
    }
    // Compares two optionals, so a row without a fire frame passes only if the timer stayed silent
    // throughout.
    EXPECT_EQ(firedAt, param.fireFrame);
    if (param.fireFrame) {
        EXPECT_EQ(recorder->values.size(), 1u);
        EXPECT_TRUE(recorder->Completed());
        EXPECT_EQ(UpdateHooks(hooks), 0u) << "the timer's hook must go once it has fired";
    } else {
        EXPECT_FALSE(recorder->Ended());
    }
}

// The fire frame is the first at which the summed, scaled deltas reach the due time. At half scale
// a 0.25 s frame counts as 0.125 s, so 1 s takes 8 frames; unscaled it takes 4. At scale zero the
// sum never grows and the timer never fires. A due time of zero still waits for an Update, hence
// frame 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, TimerTiming,
    ::testing::Values(
        TimerCase{"QuarterFrames", 1.0, TimeKind::Scaled, 1.0f, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, 4},
        // 0.7f is a little under 0.7: three such frames must still reach 2.1 s.
        TimerCase{"FloatRoundingDoesNotCostAFrame", 2.1, TimeKind::Scaled, 1.0f, std::vector<float>(4, 0.7f),
                  3},
        TimerCase{"HalfScaleTakesTwiceAsLong", 1.0, TimeKind::Scaled, 0.5f, std::vector<float>(10, 0.25f), 8},
        TimerCase{"UnscaledIgnoresTheScale", 1.0, TimeKind::Unscaled, 0.5f, std::vector<float>(10, 0.25f), 4},
        TimerCase{"ZeroScalePausesScaledTime", 0.5, TimeKind::Scaled, 0.0f, std::vector<float>(10, 0.25f),
                  std::nullopt},
        TimerCase{"ZeroSecondsFiresInTheNextUpdate", 0.0, TimeKind::Scaled, 1.0f, {0.1f, 0.1f}, 1},
        TimerCase{"OneLongFrame", 1.0, TimeKind::Scaled, 1.0f, {5.0f}, 1},
        TimerCase{"NotYet", 2.0, TimeKind::Scaled, 1.0f, {0.5f, 0.5f, 0.5f}, std::nullopt}),
    [](const ::testing::TestParamInfo<TimerCase>& row) { return row.param.name; });

// ---- Interval ----

struct IntervalCase {
    const char* name;
    double period;
    std::vector<float> deltas;
    std::vector<std::pair<int, std::int64_t>> expected;  // (1-based frame, value)

    // Names the row in failure messages, as in TimerCase.
    friend void PrintTo(const IntervalCase& row, std::ostream* os) { *os << row.name; }
};

class IntervalTiming : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalTiming, EmitsAtMultiplesOfThePeriodAtMostOncePerFrame) {
    const IntervalCase& param = GetParam();
    ManualFrameHooks hooks;
    std::vector<std::pair<int, std::int64_t>> seen;
    int frame = 0;
    const Disposable subscription =
        Interval(hooks, param.period).Subscribe([&](const std::int64_t& v) { seen.emplace_back(frame, v); });
    for (float delta : param.deltas) {
        // Raised before the Tick, so the callback running inside it records the 1-based number of
        // the current frame.
        ++frame;
        hooks.Tick(delta);
    }
    EXPECT_EQ(seen, param.expected);
}

// In the long-frame row the running time is 0.5, 3.5, 3.75, 4.0 and 4.5 s. Frame 2 passes the
// multiples 1, 2 and 3 but emits a single 0. The next emission is at 4.0 s, still on the original
// grid and not one period after frame 2, and its value is 1 because values count emissions, not
// periods.
INSTANTIATE_TEST_SUITE_P(
    Rows, IntervalTiming,
    ::testing::Values(
        IntervalCase{"EveryOtherFrame", 0.5, std::vector<float>(6, 0.25f), {{2, 0}, {4, 1}, {6, 2}}},
        IntervalCase{"LongFrameEmitsOnceAndDropsMissedPeriods",
                     1.0,
                     {0.5f, 3.0f, 0.25f, 0.25f, 0.5f},
                     {{2, 0}, {4, 1}}},
        IntervalCase{"ZeroPeriodEveryFrame", 0.0, {0.1f, 0.1f, 0.1f}, {{1, 0}, {2, 1}, {3, 2}}}),
    [](const ::testing::TestParamInfo<IntervalCase>& row) { return row.param.name; });

// Each subscription of one interval keeps its own time and count, from the frame it was made in.
TEST(Interval, EachSubscriptionCountsFromItsOwnStart) {
    ManualFrameHooks hooks;
    // One Observable shared by both recorders, so any clock or counter kept in it rather than in
    // the subscription would show up as mixed values.
    const Observable<std::int64_t> every = Interval(hooks, 0.5);
    Recorder<std::int64_t> first;
    Recorder<std::int64_t> second;
    first.Subscribe(every).Forget();
    hooks.Tick(0.25f);
    hooks.Tick(0.25f);
    // Subscribed at 0.5 s, so its first value is due at 1.0 s, when the first recorder already
    // gets its 1.
    second.Subscribe(every).Forget();
    hooks.Tick(0.25f);
    EXPECT_EQ(first->values, (std::vector<std::int64_t>{0}));
    EXPECT_TRUE(second->values.empty());
    hooks.Tick(0.25f);
    hooks.Tick(0.5f);
    EXPECT_EQ(first->values, (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(second->values, (std::vector<std::int64_t>{0, 1}));
}

TEST(Interval, ScaledIntervalFollowsTheTimeScale) {
    ManualFrameHooks hooks;
    Recorder<std::int64_t> scaled;
    Recorder<std::int64_t> unscaled;
    scaled.Subscribe(Interval(hooks, 1.0)).Forget();
    unscaled.Subscribe(Interval(hooks, 1.0, TimeKind::Unscaled)).Forget();
    // Changed after both subscriptions, so the scale has to be read as frames pass and not fixed
    // at the start. The four ticks make 2 s unscaled, which is two periods, but 1 s scaled, which
    // is one.
    hooks.SetTimeScale(0.5f);
    for (int i = 0; i < 4; ++i) {
        hooks.Tick(0.5f);
    }
    EXPECT_EQ(scaled->values, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(unscaled->values, (std::vector<std::int64_t>{0, 1}));
}

// ---- Frame streams ----

TEST(FrameStreams, EveryUpdateEmitsFrameCountsBeforeEveryLateUpdate) {
    ManualFrameHooks hooks;
    hooks.Tick(0.1f);  // frame 1 happens before the subscription
    std::vector<std::string> log;
    EveryUpdate(hooks)
        .Subscribe([&](const std::int64_t& f) { log.push_back("update" + std::to_string(f)); })
        .Forget();
    EveryLateUpdate(hooks)
        .Subscribe([&](const std::int64_t& f) { log.push_back("late" + std::to_string(f)); })
        .Forget();
    // Registered after the late-update stream yet logged before it: the order comes from the
    // phases, not from the order of subscribing.
    hooks.OnPhase(FramePhase::Deferred)
        .AddListener(
            [&](const engine::FrameTime& t) { log.push_back("deferred" + std::to_string(t.frameCount)); })
        .Forget();
    hooks.Tick(0.1f);
    hooks.Tick(0.1f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"update2", "deferred2", "late2", "update3", "deferred3", "late3"}));
}

struct FrameTimerCase {
    const char* name;
    // Builds the stream only when called, so that it can be created and subscribed in the middle
    // of a frame.
    std::function<Observable<Unit>(ManualFrameHooks&)> make;
    FramePhase subscribeIn;  // the phase of frame 3 in which the test subscribes
    // The frame count at the moment of firing, counted from the first Tick of the hooks and not
    // from the subscription.
    std::int64_t expectedFrame;

    friend void PrintTo(const FrameTimerCase& row, std::ostream* os) { *os << row.name; }
};

class FrameTimers : public ::testing::TestWithParam<FrameTimerCase> {};

TEST_P(FrameTimers, FireInTheExpectedFrame) {
    const FrameTimerCase& param = GetParam();
    ManualFrameHooks hooks;
    hooks.Tick(0.1f);
    hooks.Tick(0.1f);
    std::vector<std::int64_t> firedIn;
    bool completed = false;
    bool subscribed = false;
    // Subscribes from within a phase of frame 3. Whether that frame's Update is still to come, is
    // running or is over decides when a frame timer can first fire.
    hooks.OnPhase(param.subscribeIn)
        .AddListener([&](const engine::FrameTime& t) {
            if (!subscribed && t.frameCount == 3) {
                subscribed = true;
                param.make(hooks)
                    .Subscribe([&](const Unit&) { firedIn.push_back(hooks.Time().frameCount); }, {},
                               [&] { completed = true; })
                    .Forget();
            }
        })
        .Forget();
    // Runs on past frame 6, the latest one expected, so that a second firing would show up as an
    // extra entry.
    for (int frame = 3; frame <= 8; ++frame) {
        hooks.Tick(0.1f);
    }
    EXPECT_EQ(firedIn, (std::vector<std::int64_t>{param.expectedFrame}));
    EXPECT_TRUE(completed);
}

// NextFrame gives frame 4 from whichever phase it is asked. TimerFrame counts from the current
// frame, so 3 frames from frame 3 is frame 6. With 0 frames, a subscription made in Input still
// catches the Update of frame 3, but one made during that Update has to wait for frame 4.
INSTANTIATE_TEST_SUITE_P(
    Rows, FrameTimers,
    ::testing::Values(
        FrameTimerCase{"NextFrameFromInput", [](ManualFrameHooks& h) { return NextFrame(h); },
                       FramePhase::Input, 4},
        FrameTimerCase{"NextFrameFromUpdate", [](ManualFrameHooks& h) { return NextFrame(h); },
                       FramePhase::Update, 4},
        FrameTimerCase{"NextFrameFromEndOfFrame", [](ManualFrameHooks& h) { return NextFrame(h); },
                       FramePhase::EndOfFrame, 4},
        FrameTimerCase{"ThreeFramesLater", [](ManualFrameHooks& h) { return TimerFrame(h, 3); },
                       FramePhase::Input, 6},
        FrameTimerCase{"ZeroFramesSameFrameUpdate", [](ManualFrameHooks& h) { return TimerFrame(h, 0); },
                       FramePhase::Input, 3},
        FrameTimerCase{"ZeroFramesFromUpdateWaitsForTheNext",
                       [](ManualFrameHooks& h) { return TimerFrame(h, 0); }, FramePhase::Update, 4}),
    [](const ::testing::TestParamInfo<FrameTimerCase>& row) { return row.param.name; });

struct HookCase {
    const char* name;
    // Returns the live handle, so the test can dispose it before any frame has run.
    std::function<Disposable(ManualFrameHooks&)> subscribe;
    // Where the stream is expected to place its one listener.
    FramePhase phase;

    friend void PrintTo(const HookCase& row, std::ostream* os) { *os << row.name; }
};

class FrameStreamDisposal : public ::testing::TestWithParam<HookCase> {};

TEST_P(FrameStreamDisposal, DisposingRemovesTheHookAndStopsDelivery) {
    const HookCase& param = GetParam();
    ManualFrameHooks hooks;
    Disposable subscription = param.subscribe(hooks);
    EXPECT_EQ(hooks.OnPhase(param.phase).ListenerCount(), 1u);
    subscription.Dispose();
    EXPECT_EQ(hooks.OnPhase(param.phase).ListenerCount(), 0u);
    // Five frames of 1 s go past every wait in the table, at most 0.5 s or 2 frames, so a stream
    // that survived its disposal would have reported by then.
    for (int i = 0; i < 5; ++i) {
        hooks.Tick(1.0f);
    }
}

// Every subscriber here fails the test if it is ever called.
void MustNotRun() {
    ADD_FAILURE() << "notification after disposal";
}

// Each row pairs a stream with the phase it listens to; all use Update except EveryLateUpdate.
INSTANTIATE_TEST_SUITE_P(
    Rows, FrameStreamDisposal,
    ::testing::Values(
        HookCase{
            "Timer",
            [](ManualFrameHooks& h) { return Timer(h, 0.5).Subscribe([](const Unit&) { MustNotRun(); }); },
            FramePhase::Update},
        HookCase{"Interval",
                 [](ManualFrameHooks& h) {
                     return Interval(h, 0.5).Subscribe([](const std::int64_t&) { MustNotRun(); });
                 },
                 FramePhase::Update},
        HookCase{"EveryUpdate",
                 [](ManualFrameHooks& h) {
                     return EveryUpdate(h).Subscribe([](const std::int64_t&) { MustNotRun(); });
                 },
                 FramePhase::Update},
        HookCase{"EveryLateUpdate",
                 [](ManualFrameHooks& h) {
                     return EveryLateUpdate(h).Subscribe([](const std::int64_t&) { MustNotRun(); });
                 },
                 FramePhase::LateUpdate},
        HookCase{
            "TimerFrame",
            [](ManualFrameHooks& h) { return TimerFrame(h, 2).Subscribe([](const Unit&) { MustNotRun(); }); },
            FramePhase::Update},
        HookCase{"Delay",
                 [](ManualFrameHooks& h) {
                     // Return delivers its value while subscribing, so what gets disposed here is
                     // a value already waiting in Delay.
                     return (Return(1) | Delay(h, 0.5)).Subscribe([](const int&) { MustNotRun(); });
                 },
                 FramePhase::Update}),
    [](const ::testing::TestParamInfo<HookCase>& row) { return row.param.name; });

TEST(FrameStreams, DisposingFromInsideTheCallbackStopsAtOnce) {
    ManualFrameHooks hooks;
    std::vector<std::int64_t> seen;
    // Declared before the subscription is made so that the callback can capture it by reference.
    // The callback first runs in a later Tick, by which time the handle has been assigned.
    Disposable subscription;
    subscription = EveryUpdate(hooks).Subscribe([&](const std::int64_t& f) {
        seen.push_back(f);
        if (f == 2) {
            // Disposes while the Update listeners are being run; frames 3 and 4 must then deliver
            // nothing.
            subscription.Dispose();
        }
    });
    for (int i = 0; i < 4; ++i) {
        hooks.Tick(0.1f);
    }
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(UpdateHooks(hooks), 0u);
}

TEST(FrameStreams, SubscriberExceptionIsLoggedAndTheFrameGoesOn) {
    engine::ScopedLogCapture capture;
    ManualFrameHooks hooks;
    // Subscribed ahead of the healthy recorder, so an exception that escaped would keep the frame
    // from reaching that one.
    EveryUpdate(hooks)
        .Subscribe([](const std::int64_t&) { throw std::runtime_error("bad subscriber"); })
        .Forget();
    Recorder<std::int64_t> other;
    other.Subscribe(EveryUpdate(hooks)).Forget();
    hooks.Tick(0.1f);
    hooks.Tick(0.1f);
    EXPECT_EQ(other->values, (std::vector<std::int64_t>{1, 2}));
    // One message for each of the two frames: throwing does not end the subscription.
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"bad subscriber", "bad subscriber"}));
}

TEST(FrameScheduler, ScheduledActionRunsEvenWhenTheHandleIsDropped) {
    ManualFrameHooks hooks;
    int runs = 0;
    // Both the scheduler object and the handle are gone after this statement, so the pending
    // action must be kept alive by the hooks alone.
    FrameScheduler(hooks).Schedule(0.5, [&] { ++runs; }).Forget();
    // Adds 100 so that a cancelled action that ran anyway could not be mistaken for the one
    // expected run.
    Disposable cancelled = FrameScheduler(hooks).Schedule(0.5, [&] { runs += 100; });
    cancelled.Dispose();
    for (int i = 0; i < 4; ++i) {
        hooks.Tick(0.25f);
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(UpdateHooks(hooks), 0u);
}

// ---- Delay ----

TEST(Delay, ShiftsValuesAndCompletionKeepingTheirOrder) {
    ManualFrameHooks hooks;
    Subject<int> subject;
    std::vector<std::pair<std::int64_t, int>> seen;  // (frame, value)
    bool completed = false;
    (subject.AsObservable() | Delay(hooks, 0.5))
        .Subscribe([&](const int& v) { seen.emplace_back(hooks.Time().frameCount, v); }, {},
                   [&] { completed = true; })
        .Forget();
    subject.OnNext(1);
    subject.OnNext(2);
    hooks.Tick(0.25f);  // frame 1
    // Sent at 0.25 s and so due at 0.75 s, in frame 3, while the two values sent at time zero are
    // due at 0.5 s, in frame 2.
    subject.OnNext(3);
    subject.OnCompleted();
    EXPECT_TRUE(seen.empty());
    hooks.Tick(0.25f);  // frame 2: 1 and 2 are due
    // The source has completed, but its completion is delayed like a value and must not overtake
    // the 3 still waiting.
    EXPECT_FALSE(completed);
    hooks.Tick(0.25f);  // frame 3: 3 and the completion are due
    const std::vector<std::pair<std::int64_t, int>> expected = {{2, 1}, {2, 2}, {3, 3}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(completed);
    EXPECT_EQ(UpdateHooks(hooks), 0u);
}

TEST(Delay, ZeroDelayIsNeverSynchronousAndErrorsPassAtOnce) {
    ManualFrameHooks hooks;
    Subject<int> subject;
    Recorder<int> recorder;
    recorder.Subscribe(subject.AsObservable() | Delay(hooks, 0.0)).Forget();
    subject.OnNext(1);
    // Even with no delay the value waits for an Update, so a subscriber is never called from
    // inside OnNext.
    EXPECT_TRUE(recorder->values.empty());
    hooks.Tick(0.01f);
    EXPECT_EQ(recorder->values, (std::vector<int>{1}));

    Subject<int> failing;
    Recorder<int> failed;
    failed.Subscribe(failing.AsObservable() | Delay(hooks, 1.0)).Forget();
    failing.OnNext(5);
    // An error skips the delay and discards the 5 still waiting; the 2 s tick below goes past its
    // due time to prove that it never arrives.
    failing.OnError(std::make_exception_ptr(std::runtime_error("now")));
    EXPECT_EQ(failed->ErrorText(), "now");
    hooks.Tick(2.0f);
    EXPECT_TRUE(failed->values.empty());
}

}  // namespace frame_scheduler_tests
}  // namespace fd::rx
