#pragma once

#include <string>
#include <vector>

#include "contracts/data/conditions/ConditionData.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

// One car the server lists: its identity, its look, the sector it drives in and the conditions
// that unlock it.
struct CarWithConditions {
    int Id = 0;
    std::string Name;
    int ArtId = 0;
    BusinessSectorsTypes SectorId = BusinessSectorsTypes::Unsupported;
    std::vector<ConditionData> Conditions;
};

}  // namespace fd
