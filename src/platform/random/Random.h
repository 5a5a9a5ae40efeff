#pragma once

#include <cstdint>

namespace fd::random {

// The engine's one shared pseudo-random source. It is seeded from the clock when first used; the
// game never seeds it, tests do (InitState) to make draws repeatable. Safe to call from any thread
// (one lock), though the game draws on the main thread only.
class Random final {
public:
    Random() = delete;

    // Restarts the sequence from `seed`: the same seed gives the same draws.
    static void InitState(std::uint32_t seed);

    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A uniform float in [0, 1].
    static float Value();
};

}  // namespace fd::random
