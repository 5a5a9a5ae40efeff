// The decoding of compressed server answers: Base64, then gzip, then the text's encoding (UTF-8,
// or UTF-16 behind a byte-order mark).
//
// Input byte 0 chooses what the rest is. Even: the Base64 text of an answer, decoded as the
// request queue decodes one; it either decodes within the size limit or is refused with a reason.
// Odd: raw bytes, read as gzip as they are (within a small limit, which must hold), and passed
// through both encoders and back, which must give them back unchanged.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "core/logging/Logging.h"
#include "core/utilities/Utils.h"
#include "platform/http/Decoding.h"
#include "platform/http/Encoding.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fd::fuzz::QuietEngineLog();
    fd::Logging::ActiveChannels(fd::LoggingChannel::All);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fd::fuzz::Require;
    if (size < 1) {
        return 0;
    }
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    if ((data[0] & 1) == 0) {
        const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
        const fd::Result<std::string> decoded = fd::Utils::DecompressGZip(text);
        if (decoded.Ok()) {
            Require(decoded.Value().size() <= fd::Utils::kMaxDecompressedBytes,
                    "a decoded answer is larger than the limit");
        } else {
            Require(!decoded.Error().message.empty(), "a refused answer gives no reason");
        }
        return 0;
    }

    constexpr std::size_t kSmallLimit = 1u << 20;
    const fd::http::DecodeResult inflated = fd::http::DecompressGzip(rest, kSmallLimit);
    Require(!inflated.Ok() || inflated.bytes.size() <= kSmallLimit, "gzip output beyond its limit");

    const std::vector<std::uint8_t> original(rest.begin(), rest.end());
    const fd::http::DecodeResult base64 = fd::http::DecodeBase64(fd::http::EncodeBase64(rest));
    Require(base64.Ok() && base64.bytes == original, "Base64 does not give back what it encoded");
    const std::vector<std::uint8_t> compressed = fd::http::CompressGzip(rest);
    const fd::http::DecodeResult gzip = fd::http::DecompressGzip(compressed, original.size() + 1);
    Require(gzip.Ok() && gzip.bytes == original, "gzip does not give back what it compressed");
    const fd::Result<std::string> answer = fd::Utils::DecompressGZip(fd::http::EncodeBase64(compressed));
    Require(answer.Ok(), "a well-formed compressed answer is refused");
    return 0;
}
