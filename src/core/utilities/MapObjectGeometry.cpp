/*
 * Computes where map objects sit in depth, in which order they are drawn and whether a box is
 * inside a frustum, plus a range and a screen-distance conversion. PlaceObjectInDepth works in
 * camera space and rotates the result back to world space, while the row and render order come
 * straight from map coordinates. The functions are independent of each other apart from the shared
 * half-to-even rounding and the Vector2 row overload, which forwards to the Vector3 one.
 */
#include "core/utilities/MapObjectGeometry.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/engine/Quaternion.h"

namespace fd {

namespace {

// Rounds to the nearest integer, halves to even (the default floating-point rounding mode).
double RoundHalfEven(double value) {
    return std::nearbyint(value);
}

}  // namespace

engine::Vector3 MapObjectGeometry::PlaceObjectInDepth(const engine::Vector3& position, float depthShift,
                                                      float depthOffset) {
    // View matrix of the camera: the inverse of its rotation, then z negated (it looks along -z).
    // The camera's angles are fixed, so its rotation is worked out once (a moving car places its
    // picture in every frame).
    struct Rotations {
        engine::Quaternion rotation = engine::Quaternion::Euler(kCameraPitchDegrees, kCameraYawDegrees, 0.0f);
        engine::Quaternion inverse = rotation.Inverse();
    };
    static const Rotations kRotations;
    const engine::Quaternion& rotation = kRotations.rotation;
    engine::Vector3 view = kRotations.inverse * position;
    view.z = -view.z;
    // The incoming depth is replaced, not adjusted, so placing an object again with the same
    // shifts leaves it where it is, up to float rounding. With both shifts 0, view.y = 0 gives 100
    // and view.y = 3 gives 98; negated on return, the higher point lies farther along the camera's
    // direction.
    view.z = view.y / -1.5f + depthShift + 100.0f + depthOffset;
    // Back through the inverse view matrix.
    return rotation * engine::Vector3{view.x, view.y, -view.z};
}

float MapObjectGeometry::GetHeightOffset(float height, float cameraDegrees) {
    const double t = std::tan((90.0 - static_cast<double>(cameraDegrees)) * std::numbers::pi / 180.0);
    const double lifted = t * static_cast<double>(height);
    // Splits the lifted length into two equal perpendicular parts. For height 2 at 30 degrees,
    // lifted is about 3.46 and the result about 2.45. Squaring drops the sign, so a negative
    // height gives the same offset as a positive one.
    return static_cast<float>(std::sqrt(lifted * lifted / 2.0));
}

bool MapObjectGeometry::TestPlanesAABBInside(std::span<const FrustumPlane> planes,
                                             const engine::Vector3& boundsMin,
                                             const engine::Vector3& boundsMax) {
    for (const FrustumPlane& plane : planes) {
        const engine::Vector3& n = plane.normal;
        // The box corner farthest along the normal; if even this one is behind the plane, the
        // whole box is outside.
        const engine::Vector3 positive{n.x >= 0 ? boundsMax.x : boundsMin.x,
                                       n.y >= 0 ? boundsMax.y : boundsMin.y,
                                       n.z >= 0 ? boundsMax.z : boundsMin.z};
        if (engine::Vector3::Dot(n, positive) + plane.distance < 0) {
            return false;
        }
        // The opposite corner, the least far along the normal, must be strictly in front. For
        // normal (1, 0, 0), distance 0 and a box from x = 0 to 1, it gives 0 and the box is
        // refused.
        const engine::Vector3 negative{n.x >= 0 ? boundsMin.x : boundsMax.x,
                                       n.y >= 0 ? boundsMin.y : boundsMax.y,
                                       n.z >= 0 ? boundsMin.z : boundsMax.z};
        if (engine::Vector3::Dot(n, negative) + plane.distance <= 0) {
            return false;
        }
    }
    // An empty plane list also ends here and counts as inside.
    return true;
}

float MapObjectGeometry::GetMapObjectPosY(const engine::Vector3& position, int mapHeight, int mapWidth) {
    // On a 10 by 10 map, x = 3 and z = 4 give (7 + 6) * 0.5 = 6.5, which rounds to the even 6. One
    // step along either axis changes the value by only a half.
    const float value =
        ((static_cast<float>(mapHeight) - position.x) + (static_cast<float>(mapWidth) - position.z)) * 0.5f;
    return static_cast<float>(RoundHalfEven(value));
}

float MapObjectGeometry::GetMapObjectPosY(const engine::Vector2& isoPosition, int mapHeight, int mapWidth) {
    return GetMapObjectPosY(engine::Vector3{isoPosition.x, 0.0f, isoPosition.y}, mapHeight, mapWidth);
}

int MapObjectGeometry::GetMapObjectRenderQue(const engine::Vector2& position, int mapHeight, int mapWidth) {
    // Twice the unrounded row of GetMapObjectPosY, so one step along an axis changes the order by
    // a whole number. On a 10 by 10 map, (3, 4) gives 13 and the result 2063.
    const float value = ((2.0f * static_cast<float>(mapHeight) - 2.0f * position.x) +
                         (2.0f * static_cast<float>(mapWidth) - 2.0f * position.y)) *
                        0.5f;
    const double rounded = RoundHalfEven(value);
    // Converting NaN or a number outside the int range to int is undefined, and the 1e9 limit also
    // leaves room to add 2050 without overflow. Such positions get the base order.
    if (!std::isfinite(rounded) || std::abs(rounded) > 1e9) {
        return 2050;
    }
    return static_cast<int>(rounded) + 2050;
}

// The maximum comes before the minimum in the parameters, and the two must differ because their
// difference is the divisor. For 5 with maximum 10 and minimum 0 the result is 0.5.
float MathUtilities::ConvertTo01Range(float currentValue, float maxValue, float minValue) {
    return (currentValue - minValue) / (maxValue - minValue);
}

int ScreenUtility::ConvertCmToPixels(float distanceCm, float screenDpi) {
    const double dpi = screenDpi == 0.0f ? static_cast<double>(kDefaultDpi) : static_cast<double>(screenDpi);
    const double pixels = RoundHalfEven(static_cast<double>(distanceCm) / 2.54 * dpi);
    // Checked while still a double, since the cast below is undefined for values an int can't
    // hold.
    if (!std::isfinite(pixels) || pixels > std::numeric_limits<int>::max() ||
        pixels < std::numeric_limits<int>::min()) {
        return 0;
    }
    return static_cast<int>(pixels);
}

}  // namespace fd
