/*
 * Turns bytes and text into plain ASCII forms: a hex digest, Base64, a random identifier and two
 * kinds of percent-escaping. The functions share only constant digit tables, and each returns a
 * string of its own, so there is no order of calls to keep. The two escapers differ in which
 * punctuation they let through and in how they write a space; both hand the remaining bytes to one
 * helper that writes upper-case hex.
 */
#include "platform/http/Encoding.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <nettle/md5.h>
#include <openssl/evp.h>
#include <stdexcept>
#include <sys/random.h>

namespace fd::http {

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kUpperHexDigits = "0123456789ABCDEF";

// Compares ASCII ranges, so the C locale has no say, and bytes from 0x80 up never count as
// letters: UTF-8 text is escaped byte by byte.
bool IsAlnum(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The high four bits come first: '/' (0x2F) becomes "%2F". The parameter must stay unsigned, since
// a negative char would shift to a negative table index.
void AppendPercent(std::string& out, unsigned char c) {
    out.push_back('%');
    out.push_back(kUpperHexDigits[c >> 4]);
    out.push_back(kUpperHexDigits[c & 0x0Fu]);
}

}  // namespace

std::string Md5Hex(std::string_view data) {
    // Nettle's digest keeps no global state: the crypto library's first digest set up its
    // algorithm store, which cost the game's start-up more than all its request hashes.
    md5_ctx context{};
    md5_init(&context);
    md5_update(&context, data.size(), reinterpret_cast<const std::uint8_t*>(data.data()));
    std::array<std::uint8_t, MD5_DIGEST_SIZE> digest{};
    md5_digest(&context, digest.size(), digest.data());
    std::string hex(digest.size() * 2u, '0');
    for (std::size_t i = 0; i < digest.size(); ++i) {
        hex[2u * i] = kHexDigits[digest[i] >> 4];
        hex[2u * i + 1u] = kHexDigits[digest[i] & 0x0Fu];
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
    // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2u) / 3u * 4u);
    std::string block;
    // Only the last chunk can end in padding, because the earlier ones hold whole three-byte
    // groups; that is why the pieces join into one valid text.
    for (std::size_t offset = 0; offset < bytes.size(); offset += kChunk) {
        const std::size_t count = std::min(kChunk, bytes.size() - offset);
        // The extra byte takes the NUL that EVP_EncodeBlock writes after the text. Its return
        // value does not count that NUL, so the append below leaves it out.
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
    // The kernel's random source, not OpenSSL's: OpenSSL's generator would make the process read
    // the system's OpenSSL configuration at the first request, which only TLS needs (see
    // BeastHttpClient).
    std::array<unsigned char, 16> bytes{};
    // getrandom may deliver fewer bytes than asked for, so the loop continues behind those already
    // filled.
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        // A signal interrupted the call before it delivered anything; this is no failure, so ask
        // again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            throw std::runtime_error("the random source failed");
        }
        filled += static_cast<std::size_t>(got);
    }
    // Six of the 128 bits are fixed here and 122 stay random: 0xAB in byte 6 becomes 0x4B, 0xFF in
    // byte 8 becomes 0xBF.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0Fu) | 0x40u);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3Fu) | 0x80u);  // RFC 4122 variant
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before these bytes give groups of 8, 4, 4, 4 and 12 digits.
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
            // A literal '+' falls to the branch below and becomes "%2B", so a decoder can tell it
            // from a space.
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
