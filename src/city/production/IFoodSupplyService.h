#pragma once

#include <vector>

#include "vocabulary/IGameService.h"

namespace fd {

// One feeding slot of the food supply centre.
struct FoodSupplyFeedingSlot {
    // The player level that unlocks the slot.
    int UnlockLevel = 0;
};

// The food supply centre's feeding slots and their cooking; declared as far as the map models use
// it. Main thread only.
class IFoodSupplyService : public IGameService {
public:
    // The feeding slots; empty before their data are loaded.
    virtual std::vector<FoodSupplyFeedingSlot> GetSlotsData() const = 0;
};

}  // namespace fd
