#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "vocabulary/Result.h"

namespace fd {

// A 32-bit int field of the server models (JSON {"value": n}); converts freely to and from int.
class IntValue {
public:
    constexpr IntValue() = default;
    constexpr IntValue(int value) : m_value(value) {}
    // Only int converts implicitly: a wider or unsigned integer (or a float) must go through
    // FromInt64, so that a value outside the int range is reported instead of cut silently.
    template <typename N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, int>) IntValue(N)
    = delete;

    // Fails with an overflow message naming the value when it lies outside the 32-bit range.
    static Result<IntValue> FromInt64(std::int64_t value);

    constexpr int Value() const { return m_value; }
    constexpr operator int() const { return m_value; }

    std::string ToString() const { return std::to_string(m_value); }

    friend constexpr bool operator==(const IntValue& a, const IntValue& b) { return a.m_value == b.m_value; }
    // Spares `intValue == 5` the choice between converting either side.
    friend constexpr bool operator==(const IntValue& a, int b) { return a.m_value == b; }

private:
    int m_value = 0;
};

}  // namespace fd
