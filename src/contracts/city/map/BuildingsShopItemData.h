#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "vocabulary/Price.h"

namespace fd {

class IMapObject;

// Whether the building shop lets the player build one more copy of a building type.
enum class BuildingState : std::int32_t {
    CanBeBuild = 0,
    NotEnoughPower = 1,
    UnlockAt = 2,
    MaxCount = 3,
    Locked = 4,
};

// What the building shop shows for one building type.
struct BuildingsShopItemData {
    std::shared_ptr<IMapObject> MapObjectData;
    int UnlockLevel = 0;
    int CurrentBuildingsCount = 0;
    int LimitBuildingCount = 0;
    std::optional<Price> NextInstancePrice;
    fd::BuildingState BuildingState = fd::BuildingState::CanBeBuild;
};

}  // namespace fd
