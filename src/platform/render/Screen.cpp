// The SDL2 back end: SDL's renderer fills the draw list's shapes (SDL_RenderGeometry), outlines
// them, clips to the masks and blends by alpha; SDL2_ttf draws the text. SDL appears in this file
// only. The program does not link SDL: its functions are taken from the libraries when the first
// screen is made, so a run that never asks for one never loads them.
#include "platform/render/Screen.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/engine/RichText.h"
#include "platform/input/PointerInput.h"
#include "platform/render/DrawList.h"
#include "platform/render/SharedLibrary.h"

namespace fd::render {

namespace {

// The functions of SDL2 and of SDL2_ttf that this file calls.
#define FD_SDL_FUNCTIONS(X)           \
    X(SDL_GetError)                   \
    X(SDL_InitSubSystem)              \
    X(SDL_QuitSubSystem)              \
    X(SDL_WasInit)                    \
    X(SDL_Quit)                       \
    X(SDL_CreateWindow)               \
    X(SDL_DestroyWindow)              \
    X(SDL_CreateRenderer)             \
    X(SDL_CreateSoftwareRenderer)     \
    X(SDL_DestroyRenderer)            \
    X(SDL_RenderClear)                \
    X(SDL_RenderPresent)              \
    X(SDL_RenderFlush)                \
    X(SDL_SetRenderDrawColor)         \
    X(SDL_SetRenderDrawBlendMode)     \
    X(SDL_RenderSetClipRect)          \
    X(SDL_RenderGeometry)             \
    X(SDL_RenderDrawLineF)            \
    X(SDL_RenderFillRect)             \
    X(SDL_RenderCopy)                 \
    X(SDL_CreateTextureFromSurface)   \
    X(SDL_DestroyTexture)             \
    X(SDL_SetTextureColorMod)         \
    X(SDL_SetTextureAlphaMod)         \
    X(SDL_SetTextureBlendMode)        \
    X(SDL_CreateRGBSurfaceWithFormat) \
    X(SDL_FreeSurface)                \
    X(SDL_IntersectRect)              \
    X(SDL_PumpEvents)                 \
    X(SDL_PeepEvents)
// Kept apart from the SDL list because these names are looked up in another library; both lists
// end up as members of SdlFunctions.
#define FD_TTF_FUNCTIONS(X)   \
    X(TTF_Init)               \
    X(TTF_Quit)               \
    X(TTF_OpenFont)           \
    X(TTF_CloseFont)          \
    X(TTF_FontHeight)         \
    X(TTF_RenderUTF8_Blended) \
    X(TTF_RenderUTF8_Blended_Wrapped)

// Holds both libraries' functions as pointers typed by the SDL headers. When `error` is not empty
// some of them may still be null, so users check it before the first call.
struct SdlFunctions {
#define FD_SDL_MEMBER(name) decltype(&::name) name = nullptr;
    FD_SDL_FUNCTIONS(FD_SDL_MEMBER)
    FD_TTF_FUNCTIONS(FD_SDL_MEMBER)
#undef FD_SDL_MEMBER
    // Empty when every function was found; else what is missing.
    std::string error;
};

// SDL2 and SDL2_ttf, loaded on the first call, once for the process.
const SdlFunctions& LoadedSdl() {
    // Runs once for the process, under the lock the language puts around a local static, so the
    // window's thread and its caller may both ask first. A failure is kept and not tried again.
    static const SdlFunctions functions = [] {
        SdlFunctions loaded;
        SharedLibrary sdl(FD_SDL2_LIBRARY);
#define FD_SDL_RESOLVE(name) sdl.Resolve(loaded.name, #name);
        FD_SDL_FUNCTIONS(FD_SDL_RESOLVE)
#undef FD_SDL_RESOLVE
        if (!sdl.Error().empty()) {
            loaded.error = "SDL2 is not available: " + sdl.Error();
            return loaded;
        }
        // Reached only when all of SDL2 was found; otherwise the message names SDL2 alone and the
        // text library is not tried.
        SharedLibrary ttf(FD_SDL2_TTF_LIBRARY);
#define FD_TTF_RESOLVE(name) ttf.Resolve(loaded.name, #name);
        FD_TTF_FUNCTIONS(FD_TTF_RESOLVE)
#undef FD_TTF_RESOLVE
        if (!ttf.Error().empty()) {
            loaded.error = "SDL2_ttf is not available: " + ttf.Error();
        }
        return loaded;
    }();
    return functions;
}

// What the screen shows where nothing is drawn.
constexpr SDL_Color kBackground{38, 44, 52, 255};
// The text size of a placeholder's name, in screen pixels, and the smallest text drawn at all.
constexpr float kNameTextSize = 14.0f;
// Also in screen pixels, before the drawing scale: at scale 0.5 a map caption is drawn at size 10
// and a placeholder's name at size 7.
constexpr float kMapCaptionSize = 20.0f;
// Compared with the size after scaling and rounding: a size 14 name at scale 0.4 gives 5.6, rounds
// to 6 and is drawn; at 0.35 it gives 5 and is left out.
constexpr int kSmallestText = 6;
// Text textures kept for later frames before the cache starts afresh.
constexpr std::size_t kTextCacheLimit = 8192;

// Clamps before scaling, so a shade that pushes a colour above 1 stays at 255 instead of wrapping
// round. 0.5 gives 127.5, which rounds to 128.
std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(const engine::Color& color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

// SDL2_ttf's start and end and its fonts' opening and closing share FreeType's library object, which
// takes one caller at a time; a window's painter works on the window's thread beside any other.
std::mutex& FontLibraryMutex() {
    // A local static, so it exists before the first painter needs it, whichever thread makes that
    // painter. It is not recursive: a holder must not call Font(), which may lock it too.
    static std::mutex mutex;
    return mutex;
}

}  // namespace

// Paints a draw list through whatever renderer is bound, for both the offscreen image and the
// window. The order is construct, Bind, then Paint as often as wanted. It caches fonts, text
// textures and the renderer's clip and blend state without a lock of its own, so one painter is
// used by one thread at a time, and nothing else should change that renderer's clip or blend mode.
class ScreenPainter {
public:
    // Does not throw on failure: the reason is left in Error(), and the early returns keep null
    // function pointers from being called.
    explicit ScreenPainter(std::string fontPath) : m_sdl(LoadedSdl()), m_fontPath(std::move(fontPath)) {
        if (!m_sdl.error.empty()) {
            m_error = m_sdl.error;
            return;
        }
        // The lock lives until the end of this if statement, so it also covers reading the error.
        // It is released before Font() below, which takes the same mutex and would otherwise block
        // for ever.
        if (const std::lock_guard lock(FontLibraryMutex()); m_sdl.TTF_Init() != 0) {
            m_error = std::string("SDL2_ttf did not start: ") + m_sdl.SDL_GetError();
            return;
        }
        // Set only once TTF_Init has succeeded, so that the destructor calls TTF_Quit exactly when
        // there is a start to match.
        m_ttf = true;
        // Opens the font at one size now, so a bad path is reported at construction and not at the
        // first text. The opened font stays in the cache.
        if (TTF_Font* probe = Font(12); probe == nullptr) {
            m_error = "cannot open the font " + m_fontPath + ": " + m_sdl.SDL_GetError();
        }
    }
    // The renderer bound last must still exist here, unless Bind(nullptr) was called earlier,
    // because its textures are destroyed first. Fonts are closed before TTF_Quit, which ends the
    // library they belong to. If SDL was not loaded there is no renderer, no font and no start, so
    // no null pointer is called.
    ~ScreenPainter() {
        Bind(nullptr);
        const std::lock_guard lock(FontLibraryMutex());
        for (auto& [size, font] : m_fonts) {
            if (font != nullptr) {
                m_sdl.TTF_CloseFont(font);
            }
        }
        if (m_ttf) {
            m_sdl.TTF_Quit();
        }
    }
    ScreenPainter(const ScreenPainter&) = delete;
    ScreenPainter& operator=(const ScreenPainter&) = delete;

