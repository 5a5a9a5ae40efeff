#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace fd {

// Shortest text that reads back as the same value ("1.2", "3", "-0", "1e+20"); NaN is "NaN" and
// the infinities are "Infinity" and "-Infinity".
std::string FloatToText(float value);
std::string FloatToText(double value);

// Parses a decimal 32-bit integer: optional blanks around an optional sign and digits ("42",
// "-7", " +5 "). Anything else, including values outside the int range, gives nullopt.
std::optional<std::int32_t> ParseDecimalInt32(std::string_view text);

namespace text_form_detail {

// Blocks ordinary lookup of enclosing namespaces, so that only a ToString found by
// argument-dependent lookup next to the type counts.
void ToString() = delete;

template <typename T>
concept HasMemberToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

template <typename T>
concept HasFreeToString = requires(const T& value) {
    { ToString(value) } -> std::convertible_to<std::string>;
};

template <typename T>
concept PointerLike = requires(const T& value) {
    typename T::element_type;
    { value.get() } -> std::convertible_to<const typename T::element_type*>;
};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
std::string FreeToString(const T& value) {
    return ToString(value);
}

}  // namespace text_form_detail

// The text form of a value, as log lines and messages write it:
// - a type's own ToString() member, else a ToString(value) next to the type (found by
//   argument-dependent lookup);
// - texts as they are; C strings, raw and smart pointers, std::optional and nullptr give "null"
//   when missing, otherwise the text form of what they point to or hold;
// - bool as "True" / "False", char as the character, other integers in decimal, floats as
//   FloatToText, enumerations without a ToString as their number.
template <typename T>
std::string ToText(const T& value) {
    using text_form_detail::HasFreeToString;
    using text_form_detail::HasMemberToString;
    if constexpr (HasMemberToString<T>) {
        return std::string(value.ToString());
    } else if constexpr (HasFreeToString<T>) {
        return std::string(text_form_detail::FreeToString(value));
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return "null";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, std::string_view>) {
        return std::string(value);
    } else if constexpr (std::is_array_v<T> &&
                         std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>) {
        return std::string(static_cast<const char*>(value));
    } else if constexpr (std::is_pointer_v<T> &&
                         std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>) {
        return value == nullptr ? std::string("null") : std::string(value);
    } else if constexpr (std::is_pointer_v<T>) {
        static_assert(!std::is_void_v<std::remove_pointer_t<T>>,
                      "ToText cannot write what a void* points to");
        return value == nullptr ? std::string("null") : ToText(*value);
    } else if constexpr (text_form_detail::PointerLike<T>) {
        return value.get() == nullptr ? std::string("null") : ToText(*value);
    } else if constexpr (text_form_detail::IsOptional<T>::value) {
        return value.has_value() ? ToText(*value) : std::string("null");
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatToText(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return FloatToText(static_cast<double>(value));
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else {
        static_assert(sizeof(T) == 0, "ToText: the type has no text form; give it a ToString() member");
    }
}

}  // namespace fd
