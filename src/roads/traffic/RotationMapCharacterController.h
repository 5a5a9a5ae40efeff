#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "roads/traffic/CharacterHeading.h"
#include "roads/traffic/CharacterNavigation.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

class MapCarView;

// Moves a car's object by what its navigator asks each frame and turns a model instead of telling
// an animator: the right axis of `_rotation`'s transform (its own object's when not set) points
// along the smoothed direction of the move, which a stop leaves as it was. For cars drawn by a 3D
// model. Main thread only.
class RotationMapCharacterController final
    : public engine::CloneableComponent<RotationMapCharacterController>,
      public ICharacterController {
public:
    RotationMapCharacterController() = default;
    RotationMapCharacterController(const RotationMapCharacterController& other);

    // The object whose transform turns with the car.
    engine::ObjectRef<engine::GameObject> _rotation;
    // The car's movement speed multiplier.
    float _movementSpeed = 1.0f;
    // Kept beside the other controller's; no animator reads it here.
    float _speed = 1.0f;
    bool _useSmoothness = true;
    float _directionSmoothness = 1.0f;

    engine::Vector2 MovementDirection() const override { return m_heading.Direction(); }
    float DirectionOffsetValue() const override { return m_heading.DirectionOffsetValue(); }
    void Move(engine::Vector2 delta) override;
    // The signs of the smoothed direction (a part below -0.1 gives -1, above 0.1 gives 1).
    engine::Vector2Int GetAnimatorDirection() const override;

protected:
    void OnCloned(const engine::CloneMap& clones) override;

private:
    MapCarView* View();

    MapCarView* m_view = nullptr;
    CharacterHeading m_heading;
};

}  // namespace fd
