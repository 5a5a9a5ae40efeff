#pragma once

#include <vector>

#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"

namespace fd {

class ISpecialEffect;
class BaseSpecialEffect;

// Raised with the effect when it starts, when it has run to its end, or when it was cancelled.
class EffectEndedSignal : public signals::Signal<ISpecialEffect*> {};

// Only Loop acts, in the kinds that say so; the others are carried for the editor's data.
enum class SpecialEffectMode { Once = 0, OnceReverse = 1, Loop = 2, Repeat = 3, WithReverse = 4 };
// WithParent: the sub-effects run beside their parent, which ends with the last of them.
// AfterParent: they run once the parent's own part has ended; the parent ends with the last of them.
enum class SubEffectsPlayMode { WithParent = 0, AfterParent = 1 };
// Which axes a scale effect animates (the others keep the scale they had at play).
enum class ScaleMode { Both = 0, Horizontal = 1, Vertical = 2 };

// The sub-effects of an effect, in play order; an entry may be empty or refer to a destroyed effect.
using SubEffectList = std::vector<engine::ObjectRef<BaseSpecialEffect>>;

// Something that animates on screen and reports its course. Callers subscribe to EffectStopped and
// EffectCanceled before they call Play; an effect that ends inside Play raises its signal inside
// Play. Every play ends with exactly one of the two signals.
class ISpecialEffect {
public:
    ISpecialEffect() = default;
    ISpecialEffect(const ISpecialEffect&) = default;
    ISpecialEffect& operator=(const ISpecialEffect&) = default;
    virtual ~ISpecialEffect() = default;

    virtual EffectEndedSignal& EffectStarted() = 0;
    virtual EffectEndedSignal& EffectStopped() = 0;
    virtual EffectEndedSignal& EffectCanceled() = 0;
    virtual SpecialEffectMode EffectMode() const = 0;
    virtual void SetEffectMode(SpecialEffectMode mode) = 0;
    virtual bool IsPlaying() const = 0;
    virtual float TimeoutStart() const = 0;
    virtual void SetTimeoutStart(float seconds) = 0;
    virtual SubEffectList& SubEffects() = 0;

    // Prepares the effect without playing it.
    virtual void Initialize() = 0;
    virtual void Play() = 0;
    virtual void PlayReverse() = 0;
    // Ends the effect as if it had run to its end.
    virtual void Stop() = 0;
    // Ends the effect early.
    virtual void Cancel() = 0;
};

}  // namespace fd