    const std::string& Error() const { return m_error; }

    // Textures belong to one renderer: a new one drops those made for the old.
    void Bind(SDL_Renderer* renderer) {
        // Binding the same renderer again keeps the text cache, which lets the offscreen screen
        // call Bind before every drawing at no cost.
        if (renderer == m_renderer) {
            return;
        }
        ClearTexts();
        m_renderer = renderer;
        // The new renderer's state is unknown, so the remembered one is made to match nothing: the
        // next SetBlend, and the next SetClip(nullptr), then really reach SDL.
        m_blend = SDL_BLENDMODE_INVALID;
        m_clipped = true;
    }

    // Needs a bound renderer. Takes the scale and sizes first, since ToView and the off-screen
    // test in PaintItem read them, then resets the renderer, clears it and paints the items in
    // list order, so later items cover earlier ones.
    void Paint(const DrawList& list, float scale) {
        m_scale = scale;
        m_height = static_cast<float>(list.height);
        m_viewWidth = static_cast<int>(std::lround(static_cast<float>(list.width) * scale));
        m_viewHeight = static_cast<int>(std::lround(static_cast<float>(list.height) * scale));
        SetBlend(SDL_BLENDMODE_BLEND);
        // Claims a clip is set so that the call below is not skipped as unchanged; every list then
        // starts from a renderer known to be unclipped.
        m_clipped = true;
        SetClip(nullptr);
        m_sdl.SDL_SetRenderDrawColor(m_renderer, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
        m_sdl.SDL_RenderClear(m_renderer);
        for (const DrawItem& item : list.items) {
            PaintItem(item);
        }
        SetClip(nullptr);
        SetBlend(SDL_BLENDMODE_BLEND);
        // Checked only after the last item, so no texture disappears between its lookup and its
        // use. One list may thus take the cache past the limit: 8192 entries are kept, 8193 are
        // all dropped and made again as needed.
        if (m_textCount > kTextCacheLimit) {
            ClearTexts();
        }
    }

private:
    // A null texture marks a text that could not be made; the entry is kept so that the attempt is
    // not repeated on every frame.
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // The renderer's state is set only when it changes: each change is a command SDL queues.
    void SetClip(const SDL_Rect* clip) {
        // With no clip wanted, there is nothing to do if none is set; with one wanted, there is
        // nothing to do only if the same rectangle is set already.
        if (clip == nullptr ? !m_clipped
                            : m_clipped && clip->x == m_clip.x && clip->y == m_clip.y &&
                                  clip->w == m_clip.w && clip->h == m_clip.h) {
            return;
        }
        m_clipped = clip != nullptr;
        if (clip != nullptr) {
            m_clip = *clip;
        }
        m_sdl.SDL_RenderSetClipRect(m_renderer, clip);
    }

    // This mode governs shapes, lines and filled rectangles. Textures carry their own blend mode,
    // set once in TextTexture, so text does not depend on it.
    void SetBlend(SDL_BlendMode mode) {
        if (mode != m_blend) {
            m_blend = mode;
            m_sdl.SDL_SetRenderDrawBlendMode(m_renderer, mode);
        }
    }

    // The list's y grows upwards from the bottom and SDL's grows downwards from the top. With
    // height 1000 and scale 0.5, the point (200, 900) lands at (100, 50).
    SDL_FPoint ToView(engine::Vector2 point) const {
        return {point.x * m_scale, (m_height - point.y) * m_scale};
    }

    // Rounds outwards, so the pixel box covers the whole rectangle; the flip makes max.y the top
    // edge. With height 1000 and scale 0.5, a rectangle from (11, 101) to (20, 200) becomes x 5, y
    // 400, width 5, height 50.
    SDL_Rect ToView(const ui::Rect& rect) const {
        const int left = static_cast<int>(std::floor(rect.min.x * m_scale));
        const int top = static_cast<int>(std::floor((m_height - rect.max.y) * m_scale));
        const int right = static_cast<int>(std::ceil(rect.max.x * m_scale));
        const int bottom = static_cast<int>(std::ceil((m_height - rect.min.y) * m_scale));
        return {left, top, right - left, bottom - top};
    }

    // Chooses how an item is painted. The order of the tests matters: a label wins over a badge, a
    // badge over a shape, and the clip is set before any of them draws.
    void PaintItem(const DrawItem& item) {
        const SDL_Rect box = ToView(item.bounds);
        // A box that merely touches an edge counts as outside: x = -40 with width 40 ends at 0 and
        // shows no pixel. The test uses the bounds alone, so they must enclose the item's points.
        if (box.x >= m_viewWidth || box.y >= m_viewHeight || box.x + box.w <= 0 || box.y + box.h <= 0) {
            return;  // off the screen
        }
        if (item.clip) {
            const SDL_Rect clip = ToView(*item.clip);
            // A mask without area lets nothing through, so the item ends here and the clip already
            // set stays as it is.
            if (clip.w <= 0 || clip.h <= 0) {
                return;
            }
            SetClip(&clip);
        } else {
            SetClip(nullptr);
        }
        if (item.kind == DrawKind::Label) {
            PaintLabel(item, box);
            return;
        }
        if (item.badge != 0) {
            PaintBadge(item, box);
            return;
        }
        const engine::Color fill = FillColor(item);
        FillShape(item, fill);
        // Tiles get their fill only, with no outline, hatching or name.
        if (item.kind == DrawKind::Tiles) {
            return;
        }
        if (!item.name.empty() || !item.caption.empty() || item.fill) {
            // The edge is the fill at 55 percent brightness with the same alpha: a channel of 0.8
            // becomes 0.44, or 112 of 255.
            const SDL_Color edge = ToSdl({fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.55f, fill.a});
            // Hatching comes before the outline and the name, so both lie on top of the strokes.
            if (item.style == ui::PlaceholderStyle::Site) {
                Hatch(item, edge);
            }
            OutlineShape(item, edge, item.style == ui::PlaceholderStyle::Ruin);
            PaintName(item, box);
        }
    }

    // Draws the item's triangles in one call. A point takes its own colour if there is one for
    // each point, else the fill darkened or lightened by its shade, else the plain fill.
    void FillShape(const DrawItem& item, const engine::Color& fill) {
        const SDL_Color color = ToSdl(fill);
        // The lists count only when they have exactly one entry per point; a list of another
        // length is ignored, which also keeps the indexing below within it.
        const bool perPoint =
            item.colors.size() == item.points.size() || item.shades.size() == item.points.size();
        // An opaque shape is written as it is: blending it would give the same pixels through an
        // intermediate surface for each triangle (SDL's software renderer).
        bool opaque = color.a == 255;
        // One point that is less than opaque is enough to need blending for the whole shape, since
        // the mode applies to the entire call.
        for (std::size_t i = 0; opaque && i < item.colors.size(); ++i) {
            opaque = item.colors[i].a >= 1.0f;
        }
        SetBlend(opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        m_vertices.clear();
        for (std::size_t i = 0; i < item.points.size(); ++i) {
            SDL_Color at = color;
            // Colours win when both lists fit the points. They replace the fill altogether, alpha
            // included, while a shade scales only red, green and blue.
            if (perPoint && item.colors.size() == item.points.size()) {
                at = ToSdl(item.colors[i]);
            } else if (perPoint) {
                const float shade = item.shades[i];
                at = ToSdl({fill.r * shade, fill.g * shade, fill.b * shade, fill.a});
            }
            m_vertices.push_back(SDL_Vertex{ToView(item.points[i]), at, SDL_FPoint{0.0f, 0.0f}});
        }
        // Widens the list's indices to the int that SDL_RenderGeometry is given. The vector is a
        // member so that its memory is reused from shape to shape.
        m_indices.assign(item.triangles.begin(), item.triangles.end());
        m_sdl.SDL_RenderGeometry(m_renderer, nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()),
                                 m_indices.data(), static_cast<int>(m_indices.size()));
        // Put back at once, because the outline, hatching and caption plate that may follow are
        // drawn with this mode and can be translucent.
        SetBlend(SDL_BLENDMODE_BLEND);
    }

    // Diagonal strokes across each triangle of the shape (a construction site).
    void Hatch(const DrawItem& item, SDL_Color color) {
        m_sdl.SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
        // Strokes are 12 units apart, but never closer than 4 pixels, so a small scale does not
        // turn them into a solid fill: at 0.25 the 3 pixels become 4.
        const float spacing = std::max(4.0f, 12.0f * m_scale);
        for (std::size_t i = 0; i + 2 < item.triangles.size(); i += 3) {
            // A triangle naming a point that does not exist is skipped, as it would read past the
            // end of the points.
            if (item.triangles[i] >= item.points.size() || item.triangles[i + 1] >= item.points.size() ||
                item.triangles[i + 2] >= item.points.size()) {
                continue;
            }
            const SDL_FPoint corner[] = {ToView(item.points[item.triangles[i]]),
                                         ToView(item.points[item.triangles[i + 1]]),
                                         ToView(item.points[item.triangles[i + 2]])};
            // Lines x + y = c cut the triangle in a segment: the points where c falls between
            // the values at an edge's ends.
            float low = corner[0].x + corner[0].y;
            float high = low;
            for (const SDL_FPoint& point : corner) {
                low = std::min(low, point.x + point.y);
                high = std::max(high, point.x + point.y);
            }
            // Starts at the first multiple of the spacing inside the triangle, not at its corner,
            // so strokes of neighbouring triangles lie on the same lines and join up. With low 50
            // and spacing 12 the first is 60, then 72.
            for (float c = std::ceil(low / spacing) * spacing; c <= high; c += spacing) {
                SDL_FPoint ends[2];
                int found = 0;
                for (int k = 0; k < 3 && found < 2; ++k) {
                    const SDL_FPoint a = corner[k];
                    const SDL_FPoint b = corner[(k + 1) % 3];
                    const float va = a.x + a.y - c;
                    const float vb = b.x + b.y - c;
                    // A corner exactly on the line counts with the lower side. This way a line has
                    // either no crossing or two, even when it passes through a corner.
                    if ((va <= 0.0f && vb > 0.0f) || (va > 0.0f && vb <= 0.0f)) {
                        // The two values lie on different sides, so the divisor is never 0. With
                        // va = -6 and vb = 18, t is 0.25: the crossing is a quarter of the way
                        // from a to b.
                        const float t = va / (va - vb);
                        ends[found++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                    }
                }
                if (found == 2) {
                    m_sdl.SDL_RenderDrawLineF(m_renderer, ends[0].x, ends[0].y, ends[1].x, ends[1].y);
                }
            }
        }
    }

    // The edges that only one triangle has: the shape's boundary.
    void OutlineShape(const DrawItem& item, SDL_Color color, bool broken) {
        // Collects every triangle's edges, sorts them and draws those that occur once. In a square
        // made of 0,1,2 and 0,2,3 the diagonal 0-2 occurs twice and is left out. Edges match by
        // index, not by position, so triangles that repeat a point under another index keep the
        // edge between them.
        m_sdl.SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
        m_edges.clear();
        for (std::size_t i = 0; i + 2 < item.triangles.size(); i += 3) {
            for (std::size_t k = 0; k < 3; ++k) {
                std::uint16_t a = item.triangles[i + k];
                std::uint16_t b = item.triangles[i + (k + 1) % 3];
                // Neighbouring triangles may run along a shared edge in opposite directions. With
                // the smaller index first, both 7-3 and 3-7 become 3 * 65536 + 7 = 196615.
                if (a > b) {
                    std::swap(a, b);
                }
                m_edges.push_back((std::uint32_t{a} << 16) | b);
            }
        }
        // Brings equal edges next to each other, so that one pass can count each run.
        std::ranges::sort(m_edges);
        for (std::size_t i = 0; i < m_edges.size();) {
            const std::uint32_t edge = m_edges[i];
            std::size_t next = i + 1;
            while (next < m_edges.size() && m_edges[next] == edge) {
                ++next;
            }
            const std::size_t count = next - i;
            // Moves on before the test below, whose continue would otherwise repeat the same edge
            // for ever.
            i = next;
            const std::size_t a = edge >> 16;
            const std::size_t b = edge & 0xffffu;
            if (count != 1 || a >= item.points.size() || b >= item.points.size()) {
                continue;
            }
            const SDL_FPoint from = ToView(item.points[a]);
            const SDL_FPoint to = ToView(item.points[b]);
            if (!broken) {
                m_sdl.SDL_RenderDrawLineF(m_renderer, from.x, from.y, to.x, to.y);
                continue;
            }
            // A broken outline: dashes with gaps as long as they are.
            const float length = std::hypot(to.x - from.x, to.y - from.y);
            const float dash = std::max(3.0f, 10.0f * m_scale);
            // An edge 25 long with a dash of 10 gets strokes from 0 to 10 and from 20 to 25, the
            // last one cut at the end. An edge of length 0 never enters the loop, so nothing is
            // divided by 0.
            for (float at = 0.0f; at < length; at += 2.0f * dash) {
                const float start = at / length;
                const float end = std::min(at + dash, length) / length;
                m_sdl.SDL_RenderDrawLineF(m_renderer, from.x + (to.x - from.x) * start,
                                          from.y + (to.y - from.y) * start, from.x + (to.x - from.x) * end,
                                          from.y + (to.y - from.y) * end);
            }
        }
    }

    // A resource's picture: a disc of the badge's colour in the middle of its rectangle, with a
    // dark rim and the badge's letter.
    void PaintBadge(const DrawItem& item, const SDL_Rect& box) {
        // The badge decides the colour, but the alpha comes from the item, so the picture fades
        // with it.
        const engine::Color colour = ResourceBadgeColor(item.badge);
        const float alpha = item.color.a;
        // Half the shorter side, so the disc stays round and inside a box that is not square.
        const float radius = static_cast<float>(std::min(box.w, box.h)) / 2.0f;
        const SDL_FPoint centre{static_cast<float>(box.x) + static_cast<float>(box.w) / 2.0f,
                                static_cast<float>(box.y) + static_cast<float>(box.h) / 2.0f};
        constexpr int kSteps = 32;
        // Builds a fan: the centre is vertex 0 and the rim is vertices 1 to 33. The last rim
        // vertex repeats the first, so triangle 32, made of 0, 32 and 33, closes the circle
        // without a special case.
        const auto disc = [&](float r, SDL_Color c) {
            m_vertices.clear();
            m_indices.clear();
            m_vertices.push_back(SDL_Vertex{centre, c, SDL_FPoint{0.0f, 0.0f}});
            for (int i = 0; i <= kSteps; ++i) {
                const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(kSteps);
                m_vertices.push_back(
                    SDL_Vertex{{centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)},
                               c,
                               SDL_FPoint{0.0f, 0.0f}});
            }
            for (int i = 1; i <= kSteps; ++i) {
                m_indices.insert(m_indices.end(), {0, i, i + 1});
            }
            m_sdl.SDL_RenderGeometry(m_renderer, nullptr, m_vertices.data(),
                                     static_cast<int>(m_vertices.size()), m_indices.data(),
                                     static_cast<int>(m_indices.size()));
        };
        SetBlend(SDL_BLENDMODE_BLEND);
        // The rim is what the smaller disc leaves uncovered, so the dark one must come first. With
        // radius 20 the inner disc has 17.2, and the rim is 2.8 wide.
        disc(radius, ToSdl({colour.r * 0.5f, colour.g * 0.5f, colour.b * 0.5f, alpha}));
        disc(radius * 0.86f, ToSdl({colour.r, colour.g, colour.b, alpha}));
        // The letter follows the disc: radius 20 gives size 22. At radius 4 it would be 4, below
        // the smallest text, and the disc is left without a letter.
        const int size = static_cast<int>(std::lround(radius * 1.1f));
        if (size < kSmallestText) {
            return;
        }
        const Text* text = TextTexture(std::string(1, item.badge), size, 0);
        if (text == nullptr) {
            return;
        }
        const SDL_Rect target{static_cast<int>(centre.x) - text->width / 2,
                              static_cast<int>(centre.y) - text->height / 2, text->width, text->height};
        // Set before each copy, since a cached texture is shared by all items with the same text
        // and still has the tint of the last one.
        m_sdl.SDL_SetTextureColorMod(text->texture, 30, 24, 16);
        m_sdl.SDL_SetTextureAlphaMod(text->texture, Channel(alpha));
        m_sdl.SDL_RenderCopy(m_renderer, text->texture, nullptr, &target);
    }

    // A placeholder's caption: small and only where it fits for UI pictures; on the map, larger,
    // on a pale plate, centred on the shape even where it overflows (a name must be read).
    void PaintName(const DrawItem& item, const SDL_Rect& box) {
        // Sprites are the map's pictures. The flag lifts the checks on fit below and adds the
        // plate.
        const bool map = item.kind == DrawKind::Sprite;
        const int size = static_cast<int>(std::lround((map ? kMapCaptionSize : kNameTextSize) * m_scale));
        if (size < kSmallestText) {
            return;
        }
        // Only the height is needed here, so that a box too low for a line is turned away before
        // any texture is made and cached for it.
        TTF_Font* font = Font(size);
        // A line of text is as tall as the font's height: shorter boxes take no name.
        if (font == nullptr || (!map && m_sdl.TTF_FontHeight(font) > box.h)) {
            return;
        }
        if (item.caption.empty()) {
            return;
        }
        const Text* text = TextTexture(item.caption, size, 0);
        if (text != nullptr && !map && text->width > box.w) {
            // Smaller, down to the smallest text, until the name fits across.
            const int smaller = static_cast<int>(static_cast<float>(size) * static_cast<float>(box.w) /
                                                 static_cast<float>(text->width));
            // Scales the size by the ratio of the widths: size 14, 100 wide, in a box of 60 gives
            // 8.4, cut to 8. In a box of 24 it gives 3, which is too small, and the name is
            // dropped. Each size tried has its own cache entry.
            text = smaller >= kSmallestText ? TextTexture(item.caption, smaller, 0) : nullptr;
        }
        // The smaller text is measured again, because a font's width does not shrink exactly with
        // its size.
        if (text == nullptr || (!map && (text->width > box.w || text->height > box.h))) {
            return;  // does not fit
        }
        // A map caption wider than its shape gets a negative offset, so it sticks out equally on
        // both sides: 100 wide on a box of 40 starts 30 to the left.
        const SDL_Rect target{box.x + (box.w - text->width) / 2, box.y + (box.h - text->height) / 2,
                              text->width, text->height};
        if (map) {
            // Three pixels wider on each side and one higher above and below than the text. It is
            // drawn first so that the text lies on it, and it fades with the item.
            const SDL_Rect plate{target.x - 3, target.y - 1, target.w + 6, target.h + 2};
            m_sdl.SDL_SetRenderDrawColor(m_renderer, 250, 248, 236, Channel(item.color.a * 0.85f));
            m_sdl.SDL_RenderFillRect(m_renderer, &plate);
        }
        m_sdl.SDL_SetTextureColorMod(text->texture, 20, 20, 20);
        m_sdl.SDL_SetTextureAlphaMod(text->texture, Channel(item.color.a));
        m_sdl.SDL_RenderCopy(m_renderer, text->texture, nullptr, &target);
    }

    // Draws a text wrapped to its rectangle's width, placed by its alignment and cut off at the
    // rectangle. Nothing is drawn for a size below the smallest text or a box without width.
    void PaintLabel(const DrawItem& item, const SDL_Rect& box) {
        const int size = static_cast<int>(std::lround(item.fontSize * m_scale));
        if (size < kSmallestText || box.w <= 0) {
            return;
        }
        // The label gets a single colour, so the text goes to the cache without its markup; one
        // that has nothing else in it is not drawn.
        const std::string plain = engine::StripRichText(item.text);
        if (plain.empty()) {
            return;
        }
        // The box's width is part of the cache key, so a label whose rectangle changes width gets
        // a new texture, while one that only moves or changes colour keeps its own.
        const Text* text = TextTexture(plain, size, box.w);
        if (text == nullptr) {
            return;
        }
        // The value is read as bits, one group for each direction: 2 centres across, 4 puts the
        // text at the right, and otherwise it starts at the left. 512 centres it in height, 1024
        // or 4096 puts it at the bottom, and otherwise it starts at the top. So 514 is centred
        // both ways.
        const int alignment = static_cast<int>(item.alignment);
        int x = box.x;
        if ((alignment & 2) != 0) {
            x = box.x + (box.w - text->width) / 2;
        } else if ((alignment & 4) != 0) {
            x = box.x + box.w - text->width;
        }
        int y = box.y;
        if ((alignment & 512) != 0) {
            // A text taller than its box gets a negative offset here and sticks out equally above
            // and below; the clip then cuts both ends.
            y = box.y + (box.h - text->height) / 2;
        } else if ((alignment & (1024 | 4096)) != 0) {
            y = box.y + box.h - text->height;
        }
        // The text stays inside its rectangle as well as inside its masks.
        SDL_Rect clip = box;
        if (item.clip) {
            const SDL_Rect mask = ToView(*item.clip);
            m_sdl.SDL_IntersectRect(&box, &mask, &clip);
        }
        // Replaces the clip that PaintItem set. It need not be put back, since each item sets its
        // own before drawing and Paint removes the last one.
        SetClip(&clip);
        const SDL_Color color = ToSdl(item.color);
        m_sdl.SDL_SetTextureColorMod(text->texture, color.r, color.g, color.b);
        m_sdl.SDL_SetTextureAlphaMod(text->texture, color.a);
        const SDL_Rect target{x, y, text->width, text->height};
        m_sdl.SDL_RenderCopy(m_renderer, text->texture, nullptr, &target);
    }

    // Returns the font opened at this size, or null. Fonts stay open until the painter ends, and a
    // failed opening is stored as null too, so each size is tried once.
    TTF_Font* Font(int size) {
        // Runs of text often share a size, and this skips the map for them. The starting size of
        // -1 matches no size that is asked for.
        if (size == m_lastFontSize) {
            return m_lastFont;
        }
        auto found = m_fonts.find(size);
        if (found == m_fonts.end()) {
            // Held only while a font is opened. Looking one up needs no lock, as the map belongs
            // to this painter alone.
            const std::lock_guard lock(FontLibraryMutex());
            found = m_fonts.emplace(size, m_sdl.TTF_OpenFont(m_fontPath.c_str(), size)).first;
        }
        m_lastFontSize = size;
        m_lastFont = found->second;
        return found->second;
    }

    // White text (tinted when drawn), wrapped at `wrap` pixels when above 0; made once for each
    // text, size and wrap, and kept for later frames.
    const Text* TextTexture(const std::string& text, int size, int wrap) {
        // Packs both numbers into one key, the size in the upper 32 bits and the wrap in the
        // lower: size 14 wrapped at 200 is 0x0000000E000000C8.
        auto& texts = m_texts[(static_cast<std::uint64_t>(static_cast<std::uint32_t>(size)) << 32) |
                              static_cast<std::uint32_t>(wrap)];
        // A stored failure also ends here, returning null without rendering again until the cache
        // is cleared.
        if (const auto found = texts.find(text); found != texts.end()) {
            return found->second.texture != nullptr ? &found->second : nullptr;
        }
        Text made;
        if (TTF_Font* font = Font(size)) {
            const SDL_Color white{255, 255, 255, 255};
            // The text is rendered in memory first and then turned into a texture of the bound
            // renderer; the surface is only a step between the two and is freed either way.
            SDL_Surface* surface = wrap > 0 ? m_sdl.TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                                                   static_cast<Uint32>(wrap))
                                            : m_sdl.TTF_RenderUTF8_Blended(font, text.c_str(), white);
            if (surface != nullptr) {
                made.texture = m_sdl.SDL_CreateTextureFromSurface(m_renderer, surface);
                made.width = surface->w;
                made.height = surface->h;
                m_sdl.SDL_FreeSurface(surface);
                if (made.texture != nullptr) {
                    // Without blending the transparent pixels around the letters would be copied
                    // as well, as a box over what lies below.
                    m_sdl.SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
                }
            }
        }
        // Failures are counted too, so texts that cannot be made also bring the cache nearer to
        // its limit.
        ++m_textCount;
        // The map keeps its elements in place when it grows, so the pointer returned stays valid
        // until ClearTexts.
        const auto placed = texts.emplace(text, made).first;
        return placed->second.texture != nullptr ? &placed->second : nullptr;
    }

