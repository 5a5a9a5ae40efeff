#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "vocabulary/Id.h"
#include "vocabulary/Result.h"
#include "vocabulary/TextForm.h"

namespace fd {

// One argument of a composite format: an integer, a floating-point number or a text. Ids are
// written as their value, enumerations as their number, other values through ToText.
class FormatArg {
public:
    using Content = std::variant<std::int64_t, double, std::string>;

    template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>) FormatArg(I value)  // NOLINT
        : m_content(static_cast<std::int64_t>(value)) {}
    template <std::floating_point F>
    FormatArg(F value) : m_content(static_cast<double>(value)) {}  // NOLINT
    template <typename T>
    FormatArg(const Id<T>& id) : m_content(static_cast<std::int64_t>(id.Value())) {}      // NOLINT
    FormatArg(std::string text) : m_content(std::move(text)) {}                           // NOLINT
    FormatArg(std::string_view text) : m_content(std::string(text)) {}                    // NOLINT
    FormatArg(const char* text) : m_content(std::string(text == nullptr ? "" : text)) {}  // NOLINT
    template <typename E>
    requires std::is_enum_v<E> FormatArg(E value)  // NOLINT
        : m_content(static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value))) {}

    const Content& Value() const { return m_content; }

private:
    Content m_content;
};

// Composite formatting: "{n}" takes argument n, "{n,width}" pads it to width (right-aligned,
// or left-aligned for a negative width), "{n:format}" applies a numeric format ("D3" zero-pads
// an integer to 3 digits, "F2" writes 2 decimals, "N0" groups thousands with ","; texts ignore
// the format). "{{" and "}}" write one brace. A placeholder naming an argument that is not
// there, or a malformed one (unclosed, not a number, a lone "}"), is an error.
Result<std::string> CompositeFormat(std::string_view format, std::span<const FormatArg> args);

}  // namespace fd
