#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fd::input {
class PointerInput;
}

namespace fd::render {

struct DrawList;

// Pixels of a drawn screen: 8-bit red, green, blue and alpha, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // The pixel at (x, y) in screen coordinates (from the bottom-left corner), as 0xRRGGBBAA.
    std::uint32_t At(int x, int y) const;
};

// Writes `image` as a PNG file at `path` (opened as given); false with `error` set on failure.
bool WritePng(const RgbaImage& image, const std::string& path, std::string& error);
// Reads a PNG file into 8-bit RGBA; false with `error` set on failure.
bool ReadPng(const std::string& path, RgbaImage& image, std::string& error);

// Where the SDL2 back end finds DejaVu Sans by default (Debian's fonts-dejavu-core).
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The SDL2 back end's drawing of a draw list. Pictures without pixels are placeholders: the shape
// filled with FillColor, outlined, and the sprite's or texture's name in small text where it fits;
// labels are drawn in the font, wrapped to their rectangle and placed by their alignment; every
// item is clipped to its masks' rectangle and blended by its alpha.
class ScreenPainter;

// Draws draw lists offscreen, with SDL's software renderer on a memory surface: no display needed.
class OffscreenScreen {
public:
    explicit OffscreenScreen(std::string fontPath = kDefaultFontPath);
    ~OffscreenScreen();
    OffscreenScreen(const OffscreenScreen&) = delete;
    OffscreenScreen& operator=(const OffscreenScreen&) = delete;

    // Empty when the font could be opened and SDL started; else what failed.
    const std::string& Error() const { return m_error; }

    // The list drawn at `scale` (the image is the list's screen size times the scale, rounded).
    RgbaImage Draw(const DrawList& list, float scale = 1.0f);

private:
    struct Target;
    std::string m_fontPath;
    std::string m_error;
    std::unique_ptr<ScreenPainter> m_painter;
    std::unique_ptr<Target> m_target;
};

// A desktop window that shows draw lists scaled to fit, and feeds SDL's mouse and keys into a
// PointerInput: positions in screen pixels from the bottom left, the three buttons, the wheel as
// the "Mouse ScrollWheel" axis, Escape, left shift and left control.
//
// The window has a thread of its own, the only one that calls SDL's video functions: it makes the
// window and its renderer, moves the desktop's events into SDL's event queue and draws. Draw hands
// a list to it and returns at once (a list it has not begun when a newer one comes is dropped for
// the newer), so the caller's frame neither waits for a drawing nor finds its caches filled by one;
// the drawing thread reads the items' shapes, colours, names and texts, never `object` or
// `graphic`. Poll takes what the queue holds on the caller's thread. Make, poll, draw and destroy a
// window from one thread.
class WindowScreen {
public:
    WindowScreen(int screenWidth, int screenHeight, float scale, std::string fontPath = kDefaultFontPath);
    ~WindowScreen();
    WindowScreen(const WindowScreen&) = delete;
    WindowScreen& operator=(const WindowScreen&) = delete;

    const std::string& Error() const { return m_error; }

    // Reads the window's pending events into `input`; false once the window was closed.
    bool Poll(input::PointerInput& input);
    void Draw(const DrawList& list);
    void Draw(DrawList&& list);
    // Waits until the drawing thread has drawn every list handed to it that it has not dropped.
    void Flush();
    // The lists drawn so far (each shown in the window).
    std::int64_t ListsDrawn() const;

private:
    struct Drawing;
    int m_screenHeight;
    float m_scale;
    std::string m_error;
    std::unique_ptr<Drawing> m_drawing;
};

}  // namespace fd::render
