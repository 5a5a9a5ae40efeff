#pragma once

#include <string>

#include "platform/ui/PlaceholderLook.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

// What a map view knows of its object that its placeholder shows while the art holds no pixels.
struct PlaceholderFacts {
    MapObjectintTypes type = MapObjectintTypes::None;
    // The shown name (from the localization table) and level; the name is the caption alone when
    // the level is 0.
    std::string name;
    int level = 0;
    int cellsX = 1;
    int cellsY = 1;
    // The sprite units of one cell and the camera's pitch, in degrees (as the art sprite's
    // silhouette is made).
    float unit = 1.0f;
    float pitchDegrees = 30.0f;
    bool underConstruction = false;
    bool locked = false;
};

// The placeholder of a map object: its footprint's diamond as the camera sees it, raised by a box
// whose height grows with the level (flat for roads, walls and tiles), filled in its category's
// colour, captioned "<name> <level>"; a construction site hatched, a ruin with a broken outline,
// a locked building greyed.
ui::PlaceholderLook MakePlaceholderLook(const PlaceholderFacts& facts);

// Whether a kind lies flat on the ground (roads, walls, paving tiles, platforms).
bool IsFlatMapObject(MapObjectintTypes type);

}  // namespace fd
