#pragma once

#include <cstdint>
#include <string_view>

namespace fd::engine {

// The 32-bit FNV-1a hash of a text's bytes: stable across runs and builds, and usable at compile
// time (animator parameter ids, placeholder colours, stored checksums).
constexpr std::uint32_t Fnv1a32(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

}  // namespace fd::engine
