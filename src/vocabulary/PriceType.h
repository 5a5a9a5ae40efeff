/*
 * Gives each price kind its own bit, so kinds combine with operator|: Soft | Key is 1 | 16 = 17.
 */
#pragma once

#include <cstdint>

namespace fd {

// Price kinds as flags.
enum class PriceType : std::int32_t {
    None = 0,
    Soft = 1,
    Hard = 2,
    Resources = 4,
    ListResources = 8,
    Key = 16,
    Brick = 32,
    Energy = 64,
};

constexpr PriceType operator|(PriceType a, PriceType b) {
    return static_cast<PriceType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

}  // namespace fd
