#pragma once

#include <functional>

#include "platform/signals/Signal.h"

namespace fd {

using TimerAction = std::function<void()>;
using TimerTickAction = std::function<void(float secondsPassed)>;

// One countdown of the game clock. Timers are made by ITimerManager only. A timer is running from
// its start until it finishes, is cancelled or is disposed; IsFinished turns true on finishing and
// on cancelling. Main thread only.
class ITimer {
public:
    ITimer() = default;
    ITimer(const ITimer&) = delete;
    ITimer& operator=(const ITimer&) = delete;
    virtual ~ITimer() = default;

    // Raised once when the timer reaches its duration (or is cancelled with completion).
    virtual signals::Signal<>& OnFinishedAction() = 0;
    // Raised once when the timer ends in any way, after OnFinishedAction.
    virtual signals::Signal<>& OnCancelTimerAction() = 0;
    // Raised with the seconds passed at each tick that does not end a server-time timer.
    virtual signals::Signal<float>& OnTickAction() = 0;

    virtual float TimeoutDuration() const = 0;
    // TimeoutDuration minus the seconds passed.
    virtual float TimeLeft() const = 0;
    virtual bool IsFinished() const = 0;

    // (Re)starts the timer as a real-time countdown ticking every `tickDuration` seconds; the
    // callbacks are added to those already registered (an empty one adds nothing).
    virtual void StartRealTimer(float durationTime, TimerAction onFinishedAction,
                                TimerTickAction onTickAction, float tickDuration) = 0;
    // Ends the timer: finished callbacks first when `complete`, then the cancel callbacks, then
    // Dispose.
    virtual void CancelTimer(bool complete) = 0;
    // For a finished timer only: sets the seconds left to `value` (a running one logs an error).
    virtual void SetTimeLeft(float value) = 0;

    // Zeroes the durations, drops every callback and stops the real-time interval.
    virtual void Dispose() = 0;
};

}  // namespace fd
