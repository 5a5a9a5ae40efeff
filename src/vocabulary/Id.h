#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "vocabulary/IntValue.h"
#include "vocabulary/Result.h"
#include "vocabulary/TextForm.h"

namespace fd {

// Identifier of an object of type T: one int, serialized as {"value": n}. Ids of different T do
// not compare with each other. An id that may be absent is std::optional<Id<T>>: two absent ids
// compare equal, an absent and a present one unequal.
template <typename T>
class Id {
public:
    constexpr Id() = default;
    constexpr Id(int value) : m_value(value) {}
    // Any other integer (the server's 64-bit numbers in particular) keeps its low 32 bits,
    // without a range check.
    template <std::integral I>
    requires(!std::is_same_v<I, bool> && !std::is_same_v<I, int>) constexpr Id(I value)
        : m_value(static_cast<std::int32_t>(static_cast<std::uint32_t>(value))) {}
    constexpr Id(IntValue value) : m_value(value.Value()) {}

    // The id written as decimal text ("42", "-7"; blanks around it are allowed). Text that is
    // not a decimal int gives the error "failed to parse id from string '<text>'".
    static Result<Id> Parse(std::string_view text) {
        const auto value = ParseDecimalInt32(text);
        if (!value) {
            return Error{"failed to parse id from string '" + std::string(text) + "'"};
        }
        return Id(*value);
    }

    constexpr int Value() const { return m_value; }
    constexpr bool Equals(const Id& other) const { return m_value == other.m_value; }
    std::string ToString() const { return std::to_string(m_value); }

    friend constexpr bool operator==(const Id& a, const Id& b) { return a.m_value == b.m_value; }

private:
    int m_value = 0;
};

}  // namespace fd

template <typename T>
struct std::hash<fd::Id<T>> {
    std::size_t operator()(const fd::Id<T>& id) const noexcept { return std::hash<int>{}(id.Value()); }
};
