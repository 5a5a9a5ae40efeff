/*
 * Drives a canvas group's alpha with one tween and ties that tween's completion to the base
 * class's Stop, which then handles sub-effects and signals. Both play methods first try to start
 * the fade and then run the base play.
 */
#include "ui/framework/DelayFadeAlphaEffect.h"

#include "platform/engine/CloneMap.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"

namespace fd {

DelayFadeAlphaEffect::DelayFadeAlphaEffect(const DelayFadeAlphaEffect& other)
    : engine::CloneableComponent<DelayFadeAlphaEffect, BaseSpecialEffect>(other),
      Duration(other.Duration),
      Delay(other.Delay),
      m_target(other.m_target),
      m_tweener(other.m_tweener) {}

DelayFadeAlphaEffect::~DelayFadeAlphaEffect() {
    // The completion callback captures `this`, so the tween must not outlive the effect.
    m_tween.Kill(false);
}

void DelayFadeAlphaEffect::SetTarget(ui::CanvasGroup* target) {
    m_target = engine::ObjectRef<ui::CanvasGroup>(target);
}

ui::CanvasGroup* DelayFadeAlphaEffect::Target() const {
    return m_target.Get();
}

void DelayFadeAlphaEffect::OnCloned(const engine::CloneMap& clones) {
    BaseSpecialEffect::OnCloned(clones);
    m_target = clones.Remap(m_target);
}

bool DelayFadeAlphaEffect::StartFade(float end, double delay) {
    // Comes before the checks, so a play that cannot run still ends the previous fade.
    m_tween.Kill(false);
    ui::CanvasGroup* group = m_target.Get();
    if (m_tweener == nullptr || group == nullptr) {
        return false;
    }
    m_tween = tween::FadeTo(*m_tweener, *group, end, Duration);
    m_tween.SetDelay(delay);
    m_tween.OnComplete([this]() { Stop(); });
    return true;
}

void DelayFadeAlphaEffect::Play() {
    if (ui::CanvasGroup* group = m_target.Get()) {
        group->SetAlpha(0.0f);
    }
    const bool started = StartFade(1.0f, Delay);
    BaseSpecialEffect::Play();
    // Has to follow the base Play: Stop does nothing on an idle effect, and whoever waits for this
    // play would hear no end.
    if (!started) {
        Stop();
    }
}

void DelayFadeAlphaEffect::PlayReverse() {
    const bool started = StartFade(0.0f, 0.0);
    BaseSpecialEffect::PlayReverse();
    if (!started) {
        Stop();
    }
}

}  // namespace fd
