/*
 * Supplies clock readings, UUIDs and fixed descriptive texts to its callers. The two clocks serve
 * different ends: one gives the time of day, the other measures intervals. The random engine is
 * seeded once per object and advances with each UUID.
 */
#include "server/DeviceClientEnvironment.h"

#include <chrono>

namespace fd {

DeviceClientEnvironment::DeviceClientEnvironment() : DeviceClientEnvironment(Texts{}) {}

DeviceClientEnvironment::DeviceClientEnvironment(Texts texts)
    : m_texts(std::move(texts)), m_random(std::random_device{}()) {}

// Follows the system clock, so a clock adjustment can make it jump, even backwards. Parts of a
// millisecond are cut off.
std::int64_t DeviceClientEnvironment::UtcMilliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Never runs backwards, but its starting point is unspecified, so only differences between two
// readings mean anything. Fractions are kept.
double DeviceClientEnvironment::MonotonicMilliseconds() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string DeviceClientEnvironment::NewUuid() {
    // Version 4 (random), variant 1.
    const std::uint64_t high = (m_random() & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;
    // Forces the top two bits to 10, so the fourth group starts with 8, 9, a or b: a drawn f
    // (1111) becomes b (1011).
    const std::uint64_t low = (m_random() & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
    static constexpr char kHex[] = "0123456789abcdef";
    // The 32 digits of the two words, most significant first, with the hyphens of the 8-4-4-4-12
    // form written into place.
    std::string out(36, '-');
    std::size_t at = 0;
    for (const std::uint64_t word : {high, low}) {
        for (int i = 15; i >= 0; --i) {
            // Steps over the hyphens already in place. After 16 digits the position is 18, so the
            // second word starts at 19.
            if (at == 8 || at == 13 || at == 18 || at == 23) {
                ++at;
            }
            out[at++] = kHex[(word >> (4 * i)) & 0xf];
        }
    }
    return out;
}

}  // namespace fd
