#pragma once

#include <string>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/ui/Sprite.h"

namespace fd::assets {

// Pictures made for an art that ships no image, cut from no texture page: a screen shows one as its
// shape filled in a colour of its name, with the name written on it, and colliders are cut from
// that shape as from any sprite's.
//
// This one is the convex polygon `corners` (pixels around the pivot, in either turning order, at least three
// not on one line): the sprite's rectangle is the box around it and its outline is the polygon,
// clockwise, cut into a fan of triangles. Fewer corners, or corners on one line, give a box of one
// pixel at the pivot.
ui::Sprite MakePlaceholderSprite(std::string name, const std::vector<engine::Vector2>& corners);

}  // namespace fd::assets
