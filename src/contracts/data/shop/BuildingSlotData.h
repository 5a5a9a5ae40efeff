#pragma once

#include <vector>

namespace fd {

// The unlock price of one production slot: "slot", "price".
struct SlotData {
    int SlotId = 0;
    int Price = 0;
};

// The production slots of one production building type: "building_id", "slots" (in slot order).
struct BuildingSlotData {
    int BuildingId = 0;
    std::vector<fd::SlotData> SlotData;
};

}  // namespace fd
