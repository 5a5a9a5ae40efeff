#pragma once

#include "vocabulary/MapObjectintTypes.h"

namespace fd {

class MapObjectExtensions final {
public:
    // False for the kinds never offered as buildings (roads, the city hall, the warehouse and the
    // headquarters); true for every other kind.
    static constexpr bool IsAvailableBuildingType(MapObjectintTypes kind) {
        switch (static_cast<int>(kind)) {
            case 3:  // Warehouse
            case 4:  // Road
            case 5:  // CityHall
            case 7:  // HeadQuarter
                return false;
            default: return true;
        }
    }
};

}  // namespace fd
