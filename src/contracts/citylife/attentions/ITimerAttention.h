#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

class ITimer;

// A map object that shows a countdown over itself for a timer of its own (a reward box's open
// timer, a collectable's reward timer): the timer button over it reads the timer and hands its
// press back. Main thread only.
class ITimerAttention {
public:
    ITimerAttention() = default;
    ITimerAttention(const ITimerAttention&) = delete;
    ITimerAttention& operator=(const ITimerAttention&) = delete;
    virtual ~ITimerAttention() = default;

    // Raised whenever RewardTimer starts, ends or is taken up again after a load.
    virtual signals::Signal<>& OnTimerChanged() = 0;
    // Nothing raises it so far.
    virtual signals::Signal<>& OnTimerClicked() = 0;
    // Whether the object's timer may be shown at all.
    virtual bool IsTimerEnabled() const = 0;
    // The object's timer; null before it was started.
    virtual std::shared_ptr<ITimer> RewardTimer() const = 0;
    // The press of the timer button: the object's skip offer.
    virtual void OnTimerButtonClicked() = 0;
};

}  // namespace fd
