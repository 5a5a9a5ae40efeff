/*
 * Runs one countdown in either of two ways: the schedule calls a server timer, a frame interval of
 * its own calls a real-time one. Both paths store the seconds passed and, at the end, raise
 * finished before cancel. Starting either kind needs the timer to be owned by a shared_ptr.
 */
#include "core/clock/TimeTimer.h"

#include <utility>

#include "core/clock/ServerTimeTickSignal.h"
#include "core/clock/ServerTimerSchedule.h"
#include "core/clock/TimerManager.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"

namespace fd {

TimeTimer::TimeTimer(std::shared_ptr<ServerTimerSchedule> schedule, engine::IFrameHooks& frameHooks)
    : m_schedule(std::move(schedule)), m_frameHooks(&frameHooks) {}

void TimeTimer::Inject(ioc::Injector& in) {
    in(jTimerManager)(jFrameHooks)(jServerTimeTickSignal);
}

void TimeTimer::PostConstruct() {
    m_frameHooks = jFrameHooks;
    // Timers of a TimerManager share its schedule, which calls them in start order across all of
    // them; with any other clock the timer gets a schedule of its own.
    if (auto* clock = dynamic_cast<TimerManager*>(jTimerManager)) {
        m_schedule = clock->Schedule();
    } else {
        m_schedule = std::make_shared<ServerTimerSchedule>(*jServerTimeTickSignal);
    }
}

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

signals::Signal<float>& TimeTimer::OnTickAction() {
    // Asking for the signal is enough to put a running server timer on the ticking list, since a
    // listener may follow.
    if (m_serverRunning && !m_ticking) {
        m_ticking = true;
        m_schedule->StartTicking(shared_from_this(), m_start);
    }
    return m_onTick;
}

float TimeTimer::TimePassed() const {
    // The counts differ once a tick has arrived since the start. Until then TickedTime may predate
    // the start: a last tick of 999 and a start of 1000 would read -1.
    if (m_serverRunning && m_schedule->TickCount() != m_startTick) {
        return static_cast<float>(m_schedule->TickedTime() - m_startUtc);
    }
    return m_timePassed;
}

void TimeTimer::StartRealTimer(float durationTime, TimerAction onFinishedAction, TimerTickAction onTickAction,
                               float tickDuration) {
    m_serverRunning = false;
    m_timeoutDuration = durationTime;
    m_timeoutTickDuration = tickDuration;
    m_disposed = false;
    AddCallbacks(std::move(onFinishedAction), std::move(onTickAction));
    m_timerDisposable.Dispose();
    // A shared pointer here would let the interval keep alive the timer that owns it, so the
    // destructor could not stop it.
    const std::weak_ptr<TimeTimer> weak = weak_from_this();
    m_timerDisposable = rx::Interval(*m_frameHooks, tickDuration, rx::TimeKind::Unscaled)
                            .Subscribe([weak, tickDuration](const std::int64_t& firing) {
                                if (const std::shared_ptr<TimeTimer> self = weak.lock()) {
                                    self->OnRealTick(firing, tickDuration);
                                }
                            });
}

void TimeTimer::StartServerTimer(float durationTime, TimerAction onFinishedAction,
                                 TimerTickAction onTickAction, std::int64_t startUtc) {
    // Must come before m_startUtc changes: a timer started at 1000 and restarted after the tick at
    // 1007 goes on reading 7.
    m_timePassed = TimePassed();  // until the first tick of this start
    m_timeoutDuration = durationTime;
    m_startUtc = startUtc;
    m_disposed = false;
    AddCallbacks(std::move(onFinishedAction), std::move(onTickAction));
    m_ticking = m_onTick.ListenerCount() > 0;
    m_serverRunning = true;
    m_startTick = m_schedule->TickCount();
    m_start = m_schedule->Start(shared_from_this(), startUtc, durationTime, m_ticking);
}

void TimeTimer::OnServerTick(std::int64_t serverTime) {
    // The schedule holds the timer while it is called.
    m_timePassed = static_cast<float>(serverTime - m_startUtc);
    if (m_timePassed < m_timeoutDuration) {
        m_onTick.Dispatch(m_timePassed);
        return;
    }
    m_isFinished = true;
    // Cleared before the callbacks, so one that restarts the timer leaves it running.
    m_serverRunning = false;
    m_onFinished.Dispatch();
    m_onCancel.Dispatch();
}

void TimeTimer::OnRealTick(std::int64_t firing, float tickDuration) {
    const std::shared_ptr<TimeTimer> keepAlive = shared_from_this();
    // Firings count from 0: with a duration of 5 and ticks of 2 seconds, firings 0, 1 and 2 give
    // 2, 4 and 6, and the third ends the timer.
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
    // A callback may release the last owner; this hold keeps the timer alive through Dispose.
    const std::shared_ptr<TimeTimer> keepAlive = shared_from_this();
    // A cancelled server timer stops counting at the seconds of the last tick.
    m_timePassed = TimePassed();
    m_serverRunning = false;
    m_isFinished = true;
    if (complete) {
        m_onFinished.Dispatch();
    }
    m_onCancel.Dispatch();
    Dispose();
}

void TimeTimer::SetTimeLeft(float value) {
    if (!m_isFinished) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Can only change time left for timers that finished");
        return;
    }
    // With a duration of 10, a value of 3 stores 7 seconds passed; after Dispose the duration is
    // 0, so it stores -3 and still reads 3 left.
    m_timePassed = m_timeoutDuration - value;
}

void TimeTimer::Dispose() {
    m_serverRunning = false;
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
