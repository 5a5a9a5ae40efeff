#pragma once

#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace fd::localserver {

// A request's decimal text read as a whole number; none when the text is empty, is no number or has
// anything after the number.
inline std::optional<long long> Integer(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    try {
        std::size_t used = 0;
        const std::string value(text);
        const long long number = std::stoll(value, &used);
        if (used == value.size()) {
            return number;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The same for an int: none also when the number does not fit one.
inline std::optional<int> Int32(std::string_view text) {
    const std::optional<long long> number = Integer(text);
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

}  // namespace fd::localserver
