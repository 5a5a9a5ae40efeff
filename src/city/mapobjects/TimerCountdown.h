#pragma once

#include <limits>

#include "core/clock/ITimer.h"

namespace fd {

// The seconds left of a countdown that a timer of the game clock runs: while the timer runs, the
// seconds it was started with minus the seconds it has counted, taken from the timer when read (no
// work at the clock's ticks). A value written while the timer runs (a re-read of the stored data)
// stands until the timer counts its next second, as if each tick wrote the countdown; once the
// timer has ended, the value last taken or written stays.
class TimerCountdown {
public:
    explicit TimerCountdown(int value) : m_value(value) {}

    // The countdown of `timer` (or null) started with `start` seconds.
    int Read(const ITimer* timer, int start) const {
        if (timer != nullptr && !timer->IsFinished()) {
            const int shown = start - static_cast<int>(timer->TimeoutDuration() - timer->TimeLeft());
            if (shown != m_shown) {
                m_shown = shown;
                m_value = shown;
            }
        }
        return m_value;
    }
    // Writes `value` over the countdown as `timer` shows it now.
    void Write(int value, const ITimer* timer, int start) {
        Read(timer, start);
        m_value = value;
    }
    // The value as last taken or written, for a reader that writes it in place right after Read.
    int& Stored() { return m_value; }

private:
    static constexpr int kNothingShown = std::numeric_limits<int>::min();

    mutable int m_value;
    mutable int m_shown = kNothingShown;  // the timer's countdown when last taken
};

}  // namespace fd
