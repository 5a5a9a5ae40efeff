#pragma once

#include <functional>
#include <optional>

#include "platform/signals/Signal.h"

namespace fd {

class Price;

// An object that takes drops and then opens through a timer: its price to start the timer, the
// timer's states and the worker checks. Declared as far as the code built so far uses it.
class IBaseConsumer {
public:
    IBaseConsumer() = default;
    IBaseConsumer(const IBaseConsumer&) = delete;
    IBaseConsumer& operator=(const IBaseConsumer&) = delete;
    virtual ~IBaseConsumer() = default;

    // Opens the consumer once its timer has run.
    virtual void Unlock() = 0;
    // What starting the timer costs; none when it is free.
    virtual const std::optional<Price>& StartTimerPrice() const = 0;
    // Raised when the timer starts, ends, or the consumer opens; null when the consumer raises none.
    virtual signals::Signal<>* OnTimerStarted() = 0;
    virtual signals::Signal<>* OnTimerEnded() = 0;
    virtual signals::Signal<>* OnUnlocked() = 0;
    // The timer has run out and the consumer waits to be opened.
    virtual bool ReadyToPickUp() const = 0;
    // The timer runs.
    virtual bool IsConstructionInProgress() const = 0;
    virtual void StartTimer() = 0;
    // Skips the running timer: nothing while the skip-timer popup is open; a skip that costs
    // nothing ends the timer at once (OnTimerEnded, then `onSkipped`, which may be empty);
    // otherwise the skip-timer popup asks first. A consumer whose timer cannot be skipped keeps
    // this default, which skips nothing.
    virtual void SkipTimer(std::function<void()> /*onSkipped*/) {}
    // True when no workers are needed or the player can pay for them.
    virtual bool IsNeedAndCanDecreaseWorkers() = 0;
    virtual bool IsNeedWorkers() const = 0;
};

}  // namespace fd
