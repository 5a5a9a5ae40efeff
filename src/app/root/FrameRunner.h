#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace fd {

// Runs the game's frame loop at a steady rate against real time: each frame it calls `tick` with
// the seconds elapsed since the previous frame, then waits until the next frame is due. The clock
// and the wait are injectable so that tests run the loop without sleeping.
class FrameRunner {
public:
    using Clock = std::chrono::steady_clock;

    struct Options {
        int framesPerSecond = 60;
        // Stop after this many frames; run until stopped when empty.
        std::optional<std::int64_t> frameLimit;
    };

    using TickFn = std::function<void(float deltaSeconds)>;
    using NowFn = std::function<Clock::time_point()>;
    using SleepUntilFn = std::function<void(Clock::time_point)>;

    FrameRunner(Options options, TickFn tick, NowFn now = &Clock::now, SleepUntilFn sleepUntil = nullptr);

    // Runs frames until the frame limit is reached or `stop` becomes true; returns the frames run.
    std::int64_t Run(const std::atomic<bool>& stop);

    // The loop's own wait when none is given: sleeps to an absolute deadline of the clock, so a
    // late wake does not push the later frames back.
    static void SleepUntil(Clock::time_point until);

private:
    Options m_options;
    TickFn m_tick;
    NowFn m_now;
    SleepUntilFn m_sleepUntil;
    // Neither the clock nor the wait was given: the loop calls the steady clock and SleepUntil
    // itself, without going through the function objects each frame.
    bool m_realClock = false;
};

}  // namespace fd
