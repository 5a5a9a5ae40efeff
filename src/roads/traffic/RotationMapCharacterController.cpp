#include "roads/traffic/RotationMapCharacterController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "roads/traffic/MapCarView.h"

namespace fd {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

namespace {

int AxisSign(float value) {
    return value < -0.1f ? -1 : (value > 0.1f ? 1 : 0);
}

}  // namespace

RotationMapCharacterController::RotationMapCharacterController(const RotationMapCharacterController& other)
    : engine::CloneableComponent<RotationMapCharacterController>(other),
      ICharacterController(),
      _rotation(other._rotation),
      _movementSpeed(other._movementSpeed),
      _speed(other._speed),
      _useSmoothness(other._useSmoothness),
      _directionSmoothness(other._directionSmoothness) {}

void RotationMapCharacterController::OnCloned(const engine::CloneMap& clones) {
    CloneableComponent::OnCloned(clones);
    _rotation = clones.Remap(_rotation);
}

MapCarView* RotationMapCharacterController::View() {
    if (m_view == nullptr && HasGameObject()) {
        m_view = GetComponent<MapCarView>();
    }
    return m_view;
}

void RotationMapCharacterController::Move(Vector2 delta) {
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
    engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(transform.LocalPosition() +
                               Vector3{delta.x, 0.0f, delta.y} * (_movementSpeed * frameTime));
    // The right axis along (x, 0, y): a turn about the up axis. A car that stands keeps its heading.
    if (m_direction.Magnitude() > 1e-5f) {
        engine::GameObject* turned = _rotation.Get();
        engine::Transform& rotation = turned != nullptr ? turned->GetTransform() : transform;
        const float degrees = std::atan2(-m_direction.y, m_direction.x) * 180.0f / std::numbers::pi_v<float>;
        rotation.SetRotation(engine::Quaternion::Euler(0.0f, degrees, 0.0f));
    }
    m_directionOffsetValue = m_targetDirection.x >= 0.0f ? -1.0f : 1.0f;
}

Vector2Int RotationMapCharacterController::GetAnimatorDirection() const {
    return {AxisSign(m_direction.x), AxisSign(m_direction.y)};
}

}  // namespace fd
