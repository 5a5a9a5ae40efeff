#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/Truncation.h"

namespace fd {

// A float 2D map or screen position. Grid cells are Vector2F values whose integer parts (intX,
// intY: truncation toward zero) name the cell.
//
// Two equalities on purpose:
// - operator== / != compare the floats exactly: (1.2, 3.9) != (1.7, 3.1).
// - Equals compares the integer parts: (1.2, 3.9) and (1.7, 3.1) are the same cell, and so are
//   (-0.5, 0) and (0.5, 0).
// std::hash hashes the integer parts and std::equal_to calls Equals, so std::unordered_map and
// std::unordered_set keyed by Vector2F treat every position in one cell as one key: inserting
// (1.7, 3.1) into a map that holds (1.2, 3.9) finds the existing entry.
struct Vector2F {
    float X = 0.0f;
    float Y = 0.0f;

    constexpr Vector2F() = default;
    constexpr Vector2F(float x, float y) : X(x), Y(y) {}
    // From the engine's integer vector (a grid cell): (float x, float y).
    constexpr Vector2F(engine::Vector2Int cell)  // NOLINT(google-explicit-constructor)
        : X(static_cast<float>(cell.x)), Y(static_cast<float>(cell.y)) {}

    constexpr int intX() const { return TruncateToInt(X); }
    constexpr int intY() const { return TruncateToInt(Y); }
    constexpr void SetIntX(int value) { X = static_cast<float>(value); }
    constexpr void SetIntY(int value) { Y = static_cast<float>(value); }

    // Index 0 is intX, 1 is intY; any other index throws std::invalid_argument.
    int operator[](int index) const;
    // Index 0 sets X, 1 sets Y to `value`; any other index throws std::invalid_argument.
    void SetAt(int index, int value);

    float magnitude() const;
    constexpr float sqrMagnitude() const { return X * X + Y * Y; }
    // No guard for length 0: zero().normalized() has NaN components.
    Vector2F normalized() const;
    void Normalize();

    // "X Y", each float in its shortest text form: (3, 4) gives "3 4".
    std::string ToString() const;

    // Same cell: intX and intY equal.
    constexpr bool Equals(const Vector2F& other) const {
        return intX() == other.intX() && intY() == other.intY();
    }

    static constexpr Vector2F one() { return {1.0f, 1.0f}; }
    static constexpr Vector2F zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2F right() { return {1.0f, 0.0f}; }
    static constexpr Vector2F left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2F up() { return {0.0f, 1.0f}; }
    static constexpr Vector2F down() { return {0.0f, -1.0f}; }

    friend constexpr Vector2F operator+(const Vector2F& a, const Vector2F& b) {
        return {a.X + b.X, a.Y + b.Y};
    }
    friend constexpr Vector2F operator-(const Vector2F& a, const Vector2F& b) {
        return {a.X - b.X, a.Y - b.Y};
    }
    friend constexpr Vector2F operator-(const Vector2F& a) { return {-a.X, -a.Y}; }
    friend constexpr Vector2F operator*(const Vector2F& a, float k) { return {a.X * k, a.Y * k}; }
    friend constexpr Vector2F operator*(float k, const Vector2F& a) { return {a.X * k, a.Y * k}; }
    // No guard for k == 0.
    friend constexpr Vector2F operator/(const Vector2F& a, float k) { return {a.X / k, a.Y / k}; }

    // Exact float comparison (see above).
    friend constexpr bool operator==(const Vector2F& a, const Vector2F& b) {
        return a.X == b.X && a.Y == b.Y;
    }
};

// The grid cell a position lies in (its integer parts).
constexpr engine::Vector2Int CellOf(Vector2F position) {
    return {position.intX(), position.intY()};
}

}  // namespace fd

template <>
struct std::hash<fd::Vector2F> {
    std::size_t operator()(const fd::Vector2F& v) const noexcept;
};

// Hash containers compare keys by cell, consistent with std::hash<fd::Vector2F>.
template <>
struct std::equal_to<fd::Vector2F> {
    constexpr bool operator()(const fd::Vector2F& a, const fd::Vector2F& b) const { return a.Equals(b); }
};
