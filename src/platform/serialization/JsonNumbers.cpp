/*
 * Reads JSON numbers into 64-bit integers, doubles or floats, giving none where the value does not
 * fit. The integer readers first bring the stored number, whichever number kind the library keeps
 * it as, into their own 64-bit type without an undefined conversion, and only then apply the
 * caller's limits.
 */
#include "platform/serialization/JsonNumbers.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace fd::serialization {
namespace {

// 2^63 and 2^64 as doubles: exact, unlike the largest integers themselves.
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

// The float's value truncated toward zero; none when it is not finite.
std::optional<double> Truncated(const nlohmann::json& json) {
    const double value = json.get<double>();
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return std::trunc(value);
}

}  // namespace

std::optional<std::int64_t> SignedIntegerIn(const nlohmann::json& json, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    // Must be asked first: the library's is_number_integer() is true for unsigned numbers as well.
    if (json.is_number_unsigned()) {
        const auto unsignedValue = json.get<std::uint64_t>();
        // A negative `max` is ruled out before the cast, which would turn -1 into 2^64 - 1 and let
        // every value through.
        if (max < 0 || unsignedValue > static_cast<std::uint64_t>(max)) {
            return std::nullopt;
        }
        value = static_cast<std::int64_t>(unsignedValue);
    } else if (json.is_number_integer()) {
        value = json.get<std::int64_t>();
    } else if (json.is_number_float()) {
        const std::optional<double> truncated = Truncated(json);
        // The bounds differ because -2^63 fits an int64 and 2^63 does not.
        if (!truncated || *truncated < -kTwoTo63 || *truncated >= kTwoTo63) {
            return std::nullopt;
        }
        value = static_cast<std::int64_t>(*truncated);
    } else {
        return std::nullopt;
    }
    if (value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint64_t> UnsignedIntegerIn(const nlohmann::json& json, std::uint64_t max) {
    std::uint64_t value = 0;
    if (json.is_number_unsigned()) {
        value = json.get<std::uint64_t>();
    } else if (json.is_number_integer()) {
        const auto signedValue = json.get<std::int64_t>();
        if (signedValue < 0) {
            return std::nullopt;
        }
        value = static_cast<std::uint64_t>(signedValue);
    } else if (json.is_number_float()) {
        const std::optional<double> truncated = Truncated(json);
        // -0.5 truncates to -0.0, which is not below zero, so it passes and gives 0; -1.0 gives
        // none.
        if (!truncated || *truncated < 0.0 || *truncated >= kTwoTo64) {
            return std::nullopt;
        }
        value = static_cast<std::uint64_t>(*truncated);
    } else {
        return std::nullopt;
    }
    if (value > max) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> FiniteDouble(const nlohmann::json& json) {
    if (!json.is_number()) {
        return std::nullopt;
    }
    // Integers are taken too; beyond 2^53 they may be rounded to the nearest double.
    const double value = json.get<double>();
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<float> FiniteFloat(const nlohmann::json& json) {
    const std::optional<double> value = FiniteDouble(json);
    // Compared as a double, before the narrowing: 1e39 is a finite double but gives none here.
    if (!value || std::abs(*value) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(*value);
}

}  // namespace fd::serialization
