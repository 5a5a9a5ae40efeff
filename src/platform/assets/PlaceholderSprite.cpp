/*
 * Builds a sprite from a list of corners, with no image behind it. The signed area decides both
 * whether the corners form a usable polygon and which way they turn. Size and pivot stay in
 * pixels, while the outline is scaled to world units.
 */
#include "platform/assets/PlaceholderSprite.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace fd::assets {

namespace {

// Twice the signed area of the polygon: positive when it turns counter-clockwise.
float TwiceSignedArea(const std::vector<engine::Vector2>& corners) {
    float area = 0.0f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const engine::Vector2& a = corners[i];
        const engine::Vector2& b = corners[(i + 1) % corners.size()];
        // The square (0,0), (2,0), (2,2), (0,2) sums to 8, twice its area of 4.
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

}  // namespace

ui::Sprite MakePlaceholderSprite(std::string name, const std::vector<engine::Vector2>& corners) {
    const bool finite = std::all_of(corners.begin(), corners.end(), [](const engine::Vector2& corner) {
        return std::isfinite(corner.x) && std::isfinite(corner.y);
    });
    // Bad or too few corners count as zero area and take the dot branch, so corners.front() below
    // always has an element.
    const float area = finite && corners.size() >= 3 ? TwiceSignedArea(corners) : 0.0f;
    if (std::abs(area) < 1e-3f || corners.size() > 0xffffu) {
        ui::Sprite dot;
        dot.name = std::move(name);
        dot.width = 1.0f;
        dot.height = 1.0f;
        return dot;
    }
    engine::Vector2 low = corners.front();
    engine::Vector2 high = corners.front();
    for (const engine::Vector2& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    ui::Sprite sprite;
    sprite.name = std::move(name);
    sprite.width = high.x - low.x;
    sprite.height = high.y - low.y;
    // Corners from (-10,-5) to (30,15) give a 40 by 20 box with its pivot at (10,5).
    sprite.pivot = {-low.x, -low.y};
    std::vector<engine::Vector2> clockwise = corners;
    if (area > 0.0f) {
        std::reverse(clockwise.begin(), clockwise.end());
    }
    for (const engine::Vector2& corner : clockwise) {
        sprite.outlineVertices.push_back(
            {corner.x / ui::Sprite::kPixelsPerUnit, corner.y / ui::Sprite::kPixelsPerUnit});
    }
    // Four corners give 0,1,2 and 0,2,3. This covers the shape only if it is convex.
    for (std::size_t i = 1; i + 1 < clockwise.size(); ++i) {
        sprite.outlineTriangles.insert(sprite.outlineTriangles.end(),
                                       {0, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1)});
    }
    return sprite;
}

}  // namespace fd::assets
