/*
 * Fades a canvas group through the tweener and reports the end of the run; Play without a usable
 * fade, Stop and the tween's completion all end in Finish.
 */
#include "ui/framework/UIPanelEffects.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"

namespace fd {

PanelFadeEffect::~PanelFadeEffect() {
    // The tween's completion callback holds this effect, so it must not outlive it.
    m_tween.Kill(false);
}

void PanelFadeEffect::Play() {
    m_tween.Kill(false);
    m_playing = true;
    ui::CanvasGroup* group = GetGameObject().GetComponent<ui::CanvasGroup>();
    if (m_tweener == nullptr || group == nullptr || Duration <= 0.0) {
        Finish();
        return;
    }
    group->SetAlpha(StartAlpha());
    m_tween = tween::FadeTo(*m_tweener, *group, EndAlpha(), Duration);
    m_tween.OnComplete([this]() { Finish(); });
}

void PanelFadeEffect::Stop() {
    if (!m_playing) {
        return;
    }
    m_tween.Kill(false);
    Finish();
}

void PanelFadeEffect::Finish() {
    // Cleared before the dispatch, so a Stop called by a listener returns at once.
    m_playing = false;
    if (ui::CanvasGroup* group = GetGameObject().GetComponent<ui::CanvasGroup>()) {
        // A hidden panel waits in the cache at full alpha; its next show starts the fade again.
        group->SetAlpha(1.0f);
    }
    m_stopped.Dispatch(this);
}

}  // namespace fd
