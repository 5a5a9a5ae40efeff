/*
 * Turns a horizontal move request into a step of the car's local position and reports that step to
 * the animator. Move lets the heading follow the request first, so the direction it reports is
 * already this frame's. The view and the animator are looked up on first use and kept.
 */
#include "roads/traffic/MapCharacterController.h"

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

// The parameters' ids, hashed once by the compiler: the car sets them in every frame it drives.
constexpr int kDxId = engine::Animator::StringToHash(MapCharacterController::kDx);
constexpr int kDyId = engine::Animator::StringToHash(MapCharacterController::kDy);
constexpr int kSpeedId = engine::Animator::StringToHash(MapCharacterController::kSpeed);

}  // namespace

// Only the settings are copied, so a clone finds the components of its own object and not its
// source's.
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
    // Without an engine the frame time is 0: the car stays put and reports speed 0.
    const float frameTime = GetEngine() != nullptr ? GetEngine()->Time().deltaTime : 0.0f;
    m_heading.Follow(delta, frameTime, _useSmoothness, _directionSmoothness);
    const Vector2 direction = m_heading.Direction();
    const Vector3 step = Vector3{delta.x, 0.0f, delta.y} * (_movementSpeed * frameTime);
    engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(transform.LocalPosition() + step);
    if (engine::Animator* animator = AnimatorOf()) {
        // The squared length of this frame's step: a request of (1, 0) at movement speed 2 over
        // 0.05 s steps 0.1 and, with _speed 1, reports 0.01.
        const float speed = (step.x * step.x + step.y * step.y + step.z * step.z) * _speed;
        // A standing car keeps the direction parameters of its last move.
        if (speed > 0.0f) {
            animator->SetFloat(kDxId, direction.x);
            animator->SetFloat(kDyId, direction.y);
        }
        animator->SetFloat(kSpeedId, speed);
    }
}

Vector2Int MapCharacterController::GetAnimatorDirection() const {
    // No lookup happens here, so the result is (0, 0) until a Move has found the animator.
    if (m_animator == nullptr) {
        return {0, 0};
    }
    return {CharacterHeading::AxisSign(m_animator->GetFloat(kDxId)),
            CharacterHeading::AxisSign(m_animator->GetFloat(kDyId))};
}

}  // namespace fd
