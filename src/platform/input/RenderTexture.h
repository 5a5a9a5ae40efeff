#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Texture.h"

namespace fd::input {

// The pixel layouts of render textures.
enum class RenderTextureFormat { ARGB32 = 0 };

// A picture a camera renders into, headless: it holds its size and no pixels. Temporary ones are
// taken with GetTemporary and handed back with ReleaseTemporary; LiveTemporaries counts those not
// handed back yet, so that a leak shows; Live counts every render texture not yet destroyed. Main
// thread only.
class RenderTexture final : public engine::Texture {
public:
    RenderTexture(int width, int height, int depth = 0,
                  RenderTextureFormat format = RenderTextureFormat::ARGB32)
        : m_width(width), m_height(height), m_depth(depth), m_format(format) {
        ++LiveCount();
    }
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    // Bits of the depth buffer.
    int Depth() const { return m_depth; }
    RenderTextureFormat Format() const { return m_format; }
    bool useMipMap = false;
    bool autoGenerateMips = false;
    // Makes the texture on the device now rather than at its first use.
    void Create() { m_created = true; }
    bool IsCreated() const { return m_created; }

    static int Live() { return LiveCount(); }

    static RenderTexture* GetTemporary(int width, int height);
    // Releasing null, or a texture not taken with GetTemporary, does nothing.
    static void ReleaseTemporary(RenderTexture* texture);
    static int LiveTemporaries();

    // The texture the pixel reads come from (null: the screen).
    static RenderTexture* Active();
    static void SetActive(RenderTexture* texture);

private:
    static int& LiveCount();

    int m_width = 0;
    int m_height = 0;
    int m_depth = 0;
    RenderTextureFormat m_format = RenderTextureFormat::ARGB32;
    bool m_created = false;
};

// A picture in memory, headless: reading pixels from a render texture leaves it empty, so its
// JPEG encoding has no bytes. Textures made are counted until destroyed.
class Texture2D final {
public:
    Texture2D(int width, int height);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Copies the rectangle (x, y, width, height) of the active render texture to (toX, toY).
    void ReadPixels(int x, int y, int width, int height, int toX, int toY);
    void Apply() {}
    std::vector<std::uint8_t> EncodeToJPG() const { return m_jpeg; }

    static int LiveTextures();

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_jpeg;
};

}  // namespace fd::input
