/*
 * Converts between encoded and raw bytes entirely in memory: Base64 text to bytes, gzip to bytes
 * and bytes to gzip. The functions share no mutable state, only a constant lookup table, so calls
 * are independent and need no order. The two decoders report bad input through
 * `DecodeResult::error` and then hand back no bytes, while the compressor throws
 * `std::runtime_error`. Both gzip directions pump zlib through a fixed stack buffer and append
 * what each round produced to a growing vector.
 */
#include "platform/http/Decoding.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <zlib.h>

namespace fd::http {

namespace {

// Maps each byte value to its 6-bit value, or to -1 outside the alphabet. "=" stays at -1 too,
// which is how padding in the wrong place gets rejected.
constexpr std::array<std::int8_t, 256> MakeBase64Table() {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        // The index must be unsigned: a plain char may be negative for bytes above 127.
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr std::array<std::int8_t, 256> kBase64Table = MakeBase64Table();

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

DecodeResult DecodeBase64(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (const char c : text) {
        if (!IsSpace(c)) {
            clean.push_back(c);
        }
    }
    DecodeResult result;
    if (clean.size() % 4 != 0) {
        result.error = "Base64 text length is not a multiple of four";
        return result;
    }
    // At most two "=" are set aside. In "A===" the first "=" is still decoded as data and fails
    // the table lookup.
    std::size_t padding = 0;
    if (!clean.empty() && clean.back() == '=') {
        padding = clean.size() >= 2 && clean[clean.size() - 2] == '=' ? 2 : 1;
    }
    result.bytes.reserve(clean.size() / 4 * 3);
    // Holds bits not yet written out; older bits shift off the top harmlessly. For "TWE=", 19 and
    // 22 give 12 bits, so 77 is written and 4 bits stay; 4 makes 10 bits, so 97 is written and the
    // last 2 are dropped.
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < clean.size() - padding; ++i) {
        const std::int8_t value = kBase64Table[static_cast<unsigned char>(clean[i])];
        if (value < 0) {
            result.bytes.clear();
            // The position counts characters after whitespace was removed, not those of the
            // caller's text.
            result.error = "Base64 text holds a character outside the alphabet at " + std::to_string(i);
            return result;
        }
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            result.bytes.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFFu));
        }
    }
    return result;
}

DecodeResult DecompressGzip(std::span<const std::uint8_t> data, std::size_t maxOutputBytes) {
    DecodeResult result;
    if (data.empty()) {
        result.error = "gzip data is empty";
        return result;
    }
    // `avail_in` is a uInt, so a larger size would be cut by the cast below.
    if (data.size() > std::numeric_limits<uInt>::max()) {
        result.error = "gzip data is too large";
        return result;
    }
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        result.error = "could not start the gzip decoder";
        return result;
    }
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    std::array<std::uint8_t, 16384> chunk{};
    int status = Z_OK;
    while (true) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            break;
        }
        const std::size_t produced = chunk.size() - stream.avail_out;
        // Checked before the append, so `bytes` never exceeds the limit, which covers all members
        // together.
        if (result.bytes.size() + produced > maxOutputBytes) {
            status = Z_BUF_ERROR;
            result.error = "gzip output larger than " + std::to_string(maxOutputBytes) + " bytes";
            break;
        }
        result.bytes.insert(result.bytes.end(), chunk.begin(),
                            chunk.begin() + static_cast<std::ptrdiff_t>(produced));
        if (status == Z_STREAM_END) {
            if (stream.avail_in == 0) {
                break;
            }
            // Another member follows (concatenated gzip files decode as one stream).
            if (inflateReset(&stream) != Z_OK) {
                status = Z_DATA_ERROR;
                break;
            }
            continue;
        }
        if (stream.avail_in == 0 && produced == 0) {
            status = Z_BUF_ERROR;  // input ended before the stream did
            break;
        }
    }
    const char* message = stream.msg;
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        // The output limit has already set its own error, which must not be replaced.
        if (result.error.empty()) {
            result.error = message != nullptr ? std::string("corrupt gzip data: ") + message
                                              : std::string("truncated gzip data");
        }
        result.bytes.clear();
    }
    return result;
}

std::vector<std::uint8_t> CompressGzip(std::span<const std::uint8_t> data) {
    z_stream stream{};
    // 16 + MAX_WBITS asks zlib for a gzip wrapper instead of a zlib one.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("could not start the gzip encoder");
    }
    std::vector<std::uint8_t> out;
    std::array<std::uint8_t, 16384> chunk{};
    std::size_t offset = 0;
    int status = Z_OK;
    do {
        // Input goes in slices of at most 1 MiB, so the count fits `avail_in`: 2.5 MiB takes three
        // rounds, the last with Z_FINISH. Empty input gets Z_FINISH at once and still yields a
        // complete gzip member.
        const std::size_t count = std::min<std::size_t>(data.size() - offset, 1u << 20);
        stream.next_in = const_cast<Bytef*>(data.data() + offset);
        stream.avail_in = static_cast<uInt>(count);
        offset += count;
        const int flush = offset == data.size() ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = chunk.data();
            stream.avail_out = static_cast<uInt>(chunk.size());
            status = deflate(&stream, flush);
            const std::size_t produced = chunk.size() - stream.avail_out;
            out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(produced));
        } while (stream.avail_out == 0);
    } while (status == Z_OK);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        throw std::runtime_error("gzip compression failed");
    }
    return out;
}

}  // namespace fd::http
