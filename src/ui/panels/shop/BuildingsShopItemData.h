#pragma once

#include <memory>
#include <string>

#include "ui/panels/shop/BuildingItem.h"
#include "vocabulary/Price.h"

namespace fd {

class IMapObject;

// One building type as the shop offers it to the go-to logic: its prototype, unlock level, counts
// and, when one more can be built, the next copy's price.
struct BuildingsShopItemData {
    std::shared_ptr<IMapObject> MapObjectData;
    int UnlockLevel = 0;
    int CurrentBuildingsCount = 0;
    int LimitBuildingCount = 0;
    Price NextInstancePrice;
    fd::BuildingState BuildingState = fd::BuildingState::CanBeBuild;

    std::string ToString() const;
};

}  // namespace fd
