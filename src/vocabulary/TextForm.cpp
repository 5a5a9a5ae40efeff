/*
 * Writes floats as text and reads integers from text through the charconv functions, so no result
 * depends on the process locale.
 */
#include "vocabulary/TextForm.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace fd {
namespace {

// A template so that each type keeps its own shortest form: 1.2f gives "1.2", but widened to
// double first it would give "1.2000000476837158".
template <typename F>
std::string FloatingToText(F value) {
    // to_chars would write "nan" and "inf" in its own spelling, so these values are named here
    // before it runs.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (error != std::errc()) {
        return "NaN";  // Not reachable: 64 characters hold any shortest form of float and double.
    }
    // to_chars writes no terminating zero; the end pointer sets the length.
    return std::string(buffer, end);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string FloatToText(float value) {
    return FloatingToText(value);
}

std::string FloatToText(double value) {
    return FloatingToText(value);
}

std::optional<std::int32_t> ParseDecimalInt32(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars takes a '-' but not a '+'; a sign must be followed by a digit either way.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would pass as -5 once the plus is removed.
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    // "2147483648" is refused through error, "12a" through stop, which rests on the 'a'.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace fd
