#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Color.h"

namespace fd::engine {

// The texel layouts of run-time textures.
enum class TextureFormat {
    R8,      // one 8-bit channel, read back as (r, 0, 0, 1)
    RGBA32,  // four 8-bit channels
};

// What a material may show as its main texture: anything with a size (render textures of the
// input module derive from it).
class Texture {
public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

// How a texture is sampled between texels.
enum class FilterMode { Point, Bilinear, Trilinear };

// A texture made at run time whose texels the game writes and reads, headless: texels are kept in
// memory as 8-bit channels (written colours are clamped to 0..1 and rounded to 1/255). A new
// texture holds zeros. Reads and writes outside the texture are refused (false, or a zero colour)
// instead of reaching other memory. Apply uploads nothing here; it counts the uploads so that tests
// can tell one happened. Main thread only.
class RuntimeTexture final {
public:
    // A width or height below 0 counts as 0.
    RuntimeTexture(int width, int height, TextureFormat format, bool mipChain = false);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    TextureFormat Format() const { return m_format; }
    bool HasMipMaps() const { return m_mipChain; }

    FilterMode filterMode = FilterMode::Bilinear;
    int anisoLevel = 1;

    // Writes the texel; false (nothing written) outside the texture.
    bool SetPixel(int x, int y, const Color& color);
    // The texel; a zero colour outside the texture.
    Color GetPixel(int x, int y) const;
    void Apply() { ++m_applies; }
    int AppliedCount() const { return m_applies; }

private:
    int Channels() const { return m_format == TextureFormat::R8 ? 1 : 4; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    int m_width = 0;
    int m_height = 0;
    TextureFormat m_format = TextureFormat::RGBA32;
    bool m_mipChain = false;
    int m_applies = 0;
    std::vector<std::uint8_t> m_texels;
};

using TexturePtr = std::shared_ptr<RuntimeTexture>;

}  // namespace fd::engine