    // Must run while the textures' renderer still exists. Every pointer that TextTexture has
    // returned is invalid afterwards.
    void ClearTexts() {
        for (auto& [key, texts] : m_texts) {
            for (auto& [name, text] : texts) {
                if (text.texture != nullptr) {
                    m_sdl.SDL_DestroyTexture(text.texture);
                }
            }
        }
        m_texts.clear();
        m_textCount = 0;
    }

    const SdlFunctions& m_sdl;
    std::string m_fontPath;
    std::string m_error;
    bool m_ttf = false;
    // Not owned: whoever binds it destroys it, after unbinding it here or destroying the painter.
    SDL_Renderer* m_renderer = nullptr;
    // By size in pixels; null where opening failed.
    std::map<int, TTF_Font*> m_fonts;
    int m_lastFontSize = -1;
    TTF_Font* m_lastFont = nullptr;
    // By size and wrap, then by text.
    std::unordered_map<std::uint64_t, std::unordered_map<std::string, Text>> m_texts;
    // Entries over all the inner maps together, kept so that Paint need not add them up.
    std::size_t m_textCount = 0;
    // This and the next two are work space, refilled for each shape and kept as members only so
    // their memory is reused.
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<std::uint32_t> m_edges;
    // What the renderer was last told, with m_clip and m_blend. m_clip means something only while
    // this is true.
    bool m_clipped = false;
    SDL_Rect m_clip{};
    SDL_BlendMode m_blend = SDL_BLENDMODE_INVALID;
    float m_scale = 1.0f;
    // The list's height before scaling, as ToView flips first and scales afterwards; the view
    // sizes below are in scaled pixels.
    float m_height = 0.0f;
    int m_viewWidth = 0;
    int m_viewHeight = 0;
};

// Offscreen.

// The memory surface and its software renderer, kept while the image size stays the same (so the
// painter keeps its text textures from one drawing to the next).
struct OffscreenScreen::Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

