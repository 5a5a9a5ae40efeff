#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/signals/Signal.h"

namespace fd {

class ServerTimeTickSignal;
class TimeTimer;

// The server-time timers of one clock on the clock's own schedule. It is the one listener of
// ServerTimeTickSignal for all of them: a tick records the server time it carries, and only the
// timers whose end falls due at it, and those someone listens to the ticks of, are called. A timer
// nobody listens to the ticks of reads its seconds passed from the last recorded tick when asked,
// so a city of thousands of countdowns costs nothing per second but the ones that end.
//
// The timers called at one tick are called in the order they were started, as if each listened to
// the signal itself; a timer started during a tick is first called by the next. Holds its timers
// weakly. Main thread only.
class ServerTimerSchedule {
public:
    explicit ServerTimerSchedule(ServerTimeTickSignal& signal) : m_signal(signal) {}
    ServerTimerSchedule(const ServerTimerSchedule&) = delete;
    ServerTimerSchedule& operator=(const ServerTimerSchedule&) = delete;

    // (Re)starts `timer` at `startUtc` for `duration` seconds: it ends at the first tick at least
    // `duration` seconds after `startUtc`. A ticking timer is called at every tick. Returns the
    // start's number, by which the schedule tells a restarted timer from its earlier start.
    std::uint64_t Start(const std::shared_ptr<TimeTimer>& timer, std::int64_t startUtc, float duration,
                        bool ticking);
    // From now on `timer` (running from the start numbered `start`) is called at every tick.
    void StartTicking(const std::shared_ptr<TimeTimer>& timer, std::uint64_t start);
    // Forgets every timer and stops listening to the signal until the next start.
    void Clear();

    // The server time of the last tick, and the number of ticks so far.
    std::int64_t TickedTime() const { return m_tickedTime; }
    std::uint64_t TickCount() const { return m_tickCount; }

private:
    static constexpr std::size_t kFirstCompaction = 64;
    struct Entry {
        std::int64_t due = 0;  // the first tick time that ends the timer
        std::uint64_t start = 0;
        bool ticking = false;  // an entry of the ticking list
        std::weak_ptr<TimeTimer> timer;
    };
    static bool Later(const Entry& left, const Entry& right);
    void OnTick(std::int64_t time);
    void DropStaleEntries();

    ServerTimeTickSignal& m_signal;
    signals::ScopedConnection m_listening;
    std::vector<Entry> m_due;                    // a heap, the earliest due first
    std::vector<Entry> m_ticking;                // in start order
    std::size_t m_compactAt = kFirstCompaction;  // the heap size at which ended entries are dropped
    std::uint64_t m_starts = 0;
    std::int64_t m_tickedTime = 0;
    std::uint64_t m_tickCount = 0;
};

}  // namespace fd
