#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "ui/framework/ISpecialEffect.h"

namespace fd::tween {
class Tweener;
}

namespace fd {

// The common course of an effect component and its sub-effects.
//
// Play and PlayReverse mark it playing and raise EffectStarted (on every call). With sub-effects
// in WithParent mode the parent listens to them and plays (or plays backwards) each present one;
// it ends with the last of them, stopping or cancelling the rest. In AfterParent mode the parent
// prepares them (Initialize) at play and plays them when its own part ends (its Stop); it stays
// playing until the last of them has ended, then raises EffectStopped once (at once when none is
// present). Stop ends a playing effect with EffectStopped, Cancel with EffectCanceled (raised before
// the sub-effects are cancelled); both do nothing when it is idle, so each play ends once. Empty
// entries of the list are skipped (logged once). An effect destroyed while it plays ends with
// EffectCanceled; its parent counts it as ended.
//
// With PlayOnStart it plays whenever it is switched on; with CancelOnDisable (the default) it is
// cancelled whenever it is switched off. Kinds override what they need and call the base. Copies
// keep the editor fields and the sub-effect list (remapped into a cloned tree). Main thread only.
class BaseSpecialEffect : public engine::Component, public ISpecialEffect {
public:
    BaseSpecialEffect() = default;
    BaseSpecialEffect(const BaseSpecialEffect& other);
    BaseSpecialEffect& operator=(const BaseSpecialEffect&) = delete;
    ~BaseSpecialEffect() override;

    bool PlayOnStart = false;
    bool CancelOnDisable = true;
    SubEffectsPlayMode SubEffectsMode = SubEffectsPlayMode::WithParent;

    EffectEndedSignal& EffectStarted() override { return m_started; }
    EffectEndedSignal& EffectStopped() override { return m_stopped; }
    EffectEndedSignal& EffectCanceled() override { return m_canceled; }
    SpecialEffectMode EffectMode() const override { return m_effectMode; }
    void SetEffectMode(SpecialEffectMode mode) override { m_effectMode = mode; }
    bool IsPlaying() const override { return m_isPlaying; }
    float TimeoutStart() const override { return m_timeoutStart; }
    void SetTimeoutStart(float seconds) override { m_timeoutStart = seconds; }
    SubEffectList& SubEffects() override { return m_subEffects; }
    void AddSubEffect(BaseSpecialEffect& effect) { m_subEffects.emplace_back(&effect); }

    void Initialize() override {}
    void Play() override;
    void PlayReverse() override;
    void Stop() override;
    void Cancel() override;

    // The panel hands its tweener to its effects; the base passes it on to the sub-effects.
    virtual void ProvideTweener(tween::Tweener* tweener);

protected:
    virtual void SubEffectsStarted(ISpecialEffect* effect);
    virtual void SubEffectsStopped(ISpecialEffect* effect);
    virtual void SubEffectsCanceled(ISpecialEffect* effect);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& clones) override;

    // AfterParent: the own part has ended and the effect waits for its sub-effects.
    bool AwaitingSubEffects() const { return m_awaitingSubEffects; }
    // True when the list holds at least one effect that still exists.
    bool HasSubEffects() const;
    // Writes `message` to the engine log as a warning naming this object, once per effect.
    void WarnOnce(std::string_view message);

private:
    // Listens to every present sub-effect and plays each (backwards with `reverse`); ends this
    // effect when all of them ended inside their play.
    void StartSubEffects(bool reverse);
    void Subscribe();
    void Unsubscribe() { m_subConnections.DisconnectAll(); }
    bool AnySubEffectPlaying() const;
    void Finish();

    EffectEndedSignal m_started;
    EffectEndedSignal m_stopped;
    EffectEndedSignal m_canceled;
    SubEffectList m_subEffects;
    signals::ConnectionGroup m_subConnections;
    SpecialEffectMode m_effectMode = SpecialEffectMode::Once;
    float m_timeoutStart = 0.0f;
    bool m_isPlaying = false;
    // AfterParent: the own part has ended and the sub-effects run.
    bool m_awaitingSubEffects = false;
    // Sub-effects are being started: their ends inside their play are counted afterwards.
    bool m_startingSubEffects = false;
    bool m_warned = false;
};

}  // namespace fd
