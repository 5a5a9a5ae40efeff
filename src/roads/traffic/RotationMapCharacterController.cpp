/*
 * Moves a car's object by the step its navigator asks for and turns a model to match. The position
 * follows the raw request, while the turn comes from the smoothed heading, which Move updates
 * first and GetAnimatorDirection reads later.
 */
#include "roads/traffic/RotationMapCharacterController.h"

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

// The view and the heading are not copied, so a clone finds its own view and starts with a fresh
// heading.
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
    // The copied reference still names the original's object; without the remap the clone would
    // turn the original's model.
    _rotation = clones.Remap(_rotation);
}

MapCarView* RotationMapCharacterController::View() {
    // Looked up on first use and kept. A failed search is repeated on the next call.
    if (m_view == nullptr && HasGameObject()) {
        m_view = GetComponent<MapCarView>();
    }
    return m_view;
}

void RotationMapCharacterController::Move(Vector2 delta) {
    if (View() == nullptr) {
        return;
    }
    const float frameTime = GetEngine() != nullptr ? GetEngine()->Time().deltaTime : 0.0f;
    m_heading.Follow(delta, frameTime, _useSmoothness, _directionSmoothness);
    const Vector2 direction = m_heading.Direction();
    engine::Transform& transform = GetTransform();
    // The request's y runs along the world's z. A request of (1, 0) at speed 2 and a frame time of
    // 0.02 moves the car 0.04 along x.
    transform.SetLocalPosition(transform.LocalPosition() +
                               Vector3{delta.x, 0.0f, delta.y} * (_movementSpeed * frameTime));
    // The right axis along (x, 0, y): a turn about the up axis. A car that stands keeps its heading.
    if (direction.Magnitude() > 1e-5f) {
        engine::GameObject* turned = _rotation.Get();
        engine::Transform& rotation = turned != nullptr ? turned->GetTransform() : transform;
        // Direction (0, 1) gives -90 degrees and (1, 0) gives 0. A zero direction would also give
        // 0 and swing the model round, hence the length check above.
        const float degrees = std::atan2(-direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>;
        rotation.SetRotation(engine::Quaternion::Euler(0.0f, degrees, 0.0f));
    }
}

Vector2Int RotationMapCharacterController::GetAnimatorDirection() const {
    const Vector2 direction = m_heading.Direction();
    return {CharacterHeading::AxisSign(direction.x), CharacterHeading::AxisSign(direction.y)};
}

}  // namespace fd
