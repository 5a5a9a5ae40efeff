#include "roads/traffic/MapCharacterController.h"

#include <algorithm>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "roads/traffic/MapCarView.h"

namespace fd {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

namespace {

int SignOf(float value) {
    return value < -0.1f ? -1 : (value > 0.1f ? 1 : 0);
}

}  // namespace

MapCharacterController::MapCharacterController(const MapCharacterController& other)
    : engine::CloneableComponent<MapCharacterController>(other),
      ICharacterController(),
      _movementSpeed(other._movementSpeed),
      _speed(other._speed),
      _useSmoothness(other._useSmoothness),
      _directionSmoothness(other._directionSmoothness) {}

MapCarView* MapCharacterController::View() {
    if (m_view == nullptr && HasGameObject()) {
        m_view = GetComponent<MapCarView>();
    }
    return m_view;
}

engine::Animator* MapCharacterController::AnimatorOf() {
    if (m_animator == nullptr && HasGameObject()) {
        m_animator = GetComponent<engine::Animator>();
    }
    return m_animator;
}

void MapCharacterController::Move(Vector2 delta) {
    if (View() == nullptr) {
        return;
    }
    const float length = delta.Magnitude();
    m_targetDirection = length > 1e-5f ? delta / length : Vector2::Zero();
    const float frameTime = GetEngine() != nullptr ? GetEngine()->Time().deltaTime : 0.0f;
    if (m_firstMove || !_useSmoothness) {
        m_direction = m_targetDirection;
    } else {
        const float k = std::clamp(_directionSmoothness * frameTime, 0.0f, 1.0f);
        m_direction = m_direction + (m_targetDirection - m_direction) * k;
    }
    m_firstMove = false;
    const Vector3 step = Vector3{delta.x, 0.0f, delta.y} * (_movementSpeed * frameTime);
    engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(transform.LocalPosition() + step);
    if (engine::Animator* animator = AnimatorOf()) {
        const float speed = (step.x * step.x + step.y * step.y + step.z * step.z) * _speed;
        if (speed > 0.0f) {
            animator->SetFloat(kDx, m_direction.x);
            animator->SetFloat(kDy, m_direction.y);
        }
        animator->SetFloat(kSpeed, speed);
    }
    m_directionOffsetValue = m_targetDirection.x >= 0.0f ? -1.0f : 1.0f;
}

Vector2Int MapCharacterController::GetAnimatorDirection() const {
    if (m_animator == nullptr) {
        return {0, 0};
    }
    return {SignOf(m_animator->GetFloat(kDx)), SignOf(m_animator->GetFloat(kDy))};
}

}  // namespace fd
