#pragma once

#include <optional>
#include <vector>

#include "contracts/data/conditions/ConditionData.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"
#include "vocabulary/Vector2F.h"
#include "vocabulary/WorthData.h"

namespace fd {

class ILockedSector;

// One cloud over a group of locked sectors, as the server sends it (GET "/v1/user/cloud").
struct CloudData {
    int Id = 0;                                                             // "id"
    BusinessSectorsTypes BusinessSectorsType = BusinessSectorsTypes::Town;  // "bss_id"
    // "label_position": the cell of the cloud's label and button; none for the centre of its
    // sectors.
    std::optional<Vector2F> LabelPosition;
    // "condition_groups": every condition of every group must be met.
    std::vector<fd::ConditionGroup> ConditionGroup;
    std::vector<fd::Id<ILockedSector>> LockedSectorsIds;  // "locked_areas"
    // "cloud_price": only the first entry counts; none, or an amount of 0, makes the cloud free.
    std::vector<WorthData> CloudPrice;
    std::vector<WorthData> Reward;  // "reward": granted when the cloud is unlocked
};

}  // namespace fd
