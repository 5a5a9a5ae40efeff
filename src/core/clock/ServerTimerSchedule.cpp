#include "core/clock/ServerTimerSchedule.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/clock/ServerTimeTickSignal.h"
#include "core/clock/TimeTimer.h"

namespace fd {
namespace {

// Beyond this many seconds a countdown never ends, or has always ended.
constexpr double kUnreachableSeconds = 1e15;

// The first tick time at which a timer started at `startUtc` has counted `duration` seconds.
std::int64_t DueTime(std::int64_t startUtc, float duration) {
    const auto seconds = static_cast<double>(duration);
    if (std::isnan(seconds) || seconds <= -kUnreachableSeconds) {
        return std::numeric_limits<std::int64_t>::min();  // ends at the next tick
    }
    if (seconds >= kUnreachableSeconds) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return startUtc + static_cast<std::int64_t>(std::ceil(seconds));
}

}  // namespace

bool ServerTimerSchedule::Later(const Entry& left, const Entry& right) {
    return left.due != right.due ? left.due > right.due : left.start > right.start;
}

std::uint64_t ServerTimerSchedule::Start(const std::shared_ptr<TimeTimer>& timer, std::int64_t startUtc,
                                         float duration, bool ticking) {
    if (!m_listening.IsConnected()) {
        m_listening = m_signal.AddListener([this](const std::int64_t& time) { OnTick(time); });
    }
    const std::uint64_t start = ++m_starts;
    if (ticking) {
        m_ticking.push_back({0, start, true, timer});
        return start;
    }
    if (m_due.size() >= m_compactAt) {
        DropStaleEntries();
    }
    m_due.push_back({DueTime(startUtc, duration), start, false, timer});
    std::push_heap(m_due.begin(), m_due.end(), Later);
    return start;
}

void ServerTimerSchedule::StartTicking(const std::shared_ptr<TimeTimer>& timer, std::uint64_t start) {
    // Its entry on the heap reads as ended from now on (the timer ticks).
    m_ticking.push_back({0, start, true, timer});
    std::sort(m_ticking.begin(), m_ticking.end(),
              [](const Entry& left, const Entry& right) { return left.start < right.start; });
}

void ServerTimerSchedule::Clear() {
    m_listening = signals::ScopedConnection();
    m_due.clear();
    m_ticking.clear();
    m_compactAt = kFirstCompaction;
}

void ServerTimerSchedule::DropStaleEntries() {
    std::erase_if(m_due, [](const Entry& entry) {
        const std::shared_ptr<TimeTimer> timer = entry.timer.lock();
        return timer == nullptr || !timer->Runs(entry.start, false);
    });
    std::make_heap(m_due.begin(), m_due.end(), Later);
    m_compactAt = std::max(kFirstCompaction, m_due.size() * 2);
}

void ServerTimerSchedule::OnTick(std::int64_t time) {
    m_tickedTime = time;
    ++m_tickCount;
    std::erase_if(m_ticking, [](const Entry& entry) {
        const std::shared_ptr<TimeTimer> timer = entry.timer.lock();
        return timer == nullptr || !timer->Runs(entry.start, true);
    });
    if (m_ticking.empty() && (m_due.empty() || m_due.front().due > time)) {
        return;
    }
    std::vector<Entry> calling = m_ticking;
    const auto ticking = static_cast<std::ptrdiff_t>(calling.size());
    while (!m_due.empty() && m_due.front().due <= time) {
        std::pop_heap(m_due.begin(), m_due.end(), Later);
        calling.push_back(std::move(m_due.back()));
        m_due.pop_back();
    }
    std::sort(calling.begin() + ticking, calling.end(),
              [](const Entry& left, const Entry& right) { return left.start < right.start; });
    std::inplace_merge(calling.begin(), calling.begin() + ticking, calling.end(),
                       [](const Entry& left, const Entry& right) { return left.start < right.start; });
    // A call may end, restart or drop any timer of this tick, or clear the schedule: each is
    // looked at again just before it is called.
    for (const Entry& entry : calling) {
        const std::shared_ptr<TimeTimer> timer = entry.timer.lock();
        if (timer != nullptr && timer->Runs(entry.start, entry.ticking)) {
            timer->OnServerTick(time);
        }
    }
}

}  // namespace fd
