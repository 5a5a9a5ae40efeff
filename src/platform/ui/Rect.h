#pragma once

#include <algorithm>

#include "platform/engine/Vector2.h"

namespace fd::ui {

// An axis-aligned rectangle in pixels, `min` the bottom-left corner and `max` the top-right one.
struct Rect {
    engine::Vector2 min;
    engine::Vector2 max;

    static Rect FromMinSize(engine::Vector2 minCorner, engine::Vector2 size) {
        return Rect{minCorner, minCorner + size};
    }

    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    engine::Vector2 Size() const { return max - min; }
    engine::Vector2 Center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so two touching rectangles both contain their shared edge.
    bool Contains(engine::Vector2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    // The same rectangle with min <= max on both axes (a negative scale flips corners).
    Rect Normalized() const {
        return Rect{{std::min(min.x, max.x), std::min(min.y, max.y)},
                    {std::max(min.x, max.x), std::max(min.y, max.y)}};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace fd::ui
