#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "vocabulary/TextForm.h"

namespace fd::collections_detail {

template <typename T>
concept HasTextForm = text_form_detail::HasMemberToString<T> || text_form_detail::HasFreeToString<T> ||
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, std::string_view> || std::is_same_v<T, std::nullptr_t> ||
    text_form_detail::PointerLike<T> || text_form_detail::IsOptional<T>::value;

// The text form of a key or value for messages: ToText where the type has one, else a fixed marker,
// so that collections of any element type can report problems.
template <typename T>
std::string LogText(const T& value) {
    if constexpr (HasTextForm<T>) {
        return ToText(value);
    } else {
        return "<value>";
    }
}

}  // namespace fd::collections_detail
