#pragma once

#include "platform/engine/Component.h"
#include "ui/framework/ISpecialEffect.h"

namespace fd {

// The common course of an effect component: Play and PlayReverse mark it playing and raise
// EffectStarted; Stop ends a playing effect with EffectStopped, Cancel with EffectCanceled (both
// do nothing when it is not playing). With PlayOnStart it plays whenever it is switched on; with
// CancelOnDisable (the default) it is cancelled whenever it is switched off. Kinds override Play
// and PlayReverse, start their work and call the base. Copies keep the two flags.
class BaseSpecialEffect : public engine::Component, public ISpecialEffect {
public:
    BaseSpecialEffect() = default;
    BaseSpecialEffect(const BaseSpecialEffect& other)
        : engine::Component(other),
          ISpecialEffect(other),
          PlayOnStart(other.PlayOnStart),
          CancelOnDisable(other.CancelOnDisable) {}
    BaseSpecialEffect& operator=(const BaseSpecialEffect&) = delete;

    bool PlayOnStart = false;
    bool CancelOnDisable = true;

    EffectEndedSignal& EffectStarted() { return m_started; }
    EffectEndedSignal& EffectStopped() override { return m_stopped; }
    EffectEndedSignal& EffectCanceled() override { return m_canceled; }
    bool IsPlaying() const override { return m_isPlaying; }

    // Prepares the effect without playing it; empty here.
    virtual void Initialize() {}
    void Play() override;
    virtual void PlayReverse();
    void Stop() override;
    virtual void Cancel();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EffectEndedSignal m_started;
    EffectEndedSignal m_stopped;
    EffectEndedSignal m_canceled;
    bool m_isPlaying = false;
};

}  // namespace fd
