#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/ioc/TypeId.h"

namespace fd::ioc {

// The optional name of a binding: nothing, a text, or a value of any enumeration. Two names are
// equal when they are of the same kind and value (an enumeration value also matches on its type).
class BindingName {
public:
    BindingName() = default;
    BindingName(const char* text)
        : m_kind(Kind::Text), m_text(text) {}  // NOLINT(google-explicit-constructor)
    BindingName(std::string_view text) : m_kind(Kind::Text), m_text(text) {}        // NOLINT
    BindingName(std::string text) : m_kind(Kind::Text), m_text(std::move(text)) {}  // NOLINT
    template <typename E>
    requires std::is_enum_v<E> BindingName(E value)  // NOLINT(google-explicit-constructor)
        : m_kind(Kind::Enum), m_enumType(TypeIdOf<E>()), m_enumValue(static_cast<std::int64_t>(value)) {}

    bool IsEmpty() const { return m_kind == Kind::None; }
    std::string ToString() const;

    friend bool operator==(const BindingName& a, const BindingName& b) {
        return a.m_kind == b.m_kind && a.m_text == b.m_text && a.m_enumType == b.m_enumType &&
               a.m_enumValue == b.m_enumValue;
    }

    std::size_t Hash() const {
        switch (m_kind) {
            case Kind::None: return 0;
            case Kind::Text: return std::hash<std::string>()(m_text);
            case Kind::Enum: break;
        }
        std::size_t h = std::hash<const void*>()(m_enumType);
        h ^= std::hash<std::int64_t>()(m_enumValue) + 0x9e3779b9 + (h << 6) + (h >> 2);
        return h;
    }

private:
    enum class Kind { None, Text, Enum };
    Kind m_kind = Kind::None;
    std::string m_text;
    TypeId m_enumType = nullptr;
    std::int64_t m_enumValue = 0;
};

}  // namespace fd::ioc
