#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Vector2.h"

namespace fd::ui {

// A named picture cut from a texture, as an Image or a SpriteRenderer shows it. A plain value: no
// pixels are held, only what layout code measures and what colliders are cut from. `width` and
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

    bool HasOutline() const { return !outlineVertices.empty(); }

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
};

}  // namespace fd::ui
