/*
 * Drives the frame loop on a fake clock, so frame count and frame lengths are checked without real
 * waiting. The runner's callbacks record each delta, read the fake time and advance it, and may
 * raise the same stop flag that the test passes to Run.
 */
#include <atomic>
#include <vector>

#include "app/root/FrameRunner.h"

#include <gtest/gtest.h>

namespace fd {
namespace frame_runner_tests {

using namespace std::chrono_literals;

// A clock that moves only when the runner waits: each wait jumps to the requested time plus a lag.
struct FakeTime {
    FrameRunner::Clock::time_point now{};
    FrameRunner::Clock::duration lag{};
};

// The callbacks keep references to `time` and `deltas`, so both must outlive the returned runner.
FrameRunner MakeRunner(FakeTime& time, FrameRunner::Options options, std::vector<float>& deltas,
                       std::atomic<bool>* stopAfterThird = nullptr) {
    return FrameRunner(
        options,
        [&deltas, stopAfterThird](float delta) {
            deltas.push_back(delta);
            // The delta is stored first, so size 3 means the flag rises during the third frame.
            if (stopAfterThird != nullptr && deltas.size() == 3) {
                stopAfterThird->store(true);
            }
        },
        [&time] { return time.now; },
        [&time](FrameRunner::Clock::time_point until) { time.now = std::max(time.now, until) + time.lag; });
}

TEST(FrameRunner, RunsTheFrameLimitAtTheGivenRate) {
    FakeTime time;
    std::vector<float> deltas;
    FrameRunner runner = MakeRunner(time, {.framesPerSecond = 50, .frameLimit = 4}, deltas);
    std::atomic<bool> stop{false};
    EXPECT_EQ(runner.Run(stop), 4);
    ASSERT_EQ(deltas.size(), 4u);
    for (float delta : deltas) {
        // 1 s / 50 = 0.02 s; the tolerance absorbs rounding to clock ticks and float.
        EXPECT_NEAR(delta, 0.02f, 1e-6f);
    }
}

TEST(FrameRunner, StopsWhenAskedAndCapsLongFrames) {
    FakeTime time;
    time.lag = 2s;  // every frame is late by two seconds
    std::vector<float> deltas;
    std::atomic<bool> stop{false};
    // Without a frame limit, only the flag raised in the third frame ends this run.
    FrameRunner runner = MakeRunner(time, {.framesPerSecond = 60, .frameLimit = std::nullopt}, deltas, &stop);
    EXPECT_EQ(runner.Run(stop), 3);
    for (float delta : deltas) {
        EXPECT_FLOAT_EQ(delta, 0.25f) << "a long pause must not reach game timers whole";
    }
}

}  // namespace frame_runner_tests
}  // namespace fd
