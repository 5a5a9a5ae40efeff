/*
 * Draws uniform integers and floats from one mutex-guarded Mersenne Twister that all callers
 * share, so each draw shifts what later callers get.
 */
#include "platform/random/Random.h"

#include <chrono>
#include <mutex>
#include <random>

namespace fd::random {
namespace {

struct Source {
    std::mutex lock;
    std::mt19937 engine{
        static_cast<std::uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count())};
};

Source& Shared() {
    // Built on the first call; the language makes that initialisation safe when threads race.
    static Source source;
    return source;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    Source& source = Shared();
    const std::lock_guard<std::mutex> guard(source.lock);
    source.engine.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        // Returns before drawing, so an empty range leaves the sequence where it was.
        return minInclusive;
    }
    Source& source = Shared();
    const std::lock_guard<std::mutex> guard(source.lock);
    // Computed in 64 bits so that the widest ranges do not overflow.
    std::uniform_int_distribution<std::int64_t> distribution(minInclusive,
                                                             static_cast<std::int64_t>(maxExclusive) - 1);
    return static_cast<int>(distribution(source.engine));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // Negated so that a NaN bound also ends here.
    if (!(maxInclusive > minInclusive)) {
        return minInclusive;
    }
    // Value() takes the lock itself; holding it here would deadlock, as std::mutex is not
    // recursive.
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
    Source& source = Shared();
    const std::lock_guard<std::mutex> guard(source.lock);
    // Inclusive of 1: draw an integer over [0, 2^24] and scale.
    std::uniform_int_distribution<std::uint32_t> distribution(0u, 1u << 24);
    // A float holds every integer up to 2^24 exactly, so a draw of 2^24 gives exactly 1.
    return static_cast<float>(distribution(source.engine)) / static_cast<float>(1u << 24);
}

}  // namespace fd::random
