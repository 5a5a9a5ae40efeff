/*
 * Computes an MD5 digest in one call, holding a padded copy of the whole text in memory. The text
 * is first extended to a multiple of 64 bytes, then each 64-byte block is mixed into four 32-bit
 * words that carry over to the next block, and those words are finally written out as hexadecimal.
 * The arithmetic relies on unsigned values wrapping at 32 bits.
 */
#include "server/internal/Md5.h"

#include <array>
#include <cstdint>
#include <vector>

namespace fd::server_internal {

namespace {

// One addend per step, indexed by the step number. The values and their order are fixed by MD5;
// changing one changes the digests.
constexpr std::array<std::uint32_t, 64> kSine = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Rotation counts by step, one row for each round of 16. They stay between 4 and 23, which
// RotateLeft relies on.
constexpr std::array<std::uint32_t, 64> kShift = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                                  5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                                  4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                                  6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// The count must be 1 to 31, since 0 would shift right by 32, which is undefined. For example,
// 0x80000001 rotated by 4 gives 0x00000018.
std::uint32_t RotateLeft(std::uint32_t value, std::uint32_t count) {
    return (value << count) | (value >> (32u - count));
}

}  // namespace

std::string Md5Hex(std::string_view text) {
    std::vector<std::uint8_t> message(text.begin(), text.end());
    // Taken before the padding is added, because the digest covers the length of the text alone.
    const std::uint64_t bitLength = static_cast<std::uint64_t>(message.size()) * 8u;
    message.push_back(0x80);
    // Stops 8 bytes short of a block's end to leave room for the length. A 3-byte text grows to 4,
    // then 56, then 64 bytes; a 56-byte text is already at 57 with its marker, so it runs on to
    // 120 and fills two blocks.
    while (message.size() % 64 != 56) {
        message.push_back(0);
    }
    for (int i = 0; i < 8; ++i) {
        message.push_back(static_cast<std::uint8_t>(bitLength >> (8 * i)));
    }

    std::uint32_t a0 = 0x67452301;
    std::uint32_t b0 = 0xefcdab89;
    std::uint32_t c0 = 0x98badcfe;
    std::uint32_t d0 = 0x10325476;
    for (std::size_t chunk = 0; chunk < message.size(); chunk += 64) {
        std::array<std::uint32_t, 16> words{};
        for (std::size_t i = 0; i < 16; ++i) {
            const std::size_t at = chunk + i * 4;
            // Built byte by byte, lowest first, so the result does not depend on the machine's
            // byte order.
            words[i] = static_cast<std::uint32_t>(message[at]) |
                       (static_cast<std::uint32_t>(message[at + 1]) << 8) |
                       (static_cast<std::uint32_t>(message[at + 2]) << 16) |
                       (static_cast<std::uint32_t>(message[at + 3]) << 24);
        }
        std::uint32_t a = a0;
        std::uint32_t b = b0;
        std::uint32_t c = c0;
        std::uint32_t d = d0;
        // Each round of 16 steps uses every word of the block once, in its own order: the second
        // starts with words 1, 6, 11, the third with 5, 8, 11.
        for (std::uint32_t i = 0; i < 64; ++i) {
            std::uint32_t f = 0;
            std::uint32_t g = 0;
            if (i < 16) {
                f = (b & c) | (~b & d);
                g = i;
            } else if (i < 32) {
                f = (d & b) | (~d & c);
                g = (5 * i + 1) % 16;
            } else if (i < 48) {
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
            } else {
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
            }
            // This sum must come before the shuffle below, which overwrites a; likewise c takes
            // the old b before b changes.
            f = f + a + kSine[i] + words[g];
            a = d;
            d = c;
            c = b;
            b = b + RotateLeft(f, kShift[i]);
        }
        // Added to the earlier state, not put in its place, so that each block's result depends on
        // the blocks before it.
        a0 += a;
        b0 += b;
        c0 += c;
        d0 += d;
    }

    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    // Each word goes out lowest byte first, high digit before low: 0x67452301 would be written as
    // 01234567.
    for (std::uint32_t word : {a0, b0, c0, d0}) {
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<std::uint8_t>(word >> (8 * i));
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0f]);
        }
    }
    return out;
}

}  // namespace fd::server_internal