    Target() = default;
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    // The renderer draws into the surface, so it goes first. Either may be null when making the
    // target stopped halfway.
    ~Target() {
        const SdlFunctions& sdl = LoadedSdl();
        if (renderer != nullptr) {
            sdl.SDL_DestroyRenderer(renderer);
        }
        if (surface != nullptr) {
            sdl.SDL_FreeSurface(surface);
        }
    }
};

// The painter is built from m_fontPath, so that member must be declared before m_painter. A
// missing library or font is known here, before the first drawing.
OffscreenScreen::OffscreenScreen(std::string fontPath)
    : m_fontPath(std::move(fontPath)), m_painter(std::make_unique<ScreenPainter>(m_fontPath)) {
    m_error = m_painter->Error();
}

OffscreenScreen::~OffscreenScreen() {
    m_painter->Bind(nullptr);  // its textures go before their renderer
    m_target.reset();
}

// Draws the list in memory and returns a copy of the pixels, top row first. On failure it returns
// an empty image and leaves the reason in m_error.
RgbaImage OffscreenScreen::Draw(const DrawList& list, float scale) {
    RgbaImage image;
    // At least one pixel each way, since a small scale can round a side to 0, and no surface can
    // be made from that.
    image.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(list.width) * scale)));
    image.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(list.height) * scale)));
    const SdlFunctions& sdl = LoadedSdl();
    if (!sdl.error.empty()) {
        m_error = sdl.error;
        return {};
    }
    if (m_target == nullptr || m_target->surface->w != image.width || m_target->surface->h != image.height) {
        // The painter's textures belong to the old renderer and must be gone before the target
        // destroys it.
        m_painter->Bind(nullptr);
        m_target.reset();
        // Kept local until it is complete, so m_target is either null or has both its parts. After
        // a failure it is null, and the next drawing tries again.
        auto target = std::make_unique<Target>();
        target->surface =
            sdl.SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (target->surface == nullptr) {
            m_error = std::string("cannot make the offscreen surface: ") + sdl.SDL_GetError();
            return {};
        }
        target->renderer = sdl.SDL_CreateSoftwareRenderer(target->surface);
        if (target->renderer == nullptr) {
            m_error = std::string("cannot make the software renderer: ") + sdl.SDL_GetError();
            return {};
        }
        m_target = std::move(target);
    }
    SDL_Surface* surface = m_target->surface;
    SDL_Renderer* renderer = m_target->renderer;
    m_painter->Bind(renderer);
    m_painter->Paint(list, scale);
    // SDL queues its drawing commands; without this the surface could be read before the last of
    // them are carried out.
    sdl.SDL_RenderFlush(renderer);
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    const auto* source = static_cast<const std::uint8_t*>(surface->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int row = 0; row < image.height; ++row) {
        // Copies row by row, because the surface's rows may be padded: its pitch can be more than
        // width * 4, while the image's rows follow each other directly.
        std::copy_n(
            source + static_cast<std::size_t>(row) * static_cast<std::size_t>(surface->pitch), rowBytes,
            image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * rowBytes));
    }
    return image;
}

