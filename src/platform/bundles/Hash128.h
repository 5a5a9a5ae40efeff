#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fd::bundles {

// A 128-bit content hash of a bundle, two 64-bit halves. All zero means "no hash given".
struct Hash128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    bool IsValid() const { return high != 0 || low != 0; }
    // 32 lower-case hexadecimal digits, the high half first.
    std::string ToString() const;
    // 32 hexadecimal digits (either case); none for any other text.
    static std::optional<Hash128> Parse(std::string_view text);

    friend bool operator==(const Hash128&, const Hash128&) = default;
};

}  // namespace fd::bundles
