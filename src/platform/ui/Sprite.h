#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector4.h"
#include "platform/ui/Texture.h"

namespace fd::ui {

// A named picture cut from a texture, as an Image or a SpriteRenderer shows it. A plain value:
// what layout code measures and what colliders are cut from, and a shared reference to the texture
// page it is cut from once that is loaded (see SpriteAtlas). `width` and
// `height` are the size of the sprite's rectangle in pixels; `pivot` is the sprite's reference point
// in sprite pixels, measured from the rectangle's bottom-left corner (so it may lie outside the
// rectangle, below zero or beyond the size).
//
// Geometry: what the sprite draws, in world units (kPixelsPerUnit pixels a unit) around the pivot,
// in the x-y plane. A sprite cut tight around its opaque pixels carries that outline
// (`outlineVertices`, with `outlineTriangles` as 16-bit index triples, clockwise seen from -z, and
// one texture coordinate per vertex in `outlineUv`); a sprite without one is drawn as its whole
// rectangle. Vertices(), Triangles(), Uv() and LocalBounds() give the outline, or the rectangle
// when there is none.
// The unstretched margins of a sprite drawn sliced or tiled, in sprite pixels.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool Any() const { return left > 0.0f || bottom > 0.0f || right > 0.0f || top > 0.0f; }
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

struct Sprite {
    static constexpr float kPixelsPerUnit = 100.0f;

    std::string name;
    float width = 0.0f;
    float height = 0.0f;
    engine::Vector2 pivot;
    // (Initialised with {} so that a sprite written as {name, width, height, pivot} stays complete.)
    std::vector<engine::Vector2> outlineVertices{};
    std::vector<std::uint16_t> outlineTriangles{};
    std::vector<engine::Vector2> outlineUv{};
    // The margins kept unstretched when drawn sliced or tiled.
    SpriteBorder border{};
    // The texture page the sprite is cut from, where the sprite's rectangle starts on it (in
    // pixels, from the bottom-left); none while the sprite waits for its atlas.
    std::shared_ptr<const Texture> texture{};
    engine::Vector2 textureOffset{};
    // Transparent margins cut off a tight-packed sprite's rectangle, in sprite pixels.
    SpriteBorder padding{};

    bool HasOutline() const { return !outlineVertices.empty(); }

    // Texture coordinates of the rectangle on its page (min u, min v, max u, max v); the whole
    // texture, (0, 0, 1, 1), while it has no page.
    engine::Vector4 OuterUv() const { return UvOf(0.0f, 0.0f, width, height); }
    // The same inside the slicing border.
    engine::Vector4 InnerUv() const {
        return UvOf(border.left, border.bottom, width - border.right, height - border.top);
    }

    // The rectangle's corners in world units around the pivot.
    engine::Vector2 RectMin() const { return {-pivot.x / kPixelsPerUnit, -pivot.y / kPixelsPerUnit}; }
    engine::Vector2 RectMax() const { return RectMin() + engine::Vector2{width, height} / kPixelsPerUnit; }

    // The outline's vertices, or the rectangle's corners: left-bottom, left-top, right-top,
    // right-bottom.
    std::vector<engine::Vector2> Vertices() const {
        if (HasOutline()) {
            return outlineVertices;
        }
        const engine::Vector2 low = RectMin();
        const engine::Vector2 high = RectMax();
        return {{low.x, low.y}, {low.x, high.y}, {high.x, high.y}, {high.x, low.y}};
    }
    // The outline's triangles, or the rectangle's two (0, 1, 2) and (2, 3, 0).
    std::vector<std::uint16_t> Triangles() const {
        return HasOutline() ? outlineTriangles : std::vector<std::uint16_t>{0, 1, 2, 2, 3, 0};
    }
    // One texture coordinate per vertex: the outline's own when it has one for every vertex, else
    // where each vertex lies in the rectangle ((0, 0) left-bottom to (1, 1) right-top).
    std::vector<engine::Vector2> Uv() const {
        if (HasOutline() && outlineUv.size() == outlineVertices.size()) {
            return outlineUv;
        }
        const engine::Vector2 low = RectMin();
        const engine::Vector2 size = RectMax() - low;
        std::vector<engine::Vector2> uv;
        for (const engine::Vector2& vertex : Vertices()) {
            uv.emplace_back(size.x > 0.0f ? (vertex.x - low.x) / size.x : 0.0f,
                            size.y > 0.0f ? (vertex.y - low.y) / size.y : 0.0f);
        }
        return uv;
    }
    // The box around Vertices(), at depth 0.
    engine::Bounds LocalBounds() const {
        const std::vector<engine::Vector2> vertices = Vertices();  // never empty
        engine::Bounds bounds{{vertices.front().x, vertices.front().y, 0.0f}, {}};
        for (const engine::Vector2& vertex : vertices) {
            bounds.Encapsulate({vertex.x, vertex.y, 0.0f});
        }
        return bounds;
    }

    friend bool operator==(const Sprite&, const Sprite&) = default;

private:
    engine::Vector4 UvOf(float x0, float y0, float x1, float y1) const {
        if (texture != nullptr && texture->width > 0 && texture->height > 0) {
            const auto w = static_cast<float>(texture->width);
            const auto h = static_cast<float>(texture->height);
            return {(textureOffset.x + x0) / w, (textureOffset.y + y0) / h, (textureOffset.x + x1) / w,
                    (textureOffset.y + y1) / h};
        }
        const float sw = width > 0.0f ? width : 1.0f;
        const float sh = height > 0.0f ? height : 1.0f;
        return {x0 / sw, y0 / sh, x1 / sw, y1 / sh};
    }
};

// The sprite a renderer or an image shows, or none: one value shared by every copy that was not
// given another since (a view's clones show their template's picture without a copy each). A new
// value replaces the held one, never changes it, so a copy keeps what it showed. A reference to
// the value read before a Set reads the old value, or is left dangling when no copy keeps it.
class SharedSprite {
public:
    const std::optional<Sprite>& Get() const { return m_value != nullptr ? *m_value : None(); }
    void Set(std::optional<Sprite> sprite) {
        if (sprite) {
            m_value = std::make_shared<const std::optional<Sprite>>(std::move(sprite));
        } else {
            m_value.reset();
        }
    }

    explicit operator bool() const { return m_value != nullptr; }
    // Whether both show the same sprite (a shared value, or two equal ones).
    bool SameAs(const SharedSprite& other) const { return m_value == other.m_value || Get() == other.Get(); }
    const Sprite& operator*() const { return **m_value; }
    const Sprite* operator->() const { return &**m_value; }

private:
    static const std::optional<Sprite>& None() {
        static const std::optional<Sprite> none;
        return none;
    }

    std::shared_ptr<const std::optional<Sprite>> m_value;
};

}  // namespace fd::ui