// Window.

namespace {

// How long the window's thread waits for a list before it moves the desktop's events into the
// queue again on its own.
constexpr auto kEventInterval = std::chrono::milliseconds(10);

}  // namespace

// What the window's thread and its callers share. The mutex guards `started`, `stop`, `drawing`,
// `pending` and `drawn`; the window, renderer and painter are touched by the drawing thread alone.
// A list goes from `pending` to that thread, which reports back through `drawing`, `drawn` and
// `settled`.
struct WindowScreen::Drawing {
    // The drawing thread's own; `video` and `drawable` are set before it reports its start and
    // are read by the window's caller from then on.
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<ScreenPainter> painter;
    // True once SDL's video part has started, even if no window could be made after that; it
    // decides whether there are events to move and something to shut down.
    bool video = false;
    bool drawable = false;

    std::mutex mutex;
    std::condition_variable wake;     // to the drawing thread: a list, or the end
    std::condition_variable settled;  // from it: started, or a list drawn
    bool started = false;
    bool stop = false;
    // True from the moment a list leaves `pending` until it is on the screen, so that Flush can
    // see work that is no longer waiting.
    bool drawing = false;
    // Room for one list: a newer one replaces it, so a slow window skips frames and does not fall
    // behind.
    std::optional<DrawList> pending;
    std::int64_t drawn = 0;
    // Written before `started` is set and read by the constructor after it.
    std::string error;
    std::thread thread;

