#include "core/clock/TimerManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "contracts/server/IProfileEndpoints.h"
#include "core/clock/IClockEnvironment.h"
#include "core/clock/ServerTimeTickSignal.h"
#include "core/clock/ServerTimerSchedule.h"
#include "core/clock/SignalOnApplicationPause.h"
#include "core/clock/TimeTimer.h"
#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "vocabulary/NetworkSettings.h"

namespace fd {

TimerManager::~TimerManager() {
    if (m_self) {
        *m_self = nullptr;
    }
    m_serverTimerDisposable.Dispose();
}

void TimerManager::Inject(ioc::Injector& in) {
    in(jServerTimeTickSignal)(jServerCommunicator)(jNetworkSettings)(jSignalOnApplicationPause)(jFrameHooks)(jClockEnvironment);
}

void TimerManager::PostConstruct() {
    m_self = std::make_shared<TimerManager*>(this);
    m_pauseListening = jSignalOnApplicationPause->AddListener(this, &TimerManager::OnApplicationPause);
    m_currentTime = std::trunc(jClockEnvironment->UtcNowSeconds());
    StartTickIfStopped();
}

std::int64_t TimerManager::CurrentTime() const {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return static_cast<std::int64_t>(std::nearbyint(m_currentTime));
}

double TimerManager::SystemUTC() const {
    return jClockEnvironment->UtcNowSeconds();
}

double TimerManager::SessionLength() const {
    return m_isInitialized ? m_currentTime - m_startTime : 0.0;
}

void TimerManager::Init(std::int64_t time) {
    SetServerTime(static_cast<double>(time));
    m_startTime = static_cast<double>(time);
    m_isInitialized = true;
}

void TimerManager::SetServerTime(double value) {
    m_currentTime = value;
    StartTickIfStopped();
}

void TimerManager::StartTickIfStopped() {
    if (m_disposed || !m_serverTimerDisposable.IsDisposed()) {
        return;
    }
    m_lastRealTime = jClockEnvironment->RealtimeSinceStartup();
    m_serverTimerDisposable = rx::Interval(*jFrameHooks, kTimerDelay, rx::TimeKind::Unscaled)
                                  .Subscribe([this](const std::int64_t&) { OnTick(); });
}

void TimerManager::OnTick() {
    const double realTime = jClockEnvironment->RealtimeSinceStartup();
    m_currentTime += realTime - m_lastRealTime;
    m_lastRealTime = realTime;
    jServerTimeTickSignal->Dispatch(CurrentTime());
    PruneEndedTimers();
}

void TimerManager::StartSyncServerTimeTimer() {
    if (jNetworkSettings->ServerTimeSyncInterval() < 1) {
        return;
    }
    StartRealTimer(
        std::numeric_limits<float>::max(), nullptr,
        [this](float secondsPassed) { OnServerTimeUpdate(secondsPassed); },
        static_cast<float>(jNetworkSettings->ServerTimeSyncInterval()));
}

void TimerManager::OnServerTimeUpdate(float /*secondsPassed*/) {
    if (m_disposed) {
        return;
    }
    const double now = jClockEnvironment->RealtimeSinceStartup();
    // A request whose answer was lost (failed, or unreadable) would hold its place for good: after
    // kGiveUpIntervals intervals it is given up, so the clock always gets to ask again.
    const double giveUpAfter = static_cast<double>(jNetworkSettings->ServerTimeSyncInterval()) *
                               static_cast<double>(kGiveUpIntervals);
    std::erase_if(m_outstanding, [now, giveUpAfter](const OutstandingRequest& item) {
        return now - item.sentAt + 1e-6 >= giveUpAfter;
    });
    if (!m_outstanding.empty()) {
        const double waited = now - m_outstanding.back().sentAt;
        if (waited + 1e-6 < static_cast<double>(jNetworkSettings->ServerTimeSyncInterval()) ||
            m_outstanding.size() >= kMaxOutstandingRequests) {
            return;
        }
        FD_LOG_WARNING(LoggingChannel::Network,
                       "[TimerManager] The server time request got no answer yet; asking again.");
    }
    const std::uint64_t request = ++m_syncRequestNumber;
    m_outstanding.push_back({request, now});
    const std::weak_ptr<TimerManager*> weak = m_self;
    jServerCommunicator->GetServerTime([weak, request](std::int64_t time) {
        const std::shared_ptr<TimerManager*> self = weak.lock();
        if (self == nullptr || *self == nullptr) {
            return;  // the clock is gone
        }
        (*self)->OnServerTimeAnswer(request, time);
    });
}

void TimerManager::OnServerTimeAnswer(std::uint64_t request, std::int64_t time) {
    const auto answered =
        std::find_if(m_outstanding.begin(), m_outstanding.end(),
                     [request](const OutstandingRequest& item) { return item.number == request; });
    if (answered == m_outstanding.end()) {
        return;  // older than an answer already taken: it would set the clock back to a stale time
    }
    // This answer, and every request sent before it, is settled.
    m_outstanding.erase(m_outstanding.begin(), answered + 1);
    OnServerTimeReceived(time);
}

void TimerManager::OnServerTimeReceived(std::int64_t time) {
    if (m_disposed) {
        return;
    }
    const auto serverTime = static_cast<double>(time);
    m_clientServerTimeDelta = m_currentTime - serverTime;
    if (std::abs(serverTime - m_currentTime) < static_cast<double>(jNetworkSettings->TimeSyncThreshold())) {
        m_unappliedDelta = m_clientServerTimeDelta;  // small drift: left alone until a pause
        return;
    }
    m_unappliedDelta = 0.0;  // the clock now holds the server's time
    SetServerTime(serverTime);
}

void TimerManager::OnApplicationPause(bool paused) {
    if (!m_isInitialized) {
        return;
    }
    if (paused) {
        m_pauseStartTime = jClockEnvironment->UtcNowSeconds();
        // Only a drift that no correction has taken up yet is taken out here: after a correction
        // the clock already holds the server's time, and the measured delta must not count twice.
        m_beforePauseTime = m_currentTime - m_unappliedDelta;
        m_unappliedDelta = 0.0;
        m_clientServerTimeDelta = 0.0;
        m_serverTimerDisposable.Dispose();
        return;
    }
    m_currentTime = std::trunc(m_beforePauseTime + (jClockEnvironment->UtcNowSeconds() - m_pauseStartTime));
    StartTickIfStopped();
    jServerTimeTickSignal->Dispatch(CurrentTime());
    OnServerTimeUpdate(0.0f);
}

void TimerManager::OnHideVantor(bool isGameShown) {
    jClockEnvironment->SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

std::shared_ptr<ServerTimerSchedule> TimerManager::Schedule() {
    if (m_schedule == nullptr) {
        m_schedule = std::make_shared<ServerTimerSchedule>(*jServerTimeTickSignal);
    }
    return m_schedule;
}

std::shared_ptr<TimeTimer> TimerManager::CreateTimer() {
    // Ended timers leave at every tick; between two, only a list that has doubled since it was last
    // pruned is pruned, so that the thousands of timers a city makes at load cost linear time.
    if (m_timers.size() >= m_pruneAt) {
        PruneEndedTimers();
    }
    auto timer = std::make_shared<TimeTimer>(Schedule(), *jFrameHooks);
    m_timers.push_back(timer);
    return timer;
}

void TimerManager::PruneEndedTimers() {
    std::erase_if(m_timers, [](const std::shared_ptr<TimeTimer>& timer) { return timer->HasEnded(); });
    m_pruneAt = std::max(kFirstPrune, m_timers.size() * 2);
}

std::shared_ptr<ITimer> TimerManager::StartRealTimer(float durationTime, TimerAction onFinishedAction,
                                                     TimerTickAction onTickAction, float tickDuration) {
    std::shared_ptr<TimeTimer> timer = CreateTimer();
    timer->StartRealTimer(durationTime, std::move(onFinishedAction), std::move(onTickAction), tickDuration);
    return timer;
}

std::shared_ptr<ITimer> TimerManager::StartServerTimerForDuration(float durationTime,
                                                                  TimerAction onFinishedAction,
                                                                  TimerTickAction onTickAction) {
    std::shared_ptr<TimeTimer> timer = CreateTimer();
    timer->StartServerTimer(durationTime, std::move(onFinishedAction), std::move(onTickAction),
                            CurrentTime());
    return timer;
}

std::shared_ptr<ITimer> TimerManager::StartServerTimerWithEndTime(std::int64_t endTimerUtc,
                                                                  TimerAction onFinished,
                                                                  TimerTickAction onTickCallback) {
    const auto duration = static_cast<float>(static_cast<double>(endTimerUtc) - m_currentTime);
    if (duration < 0.0f) {
        FD_LOG_ERROR(LoggingChannel::Core, "EndTimer UTC less than CurrentUtc.");
    }
    return StartServerTimerForDuration(duration, std::move(onFinished), std::move(onTickCallback));
}

void TimerManager::Dispose() {
    m_pauseListening = signals::ScopedConnection();
    // Disposing a timer may run code that starts another; work on a copy.
    const std::vector<std::shared_ptr<TimeTimer>> timers = m_timers;
    for (const std::shared_ptr<TimeTimer>& timer : timers) {
        timer->Dispose();
    }
    m_timers.clear();
    if (m_schedule != nullptr) {
        m_schedule->Clear();
    }
    m_outstanding.clear();
    m_serverTimerDisposable.Dispose();
    m_isInitialized = false;
    m_disposed = true;
}

}  // namespace fd
