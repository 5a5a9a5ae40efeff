#include "app/root/FrameRunner.h"

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

#if defined(__linux__)
#include <time.h>
#endif

namespace fd {
namespace {

// A frame longer than this (a debugger stop, a suspended process) is counted as this long, so that
// game timers do not leap.
constexpr float kMaxDeltaSeconds = 0.25f;

}  // namespace

// One wake-up per frame at the deadline itself: on Linux the steady clock is CLOCK_MONOTONIC, so an
// absolute sleep on it needs no reading of the clock before it and no second sleep after a signal
// cut it short.
void FrameRunner::SleepUntil(Clock::time_point until) {
#if defined(__linux__)
    static_assert(Clock::is_steady);
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(until.time_since_epoch());
    if (sinceEpoch.count() <= 0) {
        return;
    }
    timespec deadline{};
    deadline.tv_sec = static_cast<time_t>(sinceEpoch.count() / 1'000'000'000);
    deadline.tv_nsec = static_cast<long>(sinceEpoch.count() % 1'000'000'000);
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
#else
    std::this_thread::sleep_until(until);
#endif
}

FrameRunner::FrameRunner(Options options, TickFn tick, NowFn now, SleepUntilFn sleepUntil)
    : m_options(options),
      m_tick(std::move(tick)),
      m_now(std::move(now)),
      m_sleepUntil(std::move(sleepUntil)) {
    m_options.framesPerSecond = std::max(1, m_options.framesPerSecond);
    using NowPointer = decltype(&Clock::now);
    const NowPointer* nowPointer = m_now.target<NowPointer>();
    m_realClock = !m_sleepUntil && nowPointer != nullptr && *nowPointer == &Clock::now;
    if (!m_sleepUntil) {
        m_sleepUntil = &FrameRunner::SleepUntil;
    }
}

std::int64_t FrameRunner::Run(const std::atomic<bool>& stop) {
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / static_cast<double>(m_options.framesPerSecond)));
    const auto readClock = [this] { return m_realClock ? Clock::now() : m_now(); };
    std::int64_t frames = 0;
    Clock::time_point previous = readClock();
    Clock::time_point due = previous + period;
    while (!stop.load() && (!m_options.frameLimit || frames < *m_options.frameLimit)) {
        if (m_realClock) {
            SleepUntil(due);
        } else {
            m_sleepUntil(due);
        }
        const Clock::time_point now = readClock();
        const float delta = std::min(kMaxDeltaSeconds, std::chrono::duration<float>(now - previous).count());
        previous = now;
        m_tick(delta);
        ++frames;
        due += period;
        if (due < now) {
            // Behind by more than a frame: start counting again from now rather than rushing.
            due = now + period;
        }
    }
    return frames;
}

}  // namespace fd
