/*
 * Builds rotations from Euler angles in degrees and scales quaternions back to length 1.
 */
#include "platform/engine/Quaternion.h"

#include <cmath>
#include <numbers>

namespace fd::engine {
namespace {

// A quaternion holds the sine and cosine of half the turning angle, so 90 degrees becomes pi/4
// here.
constexpr float kHalfDegreeToRadian = std::numbers::pi_v<float> / 360.0f;

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const float hx = xDegrees * kHalfDegreeToRadian;
    const float hy = yDegrees * kHalfDegreeToRadian;
    const float hz = zDegrees * kHalfDegreeToRadian;
    const Quaternion aboutX{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion aboutY{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion aboutZ{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    return aboutY * aboutX * aboutZ;
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    // A zero quaternion has no direction to keep, and dividing by its length would give NaN.
    if (length <= 0.0f) {
        return Identity();
    }
    return {x / length, y / length, z / length, w / length};
}

}  // namespace fd::engine
