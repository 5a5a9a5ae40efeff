#pragma once

#include "platform/engine/Component.h"
#include "roads/traffic/CharacterHeading.h"
#include "roads/traffic/CharacterNavigation.h"

namespace fd::engine {
class Animator;
}

namespace fd {

class MapCarView;

// Moves a car's object by what its navigator asks each frame and tells its animator the direction
// ("dx", "dy") and the speed ("speed") of the move. Main thread only.
class MapCharacterController final : public engine::CloneableComponent<MapCharacterController>,
                                     public ICharacterController {
public:
    static constexpr const char* kDx = "dx";
    static constexpr const char* kDy = "dy";
    static constexpr const char* kSpeed = "speed";

    MapCharacterController() = default;
    MapCharacterController(const MapCharacterController& other);

    // The car's movement speed multiplier.
    float _movementSpeed = 1.0f;
    // The car's animator speed multiplier.
    float _speed = 1.0f;
    bool _useSmoothness = true;
    float _directionSmoothness = 1.0f;

    engine::Vector2 MovementDirection() const override { return m_heading.Direction(); }
    float DirectionOffsetValue() const override { return m_heading.DirectionOffsetValue(); }
    void Move(engine::Vector2 delta) override;
    engine::Vector2Int GetAnimatorDirection() const override;

private:
    MapCarView* View();
    engine::Animator* AnimatorOf();

    MapCarView* m_view = nullptr;
    engine::Animator* m_animator = nullptr;
    CharacterHeading m_heading;
};

}  // namespace fd
