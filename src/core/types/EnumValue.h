#pragma once

#include <type_traits>

namespace fd {

// Wraps an enumeration value for the server models (JSON {"value": n}).
template <typename T>
requires std::is_enum_v<T>
class EnumValue {
public:
    constexpr EnumValue() = default;
    constexpr EnumValue(T value) : m_value(value) {}

    constexpr T Value() const { return m_value; }

private:
    T m_value{};
};

}  // namespace fd
