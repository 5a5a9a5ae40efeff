/*
 * Ties the gears' animator to the life of the pooled particle effect: Play enables it, while Stop
 * and OnPush both halt it through StopGears before the base class does its part.
 */
#include "ui/hud/worldspace/WorkInProgressEffect.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"

namespace fd {

engine::Animator* WorkInProgressEffect::GearsAnimator() {
    if (!m_lookedUp) {
        // Set before the lookup, so an object without an animator is not searched again.
        m_lookedUp = true;
        m_animator = GetGameObject().GetComponent<engine::Animator>();
    }
    return m_animator.Get();
}

void WorkInProgressEffect::Play() {
    ParticleSpecialEffect::Play();
    if (engine::Animator* animator = GearsAnimator()) {
        // Enabled first, because StopGears leaves the animator switched off.
        animator->SetEnabled(true);
        animator->Play(kGearsState);
    }
    GetGameObject().SetActive(true);
}

void WorkInProgressEffect::StopGears() {
    if (engine::Animator* animator = GearsAnimator()) {
        // Its time stands still while it is off.
        animator->SetEnabled(false);
    }
}

void WorkInProgressEffect::Stop() {
    StopGears();
    ParticleSpecialEffect::Stop();
}

void WorkInProgressEffect::OnPush() {
    StopGears();
    ParticleSpecialEffect::OnPush();
}

}  // namespace fd
