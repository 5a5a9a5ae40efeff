/*
 * Fires an animator trigger and times the effect by summing frame time, without asking the
 * animator when it ends. Both directions set the same trigger.
 */
#include "ui/framework/MecanimEffect.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace fd {

void MecanimEffect::Play() {
    BaseSpecialEffect::Play();
    Begin(false);
}

void MecanimEffect::PlayReverse() {
    BaseSpecialEffect::PlayReverse();
    Begin(true);
}

void MecanimEffect::Begin(bool reversed) {
    m_reversed = reversed;
    m_elapsed = 0.0;
    if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) {
        animator->SetTrigger(Trigger);
    }
    if (Duration <= 0.0) {
        Stop();
    }
}

void MecanimEffect::Update() {
    if (!IsPlaying()) {
        return;
    }
    const engine::Engine* engine = GetEngine();
    m_elapsed += engine != nullptr ? engine->Time().deltaTime : 0.0f;
    // Five frames of 0.05 may sum to just under 0.25; the tolerance stops the effect there, not a
    // frame later.
    if (m_elapsed + engine::kFrameTimeTolerance >= Duration) {
        Stop();
    }
}

}  // namespace fd
