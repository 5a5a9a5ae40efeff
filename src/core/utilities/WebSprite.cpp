/*
 * Builds a sprite from downloaded bytes by reading just the fixed start of a PNG; the pixels are
 * not decoded here, and the bytes are kept encoded.
 */
#include "core/utilities/WebSprite.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace fd {

namespace {

// Most significant byte first, so 00 00 01 00 gives 256. The caller must make sure that at + 3 is
// inside the vector.
std::uint32_t ReadBigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (static_cast<std::uint32_t>(bytes[at]) << 24) | (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | static_cast<std::uint32_t>(bytes[at + 3]);
}

}  // namespace

Result<WebSprite> WebSprite::FromPng(std::vector<std::uint8_t> bytes) {
    static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, then the first chunk, which must be IHDR: length, type, width, height.
    if (bytes.size() < 24 || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()) ||
        bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') {
        return Error{"not a PNG image"};
    }
    // The width follows 8 signature, 4 length and 4 type bytes, and the height ends at byte 23,
    // hence the minimum of 24.
    const std::uint32_t width = ReadBigEndian(bytes, 16);
    const std::uint32_t height = ReadBigEndian(bytes, 20);
    // Compared while still unsigned, so that a value above the int range is refused here instead
    // of turning negative in the casts below.
    if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(kMaxEdge) ||
        height > static_cast<std::uint32_t>(kMaxEdge)) {
        return Error{"PNG image of unusable size " + std::to_string(width) + "x" + std::to_string(height)};
    }
    WebSprite sprite;
    sprite.width = static_cast<int>(width);
    sprite.height = static_cast<int>(height);
    sprite.rectPosition = Vector2F(0.0f, 0.0f);
    sprite.rectSize = Vector2F(static_cast<float>(width), static_cast<float>(height));
    sprite.pivot = Vector2F(0.0f, 0.0f);
    sprite.encoded = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    return sprite;
}

}  // namespace fd