    // The drawing thread: makes the window and its renderer, then until the end moves the
    // desktop's events into SDL's queue and draws each list it is given; then closes them.
    void Run(int width, int height, float scale, const std::string& fontPath) {
        // Done on this thread because SDL wants events pumped by the thread that started its video
        // part, and the loop below pumps them.
        Open(width, height, fontPath);
        // A font that did not open does not count against it: the painter exists, and the shapes
        // are drawn without text.
        drawable = renderer != nullptr && painter != nullptr;
        {
            // Changed under the mutex so that the constructor cannot miss it between its test and
            // its sleep. The lock also makes the fields written by Open visible to that thread.
            const std::lock_guard lock(mutex);
            started = true;
        }
        settled.notify_all();
        const SdlFunctions& sdl = LoadedSdl();
        std::unique_lock lock(mutex);
        while (!stop) {
            const auto due = [this] { return stop || pending.has_value(); };
            if (video) {
                // Ends after the interval even without a list, so that the desktop's events keep
                // flowing while nothing is drawn.
                wake.wait_for(lock, kEventInterval, due);
            } else {
                wake.wait(lock, due);  // no window: nothing to draw, no events to move
            }
            // The end comes before any waiting list, which is then dropped undrawn.
            if (stop) {
                break;
            }
            std::optional<DrawList> list;
            list.swap(pending);
            // Set under the same lock that empties `pending`. If the lock were released in
            // between, Flush could find both clear while the list is still to be drawn.
            drawing = list.has_value();
            // Painting happens without the lock, so that callers can hand over the next list in
            // the meantime.
            lock.unlock();
            if (video) {
                sdl.SDL_PumpEvents();
            }
            if (list && drawable) {
                painter->Paint(*list, scale);
                sdl.SDL_RenderPresent(renderer);
            }
            // Frees the list's memory before the lock is taken again, so that callers do not wait
            // for it.
            list.reset();
            lock.lock();
            if (drawing) {
                drawing = false;
                ++drawn;
                settled.notify_all();
            }
        }
        // Close needs no shared state, and shutting the window down should not hold up a caller.
        lock.unlock();
        Close();
    }

