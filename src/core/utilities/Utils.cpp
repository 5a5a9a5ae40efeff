/*
 * Turns a compressed server answer into UTF-8 text in stages: length check, Base64, gzip, then a
 * byte-order-mark check that picks the text conversion. The first stage to fail ends the work
 * through one shared helper, which logs the reason and builds the returned error. The text stage
 * has no failure result; malformed UTF-16 is replaced or cut instead.
 */
#include "core/utilities/Utils.h"

#include <cstdint>
#include <vector>

#include "core/logging/Logging.h"
#include "platform/http/Decoding.h"

namespace fd {

namespace {

// Puts the top bits in a lead byte and each further 6 bits in a byte starting with binary 10:
// U+20AC becomes E2 82 AC. Surrogates must be filtered out by the caller.
void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// UTF-16 code units after a byte-order mark, to UTF-8. Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(const std::vector<std::uint8_t>& bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    const auto unitAt = [&](std::size_t i) -> std::uint32_t {
        return bigEndian ? (static_cast<std::uint32_t>(bytes[i]) << 8) | bytes[i + 1]
                         : (static_cast<std::uint32_t>(bytes[i + 1]) << 8) | bytes[i];
    };
    std::size_t i = 2;
    // A unit needs two bytes, so an odd last byte is dropped.
    while (i + 1 < bytes.size()) {
        const std::uint32_t unit = unitAt(i);
        i += 2;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < bytes.size()) {
            const std::uint32_t low = unitAt(i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                i += 2;
                // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        // A high surrogate without its partner has consumed only itself, so the unit after it is
        // still read in the next round.
        AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFDu : unit);
    }
    return out;
}

std::string ReadText(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        return std::string(bytes.begin() + 3, bytes.end());
    }
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        return Utf16ToUtf8(bytes, false);
    }
    if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        return Utf16ToUtf8(bytes, true);
    }
    // Without a mark the bytes are taken as UTF-8 just as they are.
    return std::string(bytes.begin(), bytes.end());
}

Error Fail(const std::string& reason) {
    std::string message = "[Utils] DecompressGZip failed: " + reason;
    FD_LOG_ERROR(LoggingChannel::Network, message);
    return Error{std::move(message)};
}

}  // namespace

Result<std::string> Utils::DecompressGZip(std::string_view input) {
    // Tested before decoding, so an overlong input costs no decoding work.
    if (input.size() > kMaxInputLength) {
        return Fail("input of " + std::to_string(input.size()) + " characters is too long");
    }
    const http::DecodeResult decoded = http::DecodeBase64(input);
    if (!decoded.Ok()) {
        return Fail(decoded.error);
    }
    const http::DecodeResult inflated = http::DecompressGzip(decoded.bytes, kMaxDecompressedBytes);
    if (!inflated.Ok()) {
        return Fail(inflated.error);
    }
    return ReadText(inflated.bytes);
}

}  // namespace fd
