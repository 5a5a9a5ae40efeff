/*
 * Normalises each frame's movement and blends the facing linearly towards it, so an eased facing
 * can be shorter than unit length.
 */
#include "roads/traffic/CharacterHeading.h"

#include <algorithm>

namespace fd {

void CharacterHeading::Follow(engine::Vector2 delta, float frameTime, bool smooth, float smoothness) {
    const float length = delta.Magnitude();
    m_target = length > 1e-5f ? delta / length : engine::Vector2::Zero();
    if (m_firstMove || !smooth) {
        m_direction = m_target;
    } else {
        // The cap keeps a long frame from overshooting: 10 * 0.2 s = 2 becomes 1.
        const float k = std::clamp(smoothness * frameTime, 0.0f, 1.0f);
        m_direction = m_direction + (m_target - m_direction) * k;
    }
    m_firstMove = false;
}

}  // namespace fd
