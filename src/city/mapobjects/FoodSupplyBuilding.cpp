/*
 * Listens to the player's level between placement on the map and removal, and verifies the
 * building when the new level unlocks a feeding slot.
 */
#include "city/mapobjects/FoodSupplyBuilding.h"

#include <algorithm>
#include <vector>

#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/player/IPlayerExperience.h"

namespace fd {

void FoodSupplyBuilding::OnInitOnMap(IMapObject& prototype) {
    MapBuilding::OnInitOnMap(prototype);
    if (auto* experience = Service<IPlayerExperience>()) {
        m_levelChanged = experience->LevelChanged().AddListener([this](int level) { OnLevelChanged(level); });
    }
}

void FoodSupplyBuilding::RemoveMapObject() {
    MapBuilding::RemoveMapObject();
    m_levelChanged.Disconnect();
}

void FoodSupplyBuilding::OnLevelChanged(int level) {
    auto* foodSupply = Service<IFoodSupplyService>();
    if (foodSupply == nullptr) {
        return;
    }
    const std::vector<FoodSupplyFeedingSlot> slots = foodSupply->GetSlotsData();
    // The level must match exactly: with slots unlocking at 3, 7 and 7, level 7 asks once and
    // level 5 not at all.
    if (std::any_of(slots.begin(), slots.end(),
                    [level](const FoodSupplyFeedingSlot& slot) { return slot.UnlockLevel == level; })) {
        VerifyBuilding();
    }
}

std::shared_ptr<IMapObject> FoodSupplyBuilding::Clone() {
    return CloneAs<IFoodSupplyBuilding>();
}

}  // namespace fd
