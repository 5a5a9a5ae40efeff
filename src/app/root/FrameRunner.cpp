#include "app/root/FrameRunner.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace fd {
namespace {

// A frame longer than this (a debugger stop, a suspended process) is counted as this long, so that
// game timers do not leap.
constexpr float kMaxDeltaSeconds = 0.25f;

}  // namespace

FrameRunner::FrameRunner(Options options, TickFn tick, NowFn now, SleepUntilFn sleepUntil)
    : m_options(options),
      m_tick(std::move(tick)),
      m_now(std::move(now)),
      m_sleepUntil(std::move(sleepUntil)) {
    m_options.framesPerSecond = std::max(1, m_options.framesPerSecond);
    if (!m_sleepUntil) {
        m_sleepUntil = [](Clock::time_point until) { std::this_thread::sleep_until(until); };
    }
}

std::int64_t FrameRunner::Run(const std::atomic<bool>& stop) {
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / static_cast<double>(m_options.framesPerSecond)));
    std::int64_t frames = 0;
    Clock::time_point previous = m_now();
    Clock::time_point due = previous + period;
    while (!stop.load() && (!m_options.frameLimit || frames < *m_options.frameLimit)) {
        m_sleepUntil(due);
        const Clock::time_point now = m_now();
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
