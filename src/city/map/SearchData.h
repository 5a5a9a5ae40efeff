#pragma once

#include "core/types/Id_IMapObject.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

class ICityMap;

// What a placement test looks at: the sector map, the building being placed (its map id, so that
// it never conflicts with itself) and its catalogue key (a Level of 0 counts as level 1). Declared
// as far as the grid's tests use it.
struct SearchData {
    ICityMap* CityMap = nullptr;  // not owned
    Id_IMapObject BuildingMapId;
    fd::MapObjectId MapObjectId;
};

}  // namespace fd
