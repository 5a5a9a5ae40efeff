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

class ServerTimeTickSignal;

// The clock's timer. A server-time timer counts whole server seconds from ServerTimeTickSignal
// (so it jumps forward after a pause); a real-time timer counts its own interval of unscaled frame
// time. Made by TimerManager, which keeps it alive until it ends; the holder of the returned
// pointer may keep it longer. The signal and the frame hooks must outlive the timer.
class TimeTimer final : public ITimer, public std::enable_shared_from_this<TimeTimer> {
public:
    TimeTimer(ServerTimeTickSignal& serverTimeTickSignal, engine::IFrameHooks& frameHooks);
    ~TimeTimer() override;

    signals::Signal<>& OnFinishedAction() override { return m_onFinished; }
    signals::Signal<>& OnCancelTimerAction() override { return m_onCancel; }
    signals::Signal<float>& OnTickAction() override { return m_onTick; }

    float TimeoutDuration() const override { return m_timeoutDuration; }
    float TimeLeft() const override { return m_timeoutDuration - m_timePassed; }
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

private:
    void AddCallbacks(TimerAction onFinishedAction, TimerTickAction onTickAction);
    void OnServerTick(std::int64_t serverTime);
    void OnRealTick(std::int64_t firing, float tickDuration);

    ServerTimeTickSignal& m_serverTimeTickSignal;
    engine::IFrameHooks& m_frameHooks;
    signals::Signal<> m_onFinished;
    signals::Signal<> m_onCancel;
    signals::Signal<float> m_onTick;
    float m_timeoutDuration = 0.0f;
    float m_timeoutTickDuration = 0.0f;
    float m_timePassed = 0.0f;
    std::int64_t m_startUtc = -1;
    bool m_isFinished = false;
    bool m_disposed = false;
    signals::ScopedConnection m_tickListening;
    rx::Disposable m_timerDisposable;
};

}  // namespace fd
