#pragma once

// The adornments of the player's city (tiles and walls laid in runs) as the server lists them:
// one entry per business sector, each with the adornment types placed there and their pieces.
// Plain data; the receiver owns it.

#include <string>
#include <vector>

#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

struct AdornmentData {
    // One piece on the map: "building_type", "art_id", "id" (its map id), "x", "y" (its cell) and
    // "locked_sector_id" (empty when it lies outside locked sectors).
    struct AdornmentMapObject {
        MapObjectintTypes MapObjectType = MapObjectintTypes::None;
        int ArtId = 0;
        int MapObjectId = 0;
        int X = 0;
        int Y = 0;
        std::string LockedSectorId;
    };

    // The pieces of one adornment type: "buildingId" (the building type id) and "mapObjects".
    struct AdornmentObject {
        int BuildingId = 0;
        std::vector<AdornmentMapObject> AdornmentMapObjects;
    };

    // The adornments of one sector: "sector_id" and "adornments".
    struct DataBySector {
        BusinessSectorsTypes Sector = BusinessSectorsTypes::Unsupported;
        std::vector<AdornmentObject> Adornments;
    };
};

}  // namespace fd
