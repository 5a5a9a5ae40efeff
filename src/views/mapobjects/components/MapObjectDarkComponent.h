#pragma once

#include "views/mapobjects/MapObjectSemiTransparentComponent.h"

namespace fd {

// The material modes of cars and characters ("MapObjectDarkComponent"): they step back into the
// Dark mode while dark mode is on, as every mode component does.
class MapObjectDarkComponent : public MapObjectSemiTransparentComponent {};

// The material modes of scenery and buildings that stay as they are in build mode
// ("GlobalMapObjectDarkComponent": flora, non-playable, seaport, generator and castle views): they
// follow dark mode and ignore the build mode's switch.
class GlobalMapObjectDarkComponent final : public MapObjectSemiTransparentComponent {
protected:
    bool FollowsConstructionMode() const override { return false; }
};

}  // namespace fd
