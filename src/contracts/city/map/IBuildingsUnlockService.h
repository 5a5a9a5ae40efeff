#pragma once

#include <climits>
#include <optional>
#include <vector>

#include "contracts/city/mapobjects/IMapObject.h"

namespace fd {

class Price;
struct BuildingInstanceUnlockInfo;

// When the player may build one more copy of a building type and what each copy costs and gives
// at each of its levels, from the balance's tables of levels per instance (instance 1 is the first
// copy built). "Missing" below means the building, the instance or the level is not in the tables.
// Main thread only.
class IBuildingsUnlockService {
public:
    // The answer of a player-level lookup that finds nothing: no level reaches it.
    static constexpr int kNotValidLevel = INT_MAX;

    IBuildingsUnlockService() = default;
    IBuildingsUnlockService(const IBuildingsUnlockService&) = delete;
    IBuildingsUnlockService& operator=(const IBuildingsUnlockService&) = delete;
    virtual ~IBuildingsUnlockService() = default;

    // Builds the tables; a second call replaces them.
    virtual void Init(const std::vector<BuildingInstanceUnlockInfo>& list) = 0;
    // The player level of level currentBuildingLevel + 1 of that instance; kNotValidLevel when
    // missing.
    virtual int GetPlayerLevelForUpgrade(int buildingId, int instanceIndex,
                                         int currentBuildingLevel) const = 0;
    // The player level that unlocks the first instance of the type; kNotValidLevel when missing.
    virtual int GetBuildingUnlockLevel(int buildingId) const = 0;
    // The types whose first copy opens exactly at that level; none when the level opens nothing.
    virtual std::optional<std::vector<int>> GetNewUnlockedBuildings(int playerLevel) const = 0;
    // The price of the next copy: that of instance n + 1, n being the copies in the whole city.
    virtual std::optional<Price> GetNewBuildingInstancePrice(int buildingId) const = 0;
    // The price of level 0 of that instance; none when missing.
    virtual std::optional<Price> GetBuildingInstancePrice(int buildingId, int instanceIndex) const = 0;
    // The price of that level of the type's instance; none when missing.
    virtual std::optional<Price> GetUnlockBuildingPrice(int typeId, int level, int instanceIndex) const = 0;
    // How many instances open (their level 0) at a player level of at most playerLevel.
    virtual int GetMaxAvailableInstancesCount(int buildingId, int playerLevel) const = 0;
    // Whether one more copy opens at a later player level: true with 1 and that level when the
    // player is still below it; 0 and 0 when there is no next instance.
    virtual bool GetNextAvailableInstancesCount(int buildingId, int& nextAvailableCount,
                                                int& nextPlayerLevel) const = 0;
    // The sum of max(0, GetAvailableBuildingInstancesCount) over distinct ids.
    virtual int GetAvailableBuildingsCountFromList(const std::vector<int>& buildingIds) const = 0;
    // How many more copies the player may build now; negative when the city holds more than the
    // player's level allows.
    virtual int GetAvailableBuildingInstancesCount(int buildingId) const = 0;
    // The construction time of that level, in seconds; none (logged) when missing.
    virtual std::optional<int> GetBuildingConstructionTime(int buildingId, int buildingLevel,
                                                           int instanceIndex) const = 0;
    // The experience of that level; 0 when missing.
    virtual int GetExperienceReward(int buildingId, int buildingLevel, int instanceIndex) const = 0;
    // The population of that level; none (logged) when missing.
    virtual std::optional<int> GetPopulationForDwelling(int buildingId, int buildingLevel,
                                                        int instanceIndex) const = 0;
    // Whether that level exists and the player's level has reached its player level.
    virtual bool IsUpgradeAvailable(int typeId, int level, int instanceIndex) const = 0;
    // The next level of the object's type and instance.
    bool IsUpgradeAvailable(const IMapObject& mapObject) const {
        return IsUpgradeAvailable(mapObject.ObjectTypeID().Value(), mapObject.Level() + 1,
                                  mapObject.InstanceIndex());
    }
    // The player's current level (0 without a player).
    virtual int CurrentPlayerLevel() const = 0;
    // Whether the tables list copies of the building type; asked without a log line, so a caller
    // can leave the other lookups alone for a type that has no copy limit.
    virtual bool HasInstanceUnlocks(int /*buildingId*/) const { return false; }
};

}  // namespace fd
