#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <type_traits>

namespace fd::serialization {

// Numbers read from JSON with their range checked, so that no value outside the range of the
// field it is meant for is ever converted (such a conversion is undefined, or silently wraps).
//
// A JSON integer is taken as it is. A JSON floating-point number is taken when it is finite, and
// then truncated toward zero, as the JSON library converts it ("5.0" and "5.7" both give 5); "1e100"
// is out of every integer range. Either way the value must lie within [min, max]. Anything else --
// out of range, or not a number at all -- gives none; callers decide what that means (most treat
// it as a conversion error).
std::optional<std::int64_t> SignedIntegerIn(const nlohmann::json& json, std::int64_t min, std::int64_t max);
std::optional<std::uint64_t> UnsignedIntegerIn(const nlohmann::json& json, std::uint64_t max);

// A JSON number within the finite range of float (or of double), as that type; none otherwise.
std::optional<float> FiniteFloat(const nlohmann::json& json);
std::optional<double> FiniteDouble(const nlohmann::json& json);

// The JSON number as a T, when it fits T (see above); none otherwise.
template <std::integral T>
requires(!std::same_as<T, bool>) std::optional<T> IntegerAs(const nlohmann::json& json) {
    if constexpr (std::is_signed_v<T>) {
        const std::optional<std::int64_t> value =
            SignedIntegerIn(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
        return value ? std::optional<T>(static_cast<T>(*value)) : std::nullopt;
    } else {
        const std::optional<std::uint64_t> value = UnsignedIntegerIn(json, std::numeric_limits<T>::max());
        return value ? std::optional<T>(static_cast<T>(*value)) : std::nullopt;
    }
}

}  // namespace fd::serialization