    // Stops at the first step that fails, leaving the reason in `error` and the later parts null.
    // Run then keeps waiting for the end without drawing, and Close undoes just what was made.
    void Open(int width, int height, const std::string& fontPath) {
        const SdlFunctions& sdl = LoadedSdl();
        if (!sdl.error.empty()) {
            error = "cannot open a window: " + sdl.error;
            return;
        }
        if (sdl.SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot open a window: ") + sdl.SDL_GetError();
            return;
        }
        // Set at once, so that Close matches the start even if the window cannot be made.
        video = true;
        window = sdl.SDL_CreateWindow("Farrowdale", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                      height, 0);
        if (window == nullptr) {
            error = std::string("cannot open a window: ") + sdl.SDL_GetError();
            return;
        }
        // Tries the graphics card first and falls back to drawing in software; only when both fail
        // is there an error.
        renderer = sdl.SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (renderer == nullptr) {
            renderer = sdl.SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (renderer == nullptr) {
            error = std::string("cannot draw in the window: ") + sdl.SDL_GetError();
            return;
        }
        painter = std::make_unique<ScreenPainter>(fontPath);
        // Empty when all went well. Otherwise the window stays open, and the reason, such as a
        // missing font, reaches the caller through the constructor.
        error = painter->Error();
        painter->Bind(renderer);
    }

    // Undoes Open in reverse, on the same thread: the painter's textures before the renderer, and
    // the renderer before its window. Parts that were never made are skipped.
    void Close() {
        painter.reset();
        const SdlFunctions& sdl = LoadedSdl();
        if (renderer != nullptr) {
            sdl.SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
        if (window != nullptr) {
            sdl.SDL_DestroyWindow(window);
            window = nullptr;
        }
        if (video) {
            sdl.SDL_QuitSubSystem(SDL_INIT_VIDEO);
            // The last user of SDL shuts it down wholly, which also releases its desktop bus link.
            if (sdl.SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
                sdl.SDL_Quit();
            }
        }
    }
};

// Starts the thread and waits until it has opened the window or failed, so m_error is settled on
// return. Failure does not throw.
WindowScreen::WindowScreen(int screenWidth, int screenHeight, float scale, std::string fontPath)
    : m_screenHeight(screenHeight), m_scale(scale), m_drawing(std::make_unique<Drawing>()) {
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(screenWidth) * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(screenHeight) * scale)));
    Drawing& drawing = *m_drawing;
    // Captures the Drawing, which stays at its place on the heap, and not `this`; the font path is
    // moved in because the thread may outlast this constructor's argument.
    drawing.thread = std::thread([&drawing, width, height, scale, font = std::move(fontPath)] {
        drawing.Run(width, height, scale, font);
    });
    std::unique_lock lock(drawing.mutex);
    drawing.settled.wait(lock, [&drawing] { return drawing.started; });
    m_error = drawing.error;
}

