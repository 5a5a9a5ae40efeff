#pragma once

#include <string>
#include <vector>

#include "contracts/data/conditions/ConditionData.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

// One car the server lists: its identity (also its map id), its look, the sector it drives in and
// the conditions that unlock it.
struct CarWithConditions {
    int Id = 0;
    std::string Name;
    int ArtId = 0;
    BusinessSectorsTypes SectorId = BusinessSectorsTypes::Unsupported;
    std::vector<ConditionData> Conditions;
};

// How densely cars fill the roads: an island needs `MinTilesPerCar` road tiles to get cars, and
// cars stand at least `MinDistance` tiles apart.
struct CarsConfig {
    int MinTilesPerCar = 0;
    int MinDistance = 0;
};

// The cars record of the game server ("config", "data").
struct CarsData {
    CarsConfig Config;
    std::vector<CarWithConditions> Cars;
};

}  // namespace fd
