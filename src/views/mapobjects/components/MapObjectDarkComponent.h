#pragma once

#include "views/mapobjects/MapObjectSemiTransparentComponent.h"

namespace fd {

// The material modes of cars and characters ("MapObjectDarkComponent"): they step back into the
// Dark mode while dark mode is on, as every mode component does. They keep their look and their
// colliders in build mode: a character is no building to place (the splitter is the target of a
// building dropped on it in build mode), and the cars are off the roads then.
class MapObjectDarkComponent : public MapObjectSemiTransparentComponent {
protected:
    bool FollowsConstructionMode() const override { return false; }
};

// The material modes of scenery and buildings that stay as they are in build mode
// ("GlobalMapObjectDarkComponent": flora, non-playable, seaport, generator and castle views): they
// follow dark mode and ignore the build mode's switch.
class GlobalMapObjectDarkComponent final : public MapObjectSemiTransparentComponent {
protected:
    bool FollowsConstructionMode() const override { return false; }
};

}  // namespace fd
