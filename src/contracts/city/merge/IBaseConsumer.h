#pragma once

#include <functional>
#include <optional>

#include "contracts/city/map/TimerType.h"
#include "platform/signals/Signal.h"
#include "vocabulary/Price.h"

namespace fd {

// The server timer a consumer runs and the key it is kept under; kind Non when it runs none.
struct ConsumerTimerKey {
    TimerType Type = TimerType::Non;
    int MapId = -1;
};

// An object that takes drops and then opens through a timer: its price to start the timer, the
// timer's states and the worker checks. The shared operations (the finished listener, the skip)
// have one body for every consumer, in city/mapobjects/consumers/ConsumerOperations.h, which the
// consumer kinds' overrides call.
class IBaseConsumer {
public:
    IBaseConsumer() = default;
    IBaseConsumer(const IBaseConsumer&) = delete;
    IBaseConsumer& operator=(const IBaseConsumer&) = delete;
    virtual ~IBaseConsumer() = default;

    // Opens the consumer once its timer has run.
    virtual void Unlock() = 0;
    // What starting the timer costs; none when it is free.
    virtual std::optional<Price> StartTimerPrice() const = 0;
    // Raised when the timer starts, ends, or the consumer opens; null when the consumer raises none.
    virtual signals::Signal<>* OnTimerStarted() = 0;
    virtual signals::Signal<>* OnTimerEnded() = 0;
    virtual signals::Signal<>* OnUnlocked() = 0;
    // The timer has run out and the consumer waits to be opened.
    virtual bool ReadyToPickUp() const = 0;
    // The timer runs.
    virtual bool IsConstructionInProgress() const = 0;
    virtual void StartTimer() = 0;
    // True when no workers are needed or the player can pay for them.
    virtual bool IsNeedAndCanDecreaseWorkers() = 0;
    virtual bool IsNeedWorkers() const = 0;

    // The kind and key of its timer. The default (none) serves consumers without a server timer.
    virtual ConsumerTimerKey TimerKey() const { return {}; }
    // Listens, once, for the end of its running timer and then raises OnTimerEnded (the listener
    // removes itself first). Nothing without a running timer. The default listens to nothing.
    virtual void AddConsumerFinishedListener() {}
    // Skips the running timer: nothing while the skip-timer popup is open; a skip that costs
    // nothing ends the timer at once (the timer service's skip, OnTimerEnded, then `onSkipped`,
    // which may be empty); otherwise the skip-timer popup asks first. A consumer whose timer cannot
    // be skipped keeps this default, which skips nothing.
    virtual void SkipTimer(std::function<void()> /*onSkipped*/) {}

    // The start price exists and names a price kind.
    bool HasPrice() const {
        const std::optional<Price>& price = StartTimerPrice();
        return price.has_value() && price->PriceType != PriceType::None;
    }
};

}  // namespace fd
