/*
 * A value type with the arithmetic that transforms build on: component-wise scaling, sums and
 * exact comparison. Operators return new vectors, and the compound forms reuse them. A
 * default-made vector is zero, so a scale has to start from One() instead.
 */
#pragma once

#include <cmath>

namespace fd::engine {

// A 3D vector of floats: positions, directions and scales of transforms. The engine's world is
// left-handed with +y up and +z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // The vector scaled to length 1; the zero vector stays zero.
    Vector3 Normalized() const {
        const float length = Magnitude();
        // The test avoids dividing by zero, and a NaN length fails it too and gives the zero
        // vector. For example, (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
        return length > 0.0f ? Vector3{x / length, y / length, z / length} : Vector3{};
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // The order of the arguments sets the sign: Right() with Up() gives (0, 0, 1), which is
    // Forward(), and swapping them gives its opposite.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Component-wise product.
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vector3 operator*(const Vector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vector3 operator*(float s, const Vector3& v) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vector3 operator/(const Vector3& v, float s) { return {v.x / s, v.y / s, v.z / s}; }
    constexpr Vector3& operator+=(const Vector3& v) { return *this = *this + v; }
    constexpr Vector3& operator-=(const Vector3& v) { return *this = *this - v; }

    // Exact comparison of the three floats. Transform's setters use it to decide whether a write
    // is a change, so even the smallest difference notifies watches, while 0.0 against -0.0 does
    // not.
    friend constexpr bool operator==(const Vector3&, const Vector3&) = default;
};

}  // namespace fd::engine
