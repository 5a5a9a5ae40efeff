/*
 * Converts a 128-bit hash to and from its 32-digit hexadecimal text, so that ToString and Parse
 * round-trip.
 */
#include "platform/bundles/Hash128.h"

#include <cstdio>

namespace fd::bundles {

namespace {

std::optional<std::uint64_t> ParseHalf(std::string_view digits) {
    std::uint64_t value = 0;
    for (const char digit : digits) {
        std::uint64_t nibble = 0;
        if (digit >= '0' && digit <= '9') {
            nibble = static_cast<std::uint64_t>(digit - '0');
        } else if (digit >= 'a' && digit <= 'f') {
            nibble = static_cast<std::uint64_t>(digit - 'a' + 10);
        } else if (digit >= 'A' && digit <= 'F') {
            nibble = static_cast<std::uint64_t>(digit - 'A' + 10);
        } else {
            return std::nullopt;
        }
        // Each digit moves the earlier ones up four bits: "1f" gives 1, then 31. Sixteen digits
        // fill the 64 bits exactly.
        value = (value << 4U) | nibble;
    }
    return value;
}

}  // namespace

std::string Hash128::ToString() const {
    char text[33];
    // Zero padding keeps each half at 16 digits, without which Parse would refuse the text. The
    // 33rd byte holds the terminator.
    std::snprintf(text, sizeof(text), "%016llx%016llx", static_cast<unsigned long long>(high),
                  static_cast<unsigned long long>(low));
    return std::string(text, 32);
}

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    if (text.size() != 32) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> high = ParseHalf(text.substr(0, 16));
    const std::optional<std::uint64_t> low = ParseHalf(text.substr(16));
    if (!high || !low) {
        return std::nullopt;
    }
    return Hash128{*high, *low};
}

}  // namespace fd::bundles
