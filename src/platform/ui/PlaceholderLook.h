#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace fd::ui {

// How a placeholder's outline and fill say what state its object is in.
enum class PlaceholderStyle : std::uint8_t {
    Plain,
    Site,    // under construction: hatched
    Ruin,    // broken: a dashed outline
    Locked,  // not yet open to the player: greyed
};

// One flat face of a placeholder: a convex polygon in the sprite's own units (as a sprite's
// outline), drawn in the fill colour times `shade`.
struct PlaceholderFace {
    std::vector<engine::Vector2> points;
    float shade = 1.0f;
};

// What a picture without pixels is drawn as in its place, set by whoever knows what the object is
// (a map view knows its building's shown name and category; the sprite only knows its art id).
// Every field is optional: an empty caption keeps the picture's name, no fill keeps the colour
// derived from that name, no faces keep the sprite's own shape.
struct PlaceholderLook {
    std::string caption;
    std::optional<engine::Color> fill;
    PlaceholderStyle style = PlaceholderStyle::Plain;
    std::vector<PlaceholderFace> faces;
    // Flat on the ground (a road, a tile): drawn under what stands up, before the depth order.
    bool flat = false;
};

}  // namespace fd::ui
