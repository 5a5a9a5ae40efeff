#pragma once

#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "ui/framework/BaseSpecialEffect.h"

namespace fd::ui {
class CanvasGroup;
}

namespace fd {

// Fades a canvas group in after a delay, or out at once when played in reverse, on the tweener's
// frame time. Play sets the group's alpha to 0 and tweens it to 1 over Duration seconds starting
// after Delay seconds; PlayReverse tweens it from its current value to 0 over Duration seconds.
// The tween's end stops the effect; a new play replaces a running tween. Without a tweener or a
// target the effect ends inside its play. Copies keep the timing and the (remapped) target.
class DelayFadeAlphaEffect final
    : public engine::CloneableComponent<DelayFadeAlphaEffect, BaseSpecialEffect> {
public:
    DelayFadeAlphaEffect() = default;
    DelayFadeAlphaEffect(const DelayFadeAlphaEffect& other);
    DelayFadeAlphaEffect& operator=(const DelayFadeAlphaEffect&) = delete;
    ~DelayFadeAlphaEffect() override;

    double Duration = 1.0;
    double Delay = 0.0;
    void SetTarget(ui::CanvasGroup* target);
    ui::CanvasGroup* Target() const;
    void SetTweener(tween::Tweener* tweener) { m_tweener = tweener; }

    void Play() override;
    void PlayReverse() override;

protected:
    void OnCloned(const engine::CloneMap& clones) override;

private:
    // Starts the fade to `end`; false when it cannot run.
    bool StartFade(float end, double delay);

    engine::ObjectRef<ui::CanvasGroup> m_target;
    tween::Tweener* m_tweener = nullptr;
    tween::Tween m_tween;
};

}  // namespace fd
