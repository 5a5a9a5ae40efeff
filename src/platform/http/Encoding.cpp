#include "platform/http/Encoding.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace fd::http {

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kUpperHexDigits = "0123456789ABCDEF";

bool IsAlnum(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

void AppendPercent(std::string& out, unsigned char c) {
    out.push_back('%');
    out.push_back(kUpperHexDigits[c >> 4]);
    out.push_back(kUpperHexDigits[c & 0x0Fu]);
}

// MD5 (RFC 1321) computed here rather than through the crypto library: the library's first digest
// sets up its algorithm store, which cost the game's start-up more than all its request hashes.
class Md5 {
public:
    void Update(const unsigned char* data, std::size_t size) {
        m_length += size;
        if (m_buffered > 0) {
            const std::size_t take = std::min(size, kBlock - m_buffered);
            std::copy_n(data, take, m_buffer.begin() + static_cast<std::ptrdiff_t>(m_buffered));
            m_buffered += take;
            data += take;
            size -= take;
            if (m_buffered < kBlock) {
                return;
            }
            Block(m_buffer.data());
            m_buffered = 0;
        }
        for (; size >= kBlock; data += kBlock, size -= kBlock) {
            Block(data);
        }
        std::copy_n(data, size, m_buffer.begin());
        m_buffered = size;
    }

    std::array<unsigned char, 16> Finish() {
        const std::uint64_t bits = static_cast<std::uint64_t>(m_length) * 8u;
        const unsigned char pad = 0x80;
        Update(&pad, 1);
        const unsigned char zero = 0;
        while (m_buffered != kBlock - 8) {
            Update(&zero, 1);
        }
        std::array<unsigned char, 8> length{};
        for (std::size_t i = 0; i < 8; ++i) {
            length[i] = static_cast<unsigned char>(bits >> (8 * i));
        }
        Update(length.data(), length.size());
        std::array<unsigned char, 16> digest{};
        for (std::size_t i = 0; i < 4; ++i) {
            for (std::size_t k = 0; k < 4; ++k) {
                digest[i * 4 + k] = static_cast<unsigned char>(m_state[i] >> (8 * k));
            }
        }
        return digest;
    }

private:
    static constexpr std::size_t kBlock = 64;

    static std::uint32_t Rotate(std::uint32_t value, int bits) {
        return (value << bits) | (value >> (32 - bits));
    }

    void Block(const unsigned char* block) {
        static constexpr std::array<std::uint32_t, 64> kSines{
            0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
            0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
            0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
            0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
            0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
            0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
            0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
            0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
        static constexpr std::array<int, 16> kShifts{7, 12, 17, 22, 5, 9,  14, 20,
                                                     4, 11, 16, 23, 6, 10, 15, 21};
        std::array<std::uint32_t, 16> words{};
        for (std::size_t i = 0; i < 16; ++i) {
            words[i] = std::uint32_t{block[i * 4]} | (std::uint32_t{block[i * 4 + 1]} << 8) |
                       (std::uint32_t{block[i * 4 + 2]} << 16) | (std::uint32_t{block[i * 4 + 3]} << 24);
        }
        std::uint32_t a = m_state[0];
        std::uint32_t b = m_state[1];
        std::uint32_t c = m_state[2];
        std::uint32_t d = m_state[3];
        for (std::size_t i = 0; i < 64; ++i) {
            std::uint32_t f = 0;
            std::size_t word = 0;
            if (i < 16) {
                f = (b & c) | (~b & d);
                word = i;
            } else if (i < 32) {
                f = (d & b) | (~d & c);
                word = (5 * i + 1) % 16;
            } else if (i < 48) {
                f = b ^ c ^ d;
                word = (3 * i + 5) % 16;
            } else {
                f = c ^ (b | ~d);
                word = (7 * i) % 16;
            }
            const std::uint32_t next = d;
            d = c;
            c = b;
            b += Rotate(a + f + kSines[i] + words[word], kShifts[(i / 16) * 4 + i % 4]);
            a = next;
        }
        m_state[0] += a;
        m_state[1] += b;
        m_state[2] += c;
        m_state[3] += d;
    }

    std::array<std::uint32_t, 4> m_state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    std::array<unsigned char, kBlock> m_buffer{};
    std::size_t m_buffered = 0;
    std::size_t m_length = 0;
};

}  // namespace

std::string Md5Hex(std::string_view data) {
    Md5 md5;
    md5.Update(reinterpret_cast<const unsigned char*>(data.data()), data.size());
    const std::array<unsigned char, 16> digest = md5.Finish();
    std::string hex;
    hex.reserve(digest.size() * 2u);
    for (const unsigned char byte : digest) {
        hex.push_back(kHexDigits[byte >> 4]);
        hex.push_back(kHexDigits[byte & 0x0Fu]);
    }
    return hex;
}

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
    std::string text;
    if (bytes.empty()) {
        return text;
    }
    // EVP_EncodeBlock takes an int length; encode in chunks of a multiple of three bytes.
    constexpr std::size_t kChunk = 3u * 1024u * 1024u;
    text.reserve((bytes.size() + 2u) / 3u * 4u);
    std::string block;
    for (std::size_t offset = 0; offset < bytes.size(); offset += kChunk) {
        const std::size_t count = std::min(kChunk, bytes.size() - offset);
        block.resize((count + 2u) / 3u * 4u + 1u);
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(block.data()),
                                            bytes.data() + offset, static_cast<int>(count));
        text.append(block.data(), static_cast<std::size_t>(written));
    }
    return text;
}

std::string EncodeBase64(std::string_view text) {
    return EncodeBase64(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string NewUuid() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the random source failed");
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0Fu) | 0x40u);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3Fu) | 0x80u);  // RFC 4122 variant
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text.push_back('-');
        }
        text.push_back(kHexDigits[bytes[i] >> 4]);
        text.push_back(kHexDigits[bytes[i] & 0x0Fu]);
    }
    return text;
}

std::string FormUrlEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char raw : text) {
        const auto c = static_cast<unsigned char>(raw);
        if (IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '*') {
            out.push_back(raw);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            AppendPercent(out, c);
        }
    }
    return out;
}

std::string UrlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char raw : text) {
        const auto c = static_cast<unsigned char>(raw);
        if (IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(raw);
        } else {
            AppendPercent(out, c);
        }
    }
    return out;
}

}  // namespace fd::http
