#pragma once

#include "platform/engine/Vector2.h"

namespace fd {

// Where a character moves and the way it faces, eased towards that from one frame to the next: what
// the sprite and the turning character controllers share.
class CharacterHeading {
public:
    // Takes one frame's movement: the target becomes its direction (zero while the character stands)
    // and the facing follows it at `smoothness` a second, or at once on the first move or unsmoothed.
    void Follow(engine::Vector2 delta, float frameTime, bool smooth, float smoothness);

    engine::Vector2 Direction() const { return m_direction; }
    engine::Vector2 Target() const { return m_target; }
    // -1 while the target points right (or the character has not moved), 1 while it points left.
    float DirectionOffsetValue() const { return m_target.x >= 0.0f ? -1.0f : 1.0f; }
    // The animator's sign of one axis of a direction: -1 below -0.1, 1 above 0.1, else 0.
    static int AxisSign(float value) { return value < -0.1f ? -1 : (value > 0.1f ? 1 : 0); }

private:
    engine::Vector2 m_direction;
    engine::Vector2 m_target;
    bool m_firstMove = true;
};

}  // namespace fd
