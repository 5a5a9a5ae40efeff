/*
 * Spins an object with an endless linear tween held in m_rotation. Each way out, including
 * destruction, kills that tween, as it would otherwise go on turning the transform.
 */
#include "ui/framework/LoadingSpinnerV2.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/tween/UiTweens.h"

namespace fd {

LoadingSpinnerV2::~LoadingSpinnerV2() {
    m_rotation.Kill(false);
}

void LoadingSpinnerV2::StartSpin() {
    GetGameObject().SetActive(true);
    // A second start replaces the running turn instead of adding another on top.
    m_rotation.Kill(false);
    if (m_tweener == nullptr) {
        return;
    }
    m_rotation =
        tween::LocalRotateBy(*m_tweener, GetTransform(), {0.0f, 0.0f, static_cast<float>(Angle)}, Duration);
    m_rotation.SetEase(tween::Ease::Linear).SetLoops(-1, tween::LoopType::Restart);
}

void LoadingSpinnerV2::StopSpin() {
    m_rotation.Kill(false);
    GetGameObject().SetActive(false);
    GetTransform().SetLocalRotation(engine::Quaternion::Identity());
}

void LoadingSpinnerV2::OnDisable() {
    m_rotation.Kill(false);
}

}  // namespace fd