// The thread must be joined before Drawing goes, because it uses that object to the end and
// destroying a joinable std::thread ends the program. A list still waiting is not drawn; call
// Flush first if it has to be.
WindowScreen::~WindowScreen() {
    {
        const std::lock_guard lock(m_drawing->mutex);
        m_drawing->stop = true;
    }
    m_drawing->wake.notify_one();
    m_drawing->thread.join();
}

// Passes on the events queued since the last call and returns false once closing was asked for.
// After such an event it still empties the queue, so no input is left over.
bool WindowScreen::Poll(input::PointerInput& input) {
    bool open = true;
    // The reverse of the painter's ToView: with a screen height of 1000 and scale 0.5, the
    // window's pixel (100, 50) is the point (200, 900).
    const auto toScreen = [this](int x, int y) {
        return engine::Vector3{static_cast<float>(x) / m_scale,
                               static_cast<float>(m_screenHeight) - static_cast<float>(y) / m_scale, 0.0f};
    };
    // Also keeps the calls below from going through null pointers when SDL could not be loaded.
    if (!m_drawing->video) {
        return open;  // no SDL, no events
    }
    const SdlFunctions& sdl = LoadedSdl();
    float scroll = 0.0f;
    SDL_Event event;
    // The window's thread fills the queue from the desktop; taking from it is safe from any thread.
    while (sdl.SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        switch (event.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    open = false;
                }
                break;
            case SDL_MOUSEMOTION: input.SetMousePosition(toScreen(event.motion.x, event.motion.y)); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // The position is set before the button, so a press counts where it happened, even
                // if no motion event came first.
                input.SetMousePosition(toScreen(event.button.x, event.button.y));
                const bool held = event.type == SDL_MOUSEBUTTONDOWN;
                if (event.button.button == SDL_BUTTON_LEFT) {
                    input.SetMouseButton(input::MouseButton::Left, held);
                } else if (event.button.button == SDL_BUTTON_RIGHT) {
                    input.SetMouseButton(input::MouseButton::Right, held);
                } else if (event.button.button == SDL_BUTTON_MIDDLE) {
                    input.SetMouseButton(input::MouseButton::Middle, held);
                }
                break;
            }
            // Steps add up over the whole queue: two notches forward and one back in the same call
            // leave 0.1.
            case SDL_MOUSEWHEEL:
                // A notch of the wheel is a tenth of the axis.
                scroll += event.wheel.preciseY * 0.1f;
                break;
            // SDL repeats the down event while a key is held, which only sets the same state
            // again.
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool held = event.type == SDL_KEYDOWN;
                if (event.key.keysym.sym == SDLK_ESCAPE) {
                    input.SetKey(input::KeyCode::Escape, held);
                } else if (event.key.keysym.sym == SDLK_LSHIFT) {
                    input.SetKey(input::KeyCode::LeftShift, held);
                } else if (event.key.keysym.sym == SDLK_LCTRL) {
                    input.SetKey(input::KeyCode::LeftControl, held);
                }
                break;
            }
            default: break;
        }
    }
    // Set once with the sum, as one call for each event would keep only the last. Without wheel
    // movement the input's scroll is left alone.
    if (scroll != 0.0f) {
        input.SetScroll(scroll);
    }
    return open;
}

// Copies the list before the mutex is taken, so the drawing thread does not wait for the copy.
void WindowScreen::Draw(const DrawList& list) {
    Draw(DrawList(list));
}

void WindowScreen::Draw(DrawList&& list) {
    // Declared outside the locked block so that a replaced list is freed after the lock is
    // released.
    std::optional<DrawList> dropped;
    {
        const std::lock_guard lock(m_drawing->mutex);
        // Without a renderer the list is ignored and not queued, so Flush has nothing to wait for.
        if (!m_drawing->drawable) {
            return;
        }
        // Takes out a list not yet begun. If three lists arrive while the first is being painted,
        // the second is replaced by the third and the count of drawn lists rises by two.
        dropped.swap(m_drawing->pending);
        m_drawing->pending.emplace(std::move(list));
    }
    m_drawing->wake.notify_one();
}

// Waits until no list is pending or being painted, and returns at once when the window is idle. A
// list replaced before its turn counts as settled, and one handed over by another thread meanwhile
// lengthens the wait.
void WindowScreen::Flush() {
    std::unique_lock lock(m_drawing->mutex);
    m_drawing->settled.wait(lock, [this] { return !m_drawing->pending.has_value() && !m_drawing->drawing; });
}

// Counts lists that reached the painter, not calls of Draw: replaced and ignored lists are left
// out.
std::int64_t WindowScreen::ListsDrawn() const {
    const std::lock_guard lock(m_drawing->mutex);
    return m_drawing->drawn;
}

}  // namespace fd::render
