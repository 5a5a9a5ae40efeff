#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fd::http {

// Decoded bytes, or why the input could not be decoded.
struct DecodeResult {
    std::vector<std::uint8_t> bytes;
    std::string error;  // empty on success

    bool Ok() const { return error.empty(); }
};

// Standard Base64 (RFC 4648 alphabet, "=" padding). Whitespace is skipped; anything else outside
// the alphabet, a length that is not a multiple of four, or padding in the middle is an error.
DecodeResult DecodeBase64(std::string_view text);

// Decompresses one or more concatenated gzip members. Truncated or corrupt data, trailing bytes
// that are no gzip member, and output beyond `maxOutputBytes` are errors (the limit guards against
// small inputs that expand without bound).
DecodeResult DecompressGzip(std::span<const std::uint8_t> data, std::size_t maxOutputBytes);

// Compresses `data` as one gzip member (RFC 1952) at the default level.
std::vector<std::uint8_t> CompressGzip(std::span<const std::uint8_t> data);

}  // namespace fd::http
