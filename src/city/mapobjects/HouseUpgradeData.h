#pragma once

#include <vector>

#include "vocabulary/WorthData.h"

namespace fd {

// What one dwelling upgrade of a house type at a level takes and the rewards it may give. The
// names in the comments are the server's.
struct HouseUpgradeData {
    int BuildingId = 0;  // "building_id"
    int Level = 0;       // "level"
    // Not on the wire.
    int TotalUpgradeAmount = 0;
    std::vector<WorthData> PossibleRewardDatas;  // "reward"
};

}  // namespace fd
