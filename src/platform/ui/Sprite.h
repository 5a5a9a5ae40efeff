#pragma once

#include <string>

#include "platform/engine/Vector2.h"

namespace fd::ui {

// A named picture cut from a texture, as an Image shows it. A plain value: no pixels are held,
// only what layout code measures. `width` and `height` are the size of the sprite's rectangle in
// pixels; `pivot` is the sprite's reference point in sprite pixels, measured from the rectangle's
// bottom-left corner (so it may lie outside the rectangle, below zero or beyond the size).
struct Sprite {
    std::string name;
    float width = 0.0f;
    float height = 0.0f;
    engine::Vector2 pivot;

    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace fd::ui
