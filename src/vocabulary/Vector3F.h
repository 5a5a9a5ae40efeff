#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/engine/Vector3.h"
#include "vocabulary/Truncation.h"

namespace fd {

// A float 3D vector. Unlike Vector2F, its equality (operator== and Equals alike) compares the
// three floats exactly, and std::hash follows the floats.
struct Vector3F {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    constexpr Vector3F() = default;
    constexpr Vector3F(float x, float y, float z) : X(x), Y(y), Z(z) {}

    // The engine vector's components. Static: `anyVector.ConverterVect3(v)` ignores `anyVector`.
    static constexpr Vector3F ConverterVect3(const engine::Vector3& v) { return {v.x, v.y, v.z}; }

    // Truncation toward zero; the setters store the int as the float.
    constexpr int IntX() const { return TruncateToInt(X); }
    constexpr int IntY() const { return TruncateToInt(Y); }
    constexpr int IntZ() const { return TruncateToInt(Z); }
    constexpr void SetIntX(int value) { X = static_cast<float>(value); }
    constexpr void SetIntY(int value) { Y = static_cast<float>(value); }
    constexpr void SetIntZ(int value) { Z = static_cast<float>(value); }

    // Index 0, 1, 2 read IntX, IntY, IntZ; any other index throws std::invalid_argument.
    int operator[](int index) const;
    // Index 0, 1, 2 set X, Y, Z to `value`; any other index throws std::invalid_argument.
    void SetAt(int index, int value);

    float Magnitude() const;
    constexpr float SqrMagnitude() const { return X * X + Y * Y + Z * Z; }
    // No guard for length 0.
    Vector3F Normalized() const;
    void Normalize();

    // "X Y Z", each float in its shortest text form.
    std::string ToString() const;

    constexpr bool Equals(const Vector3F& other) const {
        return X == other.X && Y == other.Y && Z == other.Z;
    }

    static constexpr Vector3F One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3F Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3F UnitX() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3F UnitY() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3F UnitZ() { return {0.0f, 0.0f, 1.0f}; }

    friend constexpr Vector3F operator+(const Vector3F& a, const Vector3F& b) {
        return {a.X + b.X, a.Y + b.Y, a.Z + b.Z};
    }
    friend constexpr Vector3F operator-(const Vector3F& a, const Vector3F& b) {
        return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
    }
    friend constexpr Vector3F operator*(const Vector3F& a, float d) { return {a.X * d, a.Y * d, a.Z * d}; }
    friend constexpr Vector3F operator*(float d, const Vector3F& a) { return {a.X * d, a.Y * d, a.Z * d}; }
    friend constexpr Vector3F operator/(const Vector3F& a, float d) { return {a.X / d, a.Y / d, a.Z / d}; }

    friend constexpr bool operator==(const Vector3F& a, const Vector3F& b) { return a.Equals(b); }
};

}  // namespace fd

template <>
struct std::hash<fd::Vector3F> {
    std::size_t operator()(const fd::Vector3F& v) const noexcept;
};
