#include "core/clock/TimeTimer.h"

#include <utility>

#include "core/clock/ServerTimeTickSignal.h"
#include "core/logging/Logging.h"
#include "platform/rx/FrameScheduler.h"

namespace fd {

TimeTimer::TimeTimer(ServerTimeTickSignal& serverTimeTickSignal, engine::IFrameHooks& frameHooks)
    : m_serverTimeTickSignal(serverTimeTickSignal), m_frameHooks(frameHooks) {}

TimeTimer::~TimeTimer() {
    m_timerDisposable.Dispose();
}

void TimeTimer::AddCallbacks(TimerAction onFinishedAction, TimerTickAction onTickAction) {
    if (onFinishedAction) {
        m_onFinished.AddListener(std::move(onFinishedAction)).Forget();
    }
    if (onTickAction) {
        m_onTick.AddListener(std::move(onTickAction)).Forget();
    }
}

void TimeTimer::StartRealTimer(float durationTime, TimerAction onFinishedAction, TimerTickAction onTickAction,
                               float tickDuration) {
    m_timeoutDuration = durationTime;
    m_timeoutTickDuration = tickDuration;
    m_disposed = false;
    AddCallbacks(std::move(onFinishedAction), std::move(onTickAction));
    m_timerDisposable.Dispose();
    const std::weak_ptr<TimeTimer> weak = weak_from_this();
    m_timerDisposable = rx::Interval(m_frameHooks, tickDuration, rx::TimeKind::Unscaled)
                            .Subscribe([weak, tickDuration](const std::int64_t& firing) {
                                if (const std::shared_ptr<TimeTimer> self = weak.lock()) {
                                    self->OnRealTick(firing, tickDuration);
                                }
                            });
}

void TimeTimer::StartServerTimer(float durationTime, TimerAction onFinishedAction,
                                 TimerTickAction onTickAction, std::int64_t startUtc) {
    m_timeoutDuration = durationTime;
    m_startUtc = startUtc;
    m_disposed = false;
    AddCallbacks(std::move(onFinishedAction), std::move(onTickAction));
    m_tickListening =
        m_serverTimeTickSignal.AddListener([this](const std::int64_t& time) { OnServerTick(time); });
}

void TimeTimer::OnServerTick(std::int64_t serverTime) {
    m_timePassed = static_cast<float>(serverTime - m_startUtc);
    if (m_timePassed < m_timeoutDuration) {
        // Every running timer ticks each second, so this path takes no reference: nothing of the
        // timer is touched after the dispatch, which itself survives a listener that drops the
        // last owner (and with it the signal).
        m_onTick.Dispatch(m_timePassed);
        return;
    }
    const std::shared_ptr<TimeTimer> keepAlive = shared_from_this();
    m_isFinished = true;
    m_tickListening = signals::ScopedConnection();
    m_onFinished.Dispatch();
    m_onCancel.Dispatch();
}

void TimeTimer::OnRealTick(std::int64_t firing, float tickDuration) {
    const std::shared_ptr<TimeTimer> keepAlive = shared_from_this();
    m_timePassed = tickDuration * static_cast<float>(firing + 1);
    if (m_timePassed >= m_timeoutDuration) {
        m_isFinished = true;
        m_onFinished.Dispatch();
        m_onCancel.Dispatch();
        m_timerDisposable.Dispose();
    }
    m_onTick.Dispatch(m_timePassed);
}

void TimeTimer::CancelTimer(bool complete) {
    const std::shared_ptr<TimeTimer> keepAlive = shared_from_this();
    m_isFinished = true;
    if (complete) {
        m_onFinished.Dispatch();
    }
    m_onCancel.Dispatch();
    // A cancelled server timer stops counting; held here rather than as a listener of the cancel,
    // which would give every timer of the city a listener table of its own.
    m_tickListening = signals::ScopedConnection();
    Dispose();
}

void TimeTimer::SetTimeLeft(float value) {
    if (!m_isFinished) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Can only change time left for timers that finished");
        return;
    }
    m_timePassed = m_timeoutDuration - value;
}

void TimeTimer::Dispose() {
    m_timeoutDuration = 0.0f;
    m_timeoutTickDuration = 0.0f;
    m_timePassed = 0.0f;
    m_startUtc = 0;
    m_onFinished.RemoveAllListeners();
    m_onCancel.RemoveAllListeners();
    m_onTick.RemoveAllListeners();
    m_timerDisposable.Dispose();
    m_disposed = true;
}

}  // namespace fd
