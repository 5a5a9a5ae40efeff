#pragma once

#include <cstdint>
#include <vector>

namespace fd::input {

// A picture a camera renders into, headless: it holds its size and no pixels. Temporary ones are
// taken with GetTemporary and handed back with ReleaseTemporary; LiveTemporaries counts those not
// handed back yet, so that a leak shows. Main thread only.
class RenderTexture final {
public:
    RenderTexture(int width, int height) : m_width(width), m_height(height) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    static RenderTexture* GetTemporary(int width, int height);
    // Releasing null, or a texture not taken with GetTemporary, does nothing.
    static void ReleaseTemporary(RenderTexture* texture);
    static int LiveTemporaries();

    // The texture the pixel reads come from (null: the screen).
    static RenderTexture* Active();
    static void SetActive(RenderTexture* texture);

private:
    int m_width = 0;
    int m_height = 0;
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
