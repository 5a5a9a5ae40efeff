/*
 * Drives the game clock through scripted real time, device time and a recorded list of server
 * requests, and checks the seconds it announces, the corrections it takes from answers and the
 * timers that run on it. Tests that need server time call PostConstruct, then Init with the
 * starting second, then StartSyncServerTimeTimer if requests are wanted. Step moves time on and
 * lets the clock tick, PauseFor plays a pause and resume, and server.Answer delivers the answer to
 * the request at a given index. The results are read back from ticks, the log, the timers
 * themselves and the event lists filled by callbacks, where the order of the entries is part of
 * what is checked.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "core/clock/ClockFixture.h"
#include "core/clock/EngineClockEnvironment.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/GameContext.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace timer_manager_tests {

using TimerManagerTest = ClockFixture;

// Matches by substring, so a test can look for the stable part of a log line without repeating the
// whole text. An empty log gives false.
bool Contains(const std::vector<std::string>& messages, const std::string& part) {
    for (const std::string& message : messages) {
        if (message.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Before Init the clock already answers with device time, but it announces no ticks, counts no
// session and sends nothing to the server, not even after a pause.
TEST_F(TimerManagerTest, RunsOnDeviceTimeUntilInit) {
    clock.PostConstruct();
    EXPECT_EQ(clock.CurrentTime(), 1'700'000'000);
    EXPECT_FALSE(clock.IsInitialized());
    EXPECT_EQ(clock.SessionLength(), 0.0);
    EXPECT_DOUBLE_EQ(clock.SystemUTC(), environment.utc);

    // A pause before login changes nothing.
    PauseFor(600.0);
    EXPECT_TRUE(ticks.empty());
    EXPECT_TRUE(server.requests.empty());
}

// The tick falls due once a full second has gathered: 0.75 s gives nothing, and the further 0.25 s
// completes the second and gives 1001.
TEST_F(TimerManagerTest, AdvancesOnceASecondByMeasuredRealTime) {
    clock.PostConstruct();
    clock.Init(1000);
    Step(0.75);
    EXPECT_TRUE(ticks.empty());
    Step(0.25);
    ASSERT_EQ(ticks, (std::vector<std::int64_t>{1001}));

    // A late firing loses no time: the real time measured since the previous tick counts.
    environment.realTime += 2.0;
    // The extra 2 s were added without a frame, so this one-second step sees 3 s since the last
    // tick: 1001 + 3 = 1004. Counting firings instead of measured time would give 1002. The
    // session length counts the same 4 s in total.
    Step(1.0);
    EXPECT_EQ(ticks.back(), 1004);
    EXPECT_DOUBLE_EQ(clock.SessionLength(), 4.0);
}

// One case of a first tick that covers a fractional number of seconds. The sum of start, one
// second and the extra time is what gets rounded.
struct RoundingRow {
    const char* name;
    double extraRealTime;  // added to the one second of the first tick
    std::int64_t expected;
};

class TimerManagerRoundingTest : public ClockFixture, public ::testing::WithParamInterface<RoundingRow> {};

// The start of 99 places the halves on both sides of an even number: 99 + 1 + 0.5 = 100.5 goes
// down to 100, while 99 + 1 + 1.5 = 101.5 goes up to 102. Plain rounding half up would give 101 in
// the first case. The 0.49 and 0.51 rows show that other fractions go to the nearest second.
TEST_P(TimerManagerRoundingTest, RoundsHalvesToEven) {
    clock.PostConstruct();
    clock.Init(99);
    environment.realTime += GetParam().extraRealTime;
    Step(1.0, 1.0);
    EXPECT_EQ(clock.CurrentTime(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, TimerManagerRoundingTest,
                         ::testing::Values(RoundingRow{"HalfDownToEven", 0.5, 100},
                                           RoundingRow{"HalfUpToEven", 1.5, 102},
                                           RoundingRow{"BelowHalf", 0.49, 100},
                                           RoundingRow{"AboveHalf", 0.51, 101}),
                         [](const auto& row) { return std::string(row.param.name); });

// One answer of the server, given as its distance from the clock, and whether that distance is
// large enough to move the clock.
struct SyncRow {
    const char* name;
    std::int64_t serverOffset;  // server time minus clock at the answer
    bool corrects;
};

class TimerManagerSyncTest : public ClockFixture, public ::testing::WithParamInterface<SyncRow> {};

// The delta is client minus server, so its sign is the opposite of the offset: an answer of 1020
// at clock 1010 gives -10. It is recorded even when the clock is left alone, as with the offset 9.
TEST_P(TimerManagerSyncTest, CorrectsFromTheThreshold) {
    clock.PostConstruct();
    clock.Init(1000);
    clock.StartSyncServerTimeTimer();
    Step(10.0);
    ASSERT_EQ(server.requests.size(), 1u);
    ASSERT_EQ(clock.CurrentTime(), 1010);
    EXPECT_TRUE(clock.IsSynchronizingTimeWithServer());

    server.Answer(0, 1010 + GetParam().serverOffset);
    EXPECT_FALSE(clock.IsSynchronizingTimeWithServer());
    EXPECT_DOUBLE_EQ(clock.ClientServerTimeDelta(), static_cast<double>(-GetParam().serverOffset));
    EXPECT_EQ(clock.CurrentTime(), GetParam().corrects ? 1010 + GetParam().serverOffset : 1010);
}

// The threshold of 10 s is inclusive and works in both directions. An offset of 9 leaves the clock
// at 1010, 10 moves it to 1020, and -10 moves it back to 1000.
INSTANTIATE_TEST_SUITE_P(Rows, TimerManagerSyncTest,
                         ::testing::Values(SyncRow{"Equal", 0, false}, SyncRow{"JustBelowAhead", 9, false},
                                           SyncRow{"JustBelowBehind", -9, false},
                                           SyncRow{"ExactlyThresholdAhead", 10, true},
                                           SyncRow{"ExactlyThresholdBehind", -10, true},
                                           SyncRow{"FarAhead", 3600, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// With the ten-second interval the requests go out at 10 s and 20 s. The extra 5 s end at 25 s,
// halfway to the next one, so the count must stay at 2.
TEST_F(TimerManagerTest, SyncsEveryIntervalWhileAnswered) {
    clock.PostConstruct();
    clock.Init(1000);
    clock.StartSyncServerTimeTimer();
    Step(10.0);
    server.Answer(0, 1010);
    Step(10.0);
    ASSERT_EQ(server.requests.size(), 2u);
    Step(5.0);
    EXPECT_EQ(server.requests.size(), 2u);
}

// Up to two requests may be unanswered at once. The first goes out at 10 s and the second at 20 s,
// and the intervals at 30, 40 and 50 s send nothing. An answer counts for the request it belongs
// to, so a late one still corrects the clock.
TEST_F(TimerManagerTest, AnAnswerSlowerThanTheIntervalIsStillTaken) {
    clock.PostConstruct();
    clock.Init(1000);
    clock.StartSyncServerTimeTimer();
    Step(10.0);
    ASSERT_EQ(server.requests.size(), 1u);
    Step(10.0);  // no answer yet: the next interval asks again, the first stays outstanding
    ASSERT_EQ(server.requests.size(), 2u);
    EXPECT_TRUE(Contains(log.Messages(), "got no answer yet"));
    Step(30.0);  // one request waits behind the one outstanding; no pile grows behind them
    ASSERT_EQ(server.requests.size(), 2u);

    server.Answer(0, 5000);  // the late answer of the first request corrects the clock
    EXPECT_EQ(clock.CurrentTime(), 5000);
    // The delta is taken against the clock before the correction, which had run to 1000 + 50 =
    // 1050, and not against the corrected 5000.
    EXPECT_DOUBLE_EQ(clock.ClientServerTimeDelta(), 1050.0 - 5000.0);
    EXPECT_TRUE(clock.IsSynchronizingTimeWithServer()) << "the second is still outstanding";

    server.Answer(1, 6000);
    EXPECT_EQ(clock.CurrentTime(), 6000);
    EXPECT_FALSE(clock.IsSynchronizingTimeWithServer());
    Step(10.0);
    EXPECT_EQ(server.requests.size(), 3u) << "answered: the next interval asks as usual";
}

// Without a limit on waiting, two lost answers would block synchronization for good, because no
// third request goes out while two are outstanding. After kGiveUpIntervals further intervals the
// clock drops them and asks again.
TEST_F(TimerManagerTest, RequestsWhoseAnswersWereLostAreGivenUpSoTheClockAsksAgain) {
    clock.PostConstruct();
    clock.Init(1000);
    clock.StartSyncServerTimeTimer();
    Step(10.0);
    Step(10.0);
    ASSERT_EQ(server.requests.size(), 2u);  // neither is ever answered (failed, or unreadable)
    for (int interval = 0; interval < TimerManager::kGiveUpIntervals; ++interval) {
        Step(10.0);
    }
    ASSERT_GT(server.requests.size(), 2u) << "given up: the clock asks again";
    // The newest request is answered first. The answer to request 0 then arrives for a request no
    // longer waited for, and must not pull the clock back to 3000.
    server.Answer(server.requests.size() - 1, 7000);
    EXPECT_EQ(clock.CurrentTime(), 7000);
    server.Answer(0, 3000);
    EXPECT_EQ(clock.CurrentTime(), 7000) << "the late answer of a given-up request is not taken";
}

// With answers slower than the interval there is nearly always a newer request under way. If a new
// request made the older one invalid, no answer would ever be taken and the clock would never be
// corrected.
TEST_F(TimerManagerTest, EveryAnswerOfASlowServerCorrectsTheClock) {
    clock.PostConstruct();
    clock.Init(1000);
    clock.StartSyncServerTimeTimer();
    std::size_t answered = 0;
    for (int round = 1; round <= 4; ++round) {
        Step(15.0);  // each answer takes one and a half intervals
        ASSERT_GT(server.requests.size(), answered) << "round " << round;
        const std::int64_t serverTime = 100'000 * round;
        // Answers go to the requests in the order they were sent, one per round. The server times
        // lie 100,000 s apart, so each is far beyond the correction threshold and shows up in
        // CurrentTime.
        server.Answer(answered++, serverTime);
        EXPECT_EQ(clock.CurrentTime(), serverTime) << "round " << round;
    }
}

// Answers may arrive out of order. Taking the one to the second request also settles the first, so
// nothing is outstanding afterwards and the later arrival of the first is dropped.
TEST_F(TimerManagerTest, AnAnswerOlderThanOneTakenIsIgnored) {
    clock.PostConstruct();
    clock.Init(1000);
    clock.StartSyncServerTimeTimer();
    Step(20.0);
    ASSERT_EQ(server.requests.size(), 2u);
    server.Answer(1, 3000);
    EXPECT_EQ(clock.CurrentTime(), 3000);
    EXPECT_FALSE(clock.IsSynchronizingTimeWithServer()) << "the older request counts as answered";
    server.Answer(0, 9000);  // it would set the clock to a time measured before the one taken
    EXPECT_EQ(clock.CurrentTime(), 3000);
}

// An interval below one second turns synchronization off instead of asking at each tick. The clock
// itself still advances: 1000 + 100 = 1100.
TEST_F(TimerManagerTest, NoSyncWhenIntervalBelowOne) {
    settings._serverTimeSyncInterval = 0;
    clock.PostConstruct();
    clock.Init(1000);
    clock.StartSyncServerTimeTimer();
    Step(100.0, 1.0);
    EXPECT_TRUE(server.requests.empty());
    EXPECT_EQ(clock.CurrentTime(), 1100);
}

// At the pause the clock stands at 1005 and both timers have run 5 s. The resume adds the 600 s in
// one jump, so the timers see 605 s: past the end of the 300 s timer, but within the 1000 s one.
TEST_F(TimerManagerTest, ResumeJumpsByThePausedTime) {
    clock.PostConstruct();
    clock.Init(1000);
    clock.StartSyncServerTimeTimer();
    std::vector<std::string> events;
    clock.StartServerTimerForDuration(
        300.0f, [&] { events.push_back("short finished"); },
        [&](float passed) { events.push_back("short tick " + ToText(passed)); });
    clock.StartServerTimerForDuration(1000.0f, nullptr,
                                      [&](float passed) { events.push_back("long tick " + ToText(passed)); });
    Step(5.0, 1.0);
    events.clear();
    ticks.clear();
    const std::size_t requestsBefore = server.requests.size();

    // The device clock moves by 600.7 s in all, which puts the resumed time at 1605.7. Truncation
    // gives the expected 1605, where the rounding of ordinary ticks would give 1606.
    environment.utc += 0.7;  // wall-clock fraction: the resumed clock is truncated
    PauseFor(600.0);

    ASSERT_EQ(ticks, (std::vector<std::int64_t>{1605}));
    // The expired timer finishes at once without a tick; the other sees the whole jump in one tick.
    EXPECT_EQ(events, (std::vector<std::string>{"short finished", "long tick 605"}));
    // A request goes out at once on resume.
    EXPECT_EQ(server.requests.size(), requestsBefore + 1);
    // The fraction dropped on resume does not come back later: one more second gives exactly 1606.
    Step(1.0, 1.0);
    EXPECT_EQ(ticks.back(), 1606);
}

// The clock reaches 1111 before the pause, so the resume must give 1111 + 600 = 1711. Losing the
// correction would give 1611, and applying the recorded delta of -100 a second time would give
// 1811.
TEST_F(TimerManagerTest, PauseAfterCorrectionKeepsTheCorrectedTime) {
    clock.PostConstruct();
    clock.Init(1000);
    clock.StartSyncServerTimeTimer();
    Step(10.0);
    server.Answer(0, 1110);  // the server is 100 s ahead: corrected
    ASSERT_EQ(clock.CurrentTime(), 1110);
    ASSERT_DOUBLE_EQ(clock.ClientServerTimeDelta(), -100.0);

    std::vector<float> passed;
    clock.StartServerTimerForDuration(5000.0f, nullptr, [&](float value) { passed.push_back(value); });
    Step(1.0, 1.0);
    ticks.clear();
    PauseFor(600.0);
    ASSERT_EQ(ticks, (std::vector<std::int64_t>{1711}));

    // The next tick goes on from there: server time never goes backwards for a timer.
    Step(1.0, 1.0);
    EXPECT_EQ(ticks.back(), 1712);
    // The timer reports once before the pause, once at the resume and once after it: 1, 601 and
    // 602 s. The values must rise strictly, since a timer that saw time stand still or go back
    // would report the same second twice or a smaller one.
    ASSERT_GE(passed.size(), 3u);
    for (std::size_t i = 1; i < passed.size(); ++i) {
        EXPECT_LT(passed[i - 1], passed[i]) << "at " << i;
    }
}

// A drift too small for a correction is still remembered in the delta, and the next resume, which
// jumps anyway, includes it: 1010 + 600 + 5 = 1615. The second pause adds its 600 s alone and
// gives 2215; 2220 would mean the drift was counted twice.
TEST_F(TimerManagerTest, PauseTakesOutASmallDriftOnce) {
    clock.PostConstruct();
    clock.Init(1000);
    clock.StartSyncServerTimeTimer();
    Step(10.0);
    server.Answer(0, 1015);  // 5 s behind the server: below the threshold, left alone
    ASSERT_EQ(clock.CurrentTime(), 1010);
    ticks.clear();
    PauseFor(600.0);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1615}));
    ticks.clear();
    PauseFor(600.0);  // the drift was taken up by the first pause
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{2215}));
}

// A real timer runs without Init, as it needs no server time. At its last interval it calls the
// finish callback, then the cancel listeners, and then still reports the tick "3". A server timer
// differs here, as it ends without a last tick.
TEST_F(TimerManagerTest, RealTimerTicksAndFinishesInOrder) {
    clock.PostConstruct();
    std::vector<std::string> events;
    const auto timer = clock.StartRealTimer(
        3.0f, [&] { events.push_back("finished"); }, [&](float passed) { events.push_back(ToText(passed)); },
        1.0f);
    const signals::ScopedConnection cancelling =
        timer->OnCancelTimerAction().AddListener([&] { events.push_back("cancel"); });
    // Five seconds go past the end at 3 s, which also shows that nothing more is called once the
    // timer has finished.
    Step(5.0);
    EXPECT_EQ(events, (std::vector<std::string>{"1", "2", "finished", "cancel", "3"}));
    EXPECT_TRUE(timer->IsFinished());
    EXPECT_FLOAT_EQ(timer->TimeLeft(), 0.0f);
}

// The tick at which a server timer reaches its duration calls the finish callback in place of the
// tick callback, so "2" never appears. The second step runs one second beyond the end and must add
// nothing.
TEST_F(TimerManagerTest, ServerTimerTicksThenFinishesWithoutTick) {
    clock.PostConstruct();
    clock.Init(2000);
    std::vector<std::string> events;
    const auto timer = clock.StartServerTimerForDuration(
        2.0f, [&] { events.push_back("finished"); }, [&](float passed) { events.push_back(ToText(passed)); });
    Step(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"1"}));
    EXPECT_FLOAT_EQ(timer->TimeLeft(), 1.0f);
    Step(2.0);
    EXPECT_EQ(events, (std::vector<std::string>{"1", "finished"}));
    EXPECT_TRUE(timer->IsFinished());
}

// The duration is end minus current time, here 1990 - 2000 = -10, and it is kept negative. The
// finish callback waits for the next tick, so a caller has the returned timer in hand before its
// callback runs.
TEST_F(TimerManagerTest, EndTimeInThePastLogsAndFinishesAtTheNextTick) {
    clock.PostConstruct();
    clock.Init(2000);
    bool finished = false;
    const auto timer = clock.StartServerTimerWithEndTime(
        1990, [&] { finished = true; }, nullptr);
    EXPECT_FLOAT_EQ(timer->TimeoutDuration(), -10.0f);
    EXPECT_TRUE(Contains(log.Messages(), "EndTimer UTC less than CurrentUtc."));
    EXPECT_FALSE(finished);
    Step(1.0);
    EXPECT_TRUE(finished);
}

// The end time 2003 against the clock at 2000 leaves 3 s, so the timer is still running at 2002
// and ends at 2003.
TEST_F(TimerManagerTest, EndTimeGivesTheRemainingDuration) {
    clock.PostConstruct();
    clock.Init(2000);
    bool finished = false;
    clock.StartServerTimerWithEndTime(
        2003, [&] { finished = true; }, nullptr);
    Step(2.0);
    EXPECT_FALSE(finished);
    Step(1.0);
    EXPECT_TRUE(finished);
}

// One way of cancelling a running timer, with the callbacks expected from the cancel call itself.
struct CancelRow {
    const char* name;
    bool complete;
    std::vector<std::string> expected;
};

class TimerCancelTest : public ClockFixture, public ::testing::WithParamInterface<CancelRow> {};

TEST_P(TimerCancelTest, CancelRunsCallbacksThenDisposes) {
    clock.PostConstruct();
    clock.Init(3000);
    std::vector<std::string> events;
    const auto timer = clock.StartServerTimerForDuration(
        60.0f, [&] { events.push_back("finished"); }, [&](float) { events.push_back("tick"); });
    const signals::ScopedConnection cancelling =
        timer->OnCancelTimerAction().AddListener([&] { events.push_back("cancel"); });
    Step(2.0);
    events.clear();

    // The callbacks run inside this call, not at the next tick. With completion the finish
    // callback comes before the cancel listeners; without it they alone are called.
    timer->CancelTimer(GetParam().complete);
    EXPECT_EQ(events, GetParam().expected);
    EXPECT_TRUE(timer->IsFinished());
    EXPECT_EQ(timer->TimeoutDuration(), 0.0f);
    EXPECT_EQ(timer->TimeLeft(), 0.0f);
    // Cancelling has set the duration to 0, so this passes 0 and the time left stays at 0.
    timer->SetTimeLeft(timer->TimeoutDuration());
    EXPECT_EQ(timer->TimeLeft(), 0.0f);

    Step(3.0);  // no callback of a cancelled timer runs again
    EXPECT_EQ(events, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, TimerCancelTest,
                         ::testing::Values(CancelRow{"WithoutCompletion", false, {"cancel"}},
                                           CancelRow{"WithCompletion", true, {"finished", "cancel"}}),
                         [](const auto& row) { return std::string(row.param.name); });

// The time left can be changed once a timer has finished. On a running timer the call logs a
// message and changes nothing, so the 2 s stay as they were.
TEST_F(TimerManagerTest, SetTimeLeftSetsTheRemainingTimeOfAFinishedTimer) {
    clock.PostConstruct();
    clock.Init(3000);
    const auto timer = clock.StartServerTimerForDuration(2.0f, nullptr, nullptr);
    timer->SetTimeLeft(1.5f);
    EXPECT_TRUE(Contains(log.Messages(), "Can only change time left for timers that finished"));
    EXPECT_FLOAT_EQ(timer->TimeLeft(), 2.0f);

    Step(2.0);
    ASSERT_TRUE(timer->IsFinished());
    timer->SetTimeLeft(5.0f);
    EXPECT_FLOAT_EQ(timer->TimeLeft(), 5.0f);
}

TEST_F(TimerManagerTest, EndedTimersLeaveTheClock) {
    clock.PostConstruct();
    clock.Init(3000);
    // Weak pointers let the test watch the timers without keeping them alive. Holding shared ones
    // would hide a clock that never lets go of ended timers.
    std::vector<std::weak_ptr<ITimer>> ended;
    for (int i = 0; i < 5; ++i) {
        ended.push_back(clock.StartServerTimerForDuration(1.0f, nullptr, nullptr));
    }
    ended.push_back(clock.StartRealTimer(0.5f, nullptr, nullptr, 0.5f));
    std::weak_ptr<ITimer> cancelled = clock.StartServerTimerForDuration(100.0f, nullptr, nullptr);
    // The shared pointer from lock() lives just for this statement, so the test holds no owner of
    // the cancelled timer afterwards.
    cancelled.lock()->CancelTimer(false);
    const std::weak_ptr<ITimer> running = clock.StartServerTimerForDuration(100.0f, nullptr, nullptr);

    Step(2.0);
    for (std::size_t i = 0; i < ended.size(); ++i) {
        EXPECT_TRUE(ended[i].expired()) << "timer " << i;
    }
    EXPECT_TRUE(cancelled.expired());
    // A running timer is kept by the clock even when nobody else holds it.
    EXPECT_FALSE(running.expired());
}

// The clock is the only owner of timers nobody else holds: a tick listener that disposes it
// drops the running timer and the later ones of the same tick while they are being ticked.
TEST_F(TimerManagerTest, ATickListenerMayDropTheLastOwnerOfTheTimersBeingTicked) {
    clock.PostConstruct();
    clock.Init(4500);
    std::vector<std::string> events;
    const std::weak_ptr<ITimer> first = clock.StartServerTimerForDuration(
        10.0f, [&] { events.push_back("first finished"); },
        [&](float passed) {
            events.push_back("first " + ToText(passed));
            // The disposal happens inside the callback of a timer the clock is still ticking. The
            // timer must survive until this call returns, and the second one, due at the same
            // tick, must not be called any more.
            clock.Dispose();
        });
    const std::weak_ptr<ITimer> second = clock.StartServerTimerForDuration(
        10.0f, [&] { events.push_back("second finished"); },
        [&](float passed) { events.push_back("second " + ToText(passed)); });
    Step(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"first 1"}));
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.expired());
    Step(20.0);
    EXPECT_EQ(events, (std::vector<std::string>{"first 1"}));
}

// Timers nobody listens to the ticks of are called only at the tick that ends them, yet read the
// seconds of every tick; the timers ending at one tick end in the order they were started, among
// those that tick.
TEST_F(TimerManagerTest, TimersWithoutTickListenersAreCalledOnlyWhenTheyEnd) {
    clock.PostConstruct();
    clock.Init(5000);
    std::vector<std::string> events;
    // Each callback keeps its own copy of the name, because the string passed in is a temporary
    // that is gone by the time the timer ends. The event list is shared by reference.
    const auto finishing = [&](const std::string& name) {
        return [&events, name] { events.push_back(name); };
    };
    const auto late = clock.StartServerTimerForDuration(300.0f, finishing("late"), nullptr);
    const auto early = clock.StartServerTimerForDuration(2.0f, finishing("early"), nullptr);
    clock.StartServerTimerForDuration(400.0f, finishing("ticking"),
                                      [&](float passed) { events.push_back("ticking " + ToText(passed)); });
    const auto middle = clock.StartServerTimerForDuration(250.0f, finishing("middle"), nullptr);

    Step(1.0, 1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"ticking 1"}));
    EXPECT_FLOAT_EQ(late->TimeLeft(), 299.0f) << "the seconds of the last tick, read when asked";
    EXPECT_FLOAT_EQ(early->TimeLeft(), 1.0f);
    Step(1.0, 1.0);
    // Both entries belong to the tick at 2 s. "early" comes first because that timer was started
    // before the ticking one.
    EXPECT_EQ(events, (std::vector<std::string>{"ticking 1", "early", "ticking 2"}));
    EXPECT_TRUE(early->IsFinished());
    EXPECT_FLOAT_EQ(early->TimeLeft(), 0.0f);
    EXPECT_FLOAT_EQ(middle->TimeLeft(), 248.0f);

    // A pause ends the 300 s and the 250 s timers at one tick: in their start order, with the
    // ticking one where it was started.
    events.clear();
    // All timers left have now run 2 + 500 = 502 s, beyond their 300, 400 and 250 s. Ordering by
    // end time would put "middle" first, but the start order decides. The 300 s timer is left with
    // 300 - 502 = -202 s.
    PauseFor(500.0);
    EXPECT_EQ(events, (std::vector<std::string>{"late", "ticking", "middle"}));
    EXPECT_TRUE(late->IsFinished());
    EXPECT_TRUE(middle->IsFinished());
    EXPECT_FLOAT_EQ(late->TimeLeft(), -202.0f) << "a finished timer keeps the seconds of its last tick";
}

// The listener joins after the first second, so it misses 1 and hears 2. The third second ends the
// timer without a tick, which leaves a single entry.
TEST_F(TimerManagerTest, ATickListenerAddedToARunningTimerHearsTheFollowingTicks) {
    clock.PostConstruct();
    clock.Init(6000);
    bool finished = false;
    const auto timer = clock.StartServerTimerForDuration(
        3.0f, [&] { finished = true; }, nullptr);
    Step(1.0, 1.0);
    std::vector<float> passed;
    const signals::ScopedConnection listening =
        timer->OnTickAction().AddListener([&](float value) { passed.push_back(value); });
    Step(3.0, 1.0);
    EXPECT_EQ(passed, (std::vector<float>{2.0f}));
    EXPECT_TRUE(finished) << "it still ends once";
}

// What a call at a tick does to the other timers of the same tick: a timer it cancels or restarts
// is not called for its earlier start, and one it starts is first looked at by the next tick.
TEST_F(TimerManagerTest, ACallAtATickMayEndRestartOrStartOtherTimers) {
    clock.PostConstruct();
    clock.Init(7000);
    std::vector<std::string> events;
    std::shared_ptr<ITimer> cancelled;
    std::shared_ptr<ITimer> started;
    // This callback refers to a timer that is assigned further down. That works because it is
    // captured by reference and first read at the tick, when both timers have been started.
    clock.StartServerTimerForDuration(
        1.0f,
        [&] {
            events.push_back("first");
            cancelled->CancelTimer(false);
            started = clock.StartServerTimerForDuration(
                0.0f, [&] { events.push_back("started"); }, nullptr);
        },
        nullptr);
    cancelled = clock.StartServerTimerForDuration(
        1.0f, [&] { events.push_back("cancelled"); }, nullptr);
    Step(1.0, 1.0);
    // The second timer was due at this same tick, but the first one's callback cancelled it before
    // its turn. The new timer has a duration of 0 and still waits for the next tick, so a callback
    // that starts such timers cannot keep one tick going forever.
    EXPECT_EQ(events, (std::vector<std::string>{"first"}));
    ASSERT_NE(started, nullptr);
    EXPECT_FALSE(started->IsFinished());
    Step(1.0, 1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "started"}));
}

// Cancelled timers are not kept by the clock's schedule, however far their end.
TEST_F(TimerManagerTest, TheScheduleDoesNotKeepCancelledTimers) {
    clock.PostConstruct();
    clock.Init(8000);
    std::weak_ptr<ITimer> first;
    for (int i = 0; i < 1000; ++i) {
        const auto timer = clock.StartServerTimerForDuration(100000.0f, nullptr, nullptr);
        if (i == 0) {
            first = timer;
        }
        timer->CancelTimer(false);
    }
    // The test's own pointers ended with each loop pass and no tick has run since, so the timer
    // must have been released by cancelling alone and not at its end 100,000 s later.
    EXPECT_TRUE(first.expired()) << "the schedule holds its timers weakly";
    bool finished = false;
    clock.StartServerTimerForDuration(
        1.0f, [&] { finished = true; }, nullptr);
    Step(1.0, 1.0);
    EXPECT_TRUE(finished);
}

// Disposal cuts the clock off from frames, pauses and the request still outstanding. CurrentTime
// stays readable and keeps its last value, 4000 + 10 = 4010, whatever the late answer says.
TEST_F(TimerManagerTest, DisposeStopsTheClockAndItsTimers) {
    clock.PostConstruct();
    clock.Init(4000);
    clock.StartSyncServerTimeTimer();
    bool timerCalled = false;
    const auto timer = clock.StartServerTimerForDuration(
        5.0f, [&] { timerCalled = true; }, [&](float) { timerCalled = true; });
    Step(10.0);
    ASSERT_EQ(server.requests.size(), 1u);
    timerCalled = false;
    ticks.clear();

    clock.Dispose();
    EXPECT_FALSE(clock.IsInitialized());
    server.Answer(0, 9000);  // an answer after disposal changes nothing
    Step(30.0);
    PauseFor(100.0);
    EXPECT_TRUE(ticks.empty());
    EXPECT_FALSE(timerCalled);
    EXPECT_EQ(server.requests.size(), 1u);
    EXPECT_EQ(clock.CurrentTime(), 4010);
}

TEST_F(TimerManagerTest, AnswerAfterDestructionIsIgnored) {
    // A second clock, wired by hand to the fixture's doubles, so that the test can destroy it
    // while the server still holds its request. The dependencies are set before PostConstruct, as
    // the binder would do it.
    auto owned = std::make_unique<TimerManager>();
    owned->jServerTimeTickSignal = &tickSignal;
    owned->jServerCommunicator = &server;
    owned->jNetworkSettings = &settings;
    owned->jSignalOnApplicationPause = &pauseSignal;
    owned->jFrameHooks = &hooks;
    owned->jClockEnvironment = &environment;
    owned->PostConstruct();
    owned->Init(1);
    owned->StartSyncServerTimeTimer();
    Step(10.0);
    ASSERT_EQ(server.requests.size(), 1u);
    owned.reset();
    server.Answer(0, 500);  // must not touch the destroyed clock (checked by the sanitizers)
    Step(2.0);
    // Ten ticks came from the ten seconds before the destruction. The two seconds afterwards must
    // add none.
    EXPECT_EQ(ticks.size(), 10u);
}

// The argument tells whether the game is shown: false stops the time scale at 0 and true sets it
// back to 1.
TEST_F(TimerManagerTest, HideAndShowSetTheTimeScale) {
    clock.PostConstruct();
    clock.OnHideVantor(false);
    EXPECT_EQ(environment.timeScale, 0.0f);
    clock.OnHideVantor(true);
    EXPECT_EQ(environment.timeScale, 1.0f);
}

// The doubles are declared before the context, so they are destroyed after it and outlive the
// objects that point to them. They are bound before the clock is first asked for, so that it is
// built with them.
TEST(TimerManagerWiringTest, IsInjectedFromTheContext) {
    engine::ManualFrameHooks hooks;
    ScriptedClockEnvironment environment;
    FakeServerCommunicator server;
    // The clock as the game's context binds it; the server, the frames and the device clock are
    // doubles.
    FarrowdaleGameContext context;
    ioc::InjectionBinder& binder = testing::StartGameContext(context).GetInjectionBinder();
    ServerFacadeKeys::Bind(binder).ToValue(server);
    binder.Bind<engine::IFrameHooks>().ToValue(hooks);
    binder.Bind<IClockEnvironment>().ToValue(environment);

    auto clock = binder.GetInstance<ITimerManager>();
    ASSERT_NE(clock, nullptr);
    clock->Init(77);
    std::vector<std::int64_t> ticks;
    auto signal = binder.GetInstance<ServerTimeTickSignal>();
    signals::ScopedConnection connection =
        signal->AddListener([&](const std::int64_t& time) { ticks.push_back(time); });
    // Real time has to move before the frame, because the clock counts measured time and not the
    // frame length: 77 + 1 = 78.
    environment.realTime += 1.0;
    hooks.Tick(1.0f);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{78}));
}

// The two readings may be equal, as the calls can fall within one step of the clock, but the
// second must not be smaller. The lower bound on the device time rules out a value counted from
// start-up.
TEST(EngineClockEnvironmentTest, ReadsMonotonicRealTimeAndTheDeviceClock) {
    EngineClockEnvironment environment;
    const double first = environment.RealtimeSinceStartup();
    EXPECT_GE(first, 0.0);
    EXPECT_GE(environment.RealtimeSinceStartup(), first);
    EXPECT_GT(environment.UtcNowSeconds(), 1.5e9);
    environment.SetTimeScale(0.0f);  // without an engine: nothing to scale, no failure
}

}  // namespace timer_manager_tests
}  // namespace fd::test
