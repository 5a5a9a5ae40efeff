#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vocabulary/Result.h"
#include "vocabulary/Vector2F.h"

namespace fd {

// A picture downloaded from the web: its encoded image and the sprite made from all of it (the
// rectangle from (0, 0) to its width and height, pivot at (0, 0)). Immutable once made.
struct WebSprite {
    int width = 0;
    int height = 0;
    Vector2F rectPosition;  // always (0, 0): the whole texture
    Vector2F rectSize;      // (width, height)
    Vector2F pivot;         // (0, 0)
    std::shared_ptr<const std::vector<std::uint8_t>> encoded;

    // Largest edge accepted, so that a broken or hostile header cannot ask for a huge texture.
    static constexpr int kMaxEdge = 8192;

    // A sprite of a PNG image, sized from its header; anything else is an error.
    static Result<WebSprite> FromPng(std::vector<std::uint8_t> bytes);
};

}  // namespace fd
