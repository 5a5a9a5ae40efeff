#pragma once

#include "platform/signals/Signal.h"

namespace fd {

class ISpecialEffect;

// Raised with the effect when it has run to its end, or when it was cancelled.
class EffectEndedSignal : public signals::Signal<ISpecialEffect*> {};

// A show or hide effect of a panel. Callers subscribe to EffectStopped and EffectCanceled before
// they call Play; an effect that ends inside Play raises its signal inside Play.
class ISpecialEffect {
public:
    ISpecialEffect() = default;
    ISpecialEffect(const ISpecialEffect&) = default;
    ISpecialEffect& operator=(const ISpecialEffect&) = default;
    virtual ~ISpecialEffect() = default;

    virtual void Play() = 0;
    virtual bool IsPlaying() const = 0;
    // Ends the effect at once as if it had run to its end.
    virtual void Stop() = 0;
    virtual EffectEndedSignal& EffectStopped() = 0;
    virtual EffectEndedSignal& EffectCanceled() = 0;
};

}  // namespace fd
