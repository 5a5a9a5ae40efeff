#pragma once

#include <optional>
#include <vector>

#include "vocabulary/Price.h"

namespace fd {

// One level of one instance of a building: the player level that opens it, its price, timing,
// experience and population. JSON: "instance_index", "player_level", "building_level", "price",
// "construction_time", "experience", "population".
struct BuildingLevelData {
    int InstanceIndex = 0;
    int PlayerLevel = 0;
    int BuildingLevel = 0;  // 0 is the level at construction
    std::optional<fd::Price> Price;
    int ConstructionTime = 0;
    int ExperienceReward = 0;
    int Population = 0;
};

// The level tables of every instance of one building type: "building_id",
// "unlock_instances_conditions" (a list of instances, each a list of levels).
struct BuildingInstanceUnlockInfo {
    int BuildingId = 0;
    std::vector<std::vector<BuildingLevelData>> InstancesList;
};

// The shop's record of one instance with its levels is BuildingInstanceData (data/shop/).

}  // namespace fd
