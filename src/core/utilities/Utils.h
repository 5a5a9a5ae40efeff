#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "vocabulary/Result.h"

namespace fd {

// Decoding of the game server's compressed answers.
class Utils final {
public:
    // Largest text a compressed answer may expand to; beyond it the answer is refused.
    static constexpr std::size_t kMaxDecompressedBytes = 32u * 1024u * 1024u;
    // Longest Base64 text accepted (what the largest answer could be encoded as, with room).
    static constexpr std::size_t kMaxInputLength = 48u * 1024u * 1024u;

    // Decodes `input` as Base64, decompresses the bytes as gzip and reads the result as text:
    // UTF-8, unless a byte-order mark says UTF-16 (then converted to UTF-8); a UTF-8 mark is
    // dropped. Input that is not Base64, bytes that are not gzip, and output beyond
    // kMaxDecompressedBytes are logged on the Network channel and returned as the error.
    static Result<std::string> DecompressGZip(std::string_view input);
};

}  // namespace fd
