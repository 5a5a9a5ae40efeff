/*
 * Texels lie in one row-major byte array, sized once from the clamped width and height and the
 * format's channel count. Writes and reads check the bounds first, then use the same index formula
 * and a matching pair of float and byte converters.
 */
#include "platform/engine/Texture.h"

#include <algorithm>
#include <cmath>

namespace fd::engine {

namespace {

// Clamping first keeps the rounded value within a byte: 1.7 gives 255, and 0.5 gives 128, which
// reads back as about 0.502.
std::uint8_t TexelChannelToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

float TexelByteToChannel(std::uint8_t value) {
    return static_cast<float>(value) / 255.0f;
}

}  // namespace

RuntimeTexture::RuntimeTexture(int width, int height, TextureFormat format, bool mipChain)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_format(format), m_mipChain(mipChain) {
    m_texels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) *
                        static_cast<std::size_t>(Channels()),
                    0);
}

bool RuntimeTexture::SetPixel(int x, int y, const Color& color) {
    if (!Inside(x, y)) {
        return false;
    }
    // In an RGBA32 texture 4 wide, texel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) *
        static_cast<std::size_t>(Channels());
    m_texels[at] = TexelChannelToByte(color.r);
    // An R8 texel is one byte, so at + 1 would already be its neighbour; green, blue and alpha are
    // dropped.
    if (m_format == TextureFormat::RGBA32) {
        m_texels[at + 1] = TexelChannelToByte(color.g);
        m_texels[at + 2] = TexelChannelToByte(color.b);
        m_texels[at + 3] = TexelChannelToByte(color.a);
    }
    return true;
}

Color RuntimeTexture::GetPixel(int x, int y) const {
    if (!Inside(x, y)) {
        return Color{0, 0, 0, 0};
    }
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) *
        static_cast<std::size_t>(Channels());
    if (m_format == TextureFormat::R8) {
        return Color{TexelByteToChannel(m_texels[at]), 0.0f, 0.0f, 1.0f};
    }
    return Color{TexelByteToChannel(m_texels[at]), TexelByteToChannel(m_texels[at + 1]),
                 TexelByteToChannel(m_texels[at + 2]), TexelByteToChannel(m_texels[at + 3])};
}

}  // namespace fd::engine
