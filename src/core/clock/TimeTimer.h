#pragma once

#include <cstdint>
#include <memory>

#include "core/clock/ITimer.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace ioc {
class Injector;
}

class ITimerManager;
class ServerTimeTickSignal;
class ServerTimerSchedule;

// The clock's timer. A server-time timer counts whole server seconds from ServerTimeTickSignal
// (so it jumps forward after a pause) on its clock's schedule: its seconds passed are those of the
// last tick, read when asked, and it is called only at the tick that ends it, or at every tick
// while someone listens to its ticks. A real-time timer counts its own interval of unscaled frame
// time. Made by TimerManager, which keeps it alive until it ends; the holder of the returned
// pointer may keep it longer. The signal and the frame hooks must outlive the timer.
// One asked of the container (ITimer, a new one per request) is its requester's alone: it counts
// server seconds on the clock's schedule, or on one of its own when the clock is not TimerManager.
class TimeTimer final : public ITimer, public std::enable_shared_from_this<TimeTimer> {
public:
    TimeTimer() = default;
    TimeTimer(std::shared_ptr<ServerTimerSchedule> schedule, engine::IFrameHooks& frameHooks);
    ~TimeTimer() override;

    void Inject(ioc::Injector& in);
    void PostConstruct();
    ITimerManager* jTimerManager = nullptr;                 // not owned
    engine::IFrameHooks* jFrameHooks = nullptr;             // not owned
    ServerTimeTickSignal* jServerTimeTickSignal = nullptr;  // not owned

    signals::Signal<>& OnFinishedAction() override { return m_onFinished; }
    signals::Signal<>& OnCancelTimerAction() override { return m_onCancel; }
    // A running server-time timer is called at every tick from now on.
    signals::Signal<float>& OnTickAction() override;

    float TimeoutDuration() const override { return m_timeoutDuration; }
    float TimeLeft() const override { return m_timeoutDuration - TimePassed(); }
    bool IsFinished() const override { return m_isFinished; }

    void StartRealTimer(float durationTime, TimerAction onFinishedAction, TimerTickAction onTickAction,
                        float tickDuration) override;
    // Counts server seconds from `startUtc` (the clock's current time) until `durationTime`.
    void StartServerTimer(float durationTime, TimerAction onFinishedAction, TimerTickAction onTickAction,
                          std::int64_t startUtc);
    void CancelTimer(bool complete) override;
    void SetTimeLeft(float value) override;
    void Dispose() override;

    // True once the timer has finished, been cancelled or been disposed: nothing of it runs any
    // more, so its maker may let go of it.
    bool HasEnded() const { return m_isFinished || m_disposed; }

    // For the schedule: whether the server-time start numbered `start` still runs, in the ticking
    // list or on the heap of due times as `ticking` says; and the call of a tick of server time.
    bool Runs(std::uint64_t start, bool ticking) const {
        return m_serverRunning && m_start == start && m_ticking == ticking;
    }
    void OnServerTick(std::int64_t serverTime);

private:
    void AddCallbacks(TimerAction onFinishedAction, TimerTickAction onTickAction);
    void OnRealTick(std::int64_t firing, float tickDuration);
    // The seconds passed: of a running server-time timer, those of the last tick since its start.
    float TimePassed() const;

    std::shared_ptr<ServerTimerSchedule> m_schedule;
    engine::IFrameHooks* m_frameHooks = nullptr;
    signals::Signal<> m_onFinished;
    signals::Signal<> m_onCancel;
    signals::Signal<float> m_onTick;
    float m_timeoutDuration = 0.0f;
    float m_timeoutTickDuration = 0.0f;
    float m_timePassed = 0.0f;
    std::int64_t m_startUtc = -1;
    std::uint64_t m_start = 0;      // the schedule's number of the server-time start
    std::uint64_t m_startTick = 0;  // the schedule's tick count at that start
    bool m_serverRunning = false;
    bool m_ticking = false;
    bool m_isFinished = false;
    bool m_disposed = false;
    rx::Disposable m_timerDisposable;
};

}  // namespace fd
