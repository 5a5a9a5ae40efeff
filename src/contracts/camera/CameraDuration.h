#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "vocabulary/Vector3F.h"

namespace fd {

// Whether a camera duration's value is a speed (world units per second) or a time (seconds).
enum class CameraDurationMode : std::int32_t { Speed = 0, Time = 1 };

// How long an automatic camera move or zoom takes: a speed or a time. A value type: the camera
// signals carry it by value, and "no duration" is an empty std::optional.
class CameraDuration {
public:
    constexpr CameraDuration() = default;
    constexpr CameraDuration(CameraDurationMode mode, float value) : m_mode(mode), m_value(value) {}
    // From a number: a speed.
    constexpr explicit CameraDuration(float speed) : m_value(speed) {}
    constexpr explicit CameraDuration(int speed) : m_value(static_cast<float>(speed)) {}

    // A speed below zero stands for the configured automatic swipe speed.
    static constexpr CameraDuration DefaultSpeed() { return {CameraDurationMode::Speed, -1.0f}; }

    static constexpr CameraDuration Speed(float unitsPerSecond) {
        return {CameraDurationMode::Speed, unitsPerSecond};
    }
    static constexpr CameraDuration Time(float seconds) { return {CameraDurationMode::Time, seconds}; }

    // |p1 - p0| x modifier.
    static float DistanceBetween(float p0, float p1, float modifier) { return std::fabs(p1 - p0) * modifier; }
    // The 3D distance x modifier.
    static float DistanceBetween(const Vector3F& p0, const Vector3F& p1, float modifier) {
        return (p1 - p0).Magnitude() * modifier;
    }
    static CameraDuration TimeByZoom(float current, float target, float modifier) {
        return Time(DistanceBetween(current, target, modifier));
    }
    static CameraDuration TimeByDistance(const Vector3F& current, const Vector3F& target, float modifier) {
        return Time(DistanceBetween(current, target, modifier));
    }
    // a when its value is greater than b's, else b (the modes are not compared).
    static constexpr CameraDuration MaxValue(const CameraDuration& a, const CameraDuration& b) {
        return a.m_value > b.m_value ? a : b;
    }
    static constexpr CameraDuration WithFallback(const std::optional<CameraDuration>& a,
                                                 const CameraDuration& b) {
        return a.has_value() ? *a : b;
    }
    static constexpr CameraDuration From(const std::optional<CameraDuration>& a) {
        return WithFallback(a, DefaultSpeed());
    }

    // A time is clamped to min..max in place; a speed is left alone.
    constexpr CameraDuration& ClampToTime(float min, float max) {
        if (m_mode == CameraDurationMode::Time) {
            m_value = m_value < min ? min : (m_value > max ? max : m_value);
        }
        return *this;
    }
    // A speed becomes the time `distance` takes at it, in place; a time is left alone.
    constexpr CameraDuration& ConvertToTime(float distance) {
        if (m_mode != CameraDurationMode::Time) {
            m_mode = CameraDurationMode::Time;
            m_value = distance / m_value;
        }
        return *this;
    }

    constexpr CameraDurationMode Mode() const { return m_mode; }
    constexpr float Value() const { return m_value; }

    constexpr explicit operator float() const { return m_value; }
    // The value truncated toward zero.
    constexpr explicit operator int() const { return static_cast<int>(m_value); }

    friend constexpr bool operator==(const CameraDuration&, const CameraDuration&) = default;

private:
    CameraDurationMode m_mode = CameraDurationMode::Speed;
    float m_value = 0.0f;
};

}  // namespace fd
