#pragma once

#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"
#include "ui/framework/ISpecialEffect.h"

namespace fd::tween {
class Tweener;
}

namespace fd {

// A panel's show or hide effect: a fade of the canvas group on the panel's object over
// `Duration` seconds of the tweener's frame time (scaled with Scale from ScaleFrom for a show).
// Without a tweener, a canvas group or a positive duration the effect ends inside Play. Cloning
// keeps the duration and scale only.
class PanelFadeEffect : public engine::Component, public ISpecialEffect {
public:
    PanelFadeEffect() = default;
    PanelFadeEffect(const PanelFadeEffect& other) : engine::Component(other), Duration(other.Duration) {}
    PanelFadeEffect& operator=(const PanelFadeEffect&) = delete;
    ~PanelFadeEffect() override;

    double Duration = 0.25;

    // The panel hands its tweener to its effects.
    void SetTweener(tween::Tweener* tweener) { m_tweener = tweener; }

    void Play() override;
    bool IsPlaying() const override { return m_playing; }
    void Stop() override;
    EffectEndedSignal& EffectStopped() override { return m_stopped; }
    EffectEndedSignal& EffectCanceled() override { return m_canceled; }

protected:
    virtual float StartAlpha() const = 0;
    virtual float EndAlpha() const = 0;

private:
    void Finish();

    tween::Tweener* m_tweener = nullptr;
    tween::Tween m_tween;
    EffectEndedSignal m_stopped;
    EffectEndedSignal m_canceled;
    bool m_playing = false;
};

// Fades the panel in from transparent.
class UIPanelShowEffect final : public engine::CloneableComponent<UIPanelShowEffect, PanelFadeEffect> {
protected:
    float StartAlpha() const override { return 0.0f; }
    float EndAlpha() const override { return 1.0f; }
};

// Fades the panel out; the alpha is back at 1 once it has ended, ready for the next show.
class UIPanelHideEffect final : public engine::CloneableComponent<UIPanelHideEffect, PanelFadeEffect> {
protected:
    float StartAlpha() const override { return 1.0f; }
    float EndAlpha() const override { return 0.0f; }
};

}  // namespace fd
