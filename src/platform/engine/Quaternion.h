#pragma once

#include "platform/engine/Vector3.h"

namespace fd::engine {

// A rotation as a unit quaternion (x, y, z vector part, w scalar part).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // The rotation that turns `degrees.z` about the z axis, then `degrees.x` about the x axis, then
    // `degrees.y` about the y axis (all axes fixed in the parent's space). A positive angle turns
    // clockwise as seen from the positive end of its axis: Euler(0, 90, 0) turns forward (+z) into
    // right (+x), Euler(0, 0, 90) turns right into up.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

    // The opposite rotation (the conjugate; the quaternion is assumed to have length 1).
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // The same rotation scaled back to length 1 (against drift after many products).
    Quaternion Normalized() const;

    // `a * b` rotates by `b` first, then by `a`.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }

    // Rotates `v` by `q`.
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        const Vector3 axis{q.x, q.y, q.z};
        const Vector3 t = 2.0f * Vector3::Cross(axis, v);
        return v + q.w * t + Vector3::Cross(axis, t);
    }

    friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;
};

}  // namespace fd::engine
