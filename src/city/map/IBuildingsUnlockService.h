#pragma once

#include <optional>
#include <vector>

#include "vocabulary/Price.h"

namespace fd {

// When the player's buildings unlock and what their levels cost. Main thread only.
class IBuildingsUnlockService {
public:
    IBuildingsUnlockService() = default;
    IBuildingsUnlockService(const IBuildingsUnlockService&) = delete;
    IBuildingsUnlockService& operator=(const IBuildingsUnlockService&) = delete;
    virtual ~IBuildingsUnlockService() = default;

    // The player level that unlocks the first instance of the type; the largest int for a type
    // without unlock data.
    virtual int GetBuildingUnlockLevel(int buildingId) const = 0;
    // The types that become available at that level; none when the level unlocks nothing.
    virtual std::optional<std::vector<int>> GetNewUnlockedBuildings(int playerLevel) const = 0;
    virtual bool IsUpgradeAvailable(int typeId, int level, int instanceIndex) const = 0;
    // The price of that level of the type's instance; none when it has none.
    virtual std::optional<Price> GetUnlockBuildingPrice(int typeId, int level, int instanceIndex) const = 0;
};

}  // namespace fd
