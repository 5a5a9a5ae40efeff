/*
 * Keeps no state, so answers are the same before and after `Init`, whose list is dropped. Missing
 * takes three forms: `kNotValidLevel` for levels, `nullopt` for prices, lists, times and
 * population, and zero or false for the rest.
 */
#pragma once

#include <optional>
#include <vector>

#include "contracts/city/map/IBuildingsUnlockService.h"
#include "vocabulary/Price.h"

namespace fd::test {

// An unlock service whose tables are empty: every lookup answers missing. Derive and override
// what a test needs.
class StubBuildingsUnlockService : public IBuildingsUnlockService {
public:
    void Init(const std::vector<BuildingInstanceUnlockInfo>&) override {}
    int GetPlayerLevelForUpgrade(int, int, int) const override { return kNotValidLevel; }
    int GetBuildingUnlockLevel(int) const override { return kNotValidLevel; }
    // `nullopt` is not an empty list: a caller has to test the optional before reading the vector.
    std::optional<std::vector<int>> GetNewUnlockedBuildings(int) const override { return std::nullopt; }
    std::optional<Price> GetNewBuildingInstancePrice(int) const override { return std::nullopt; }
    std::optional<Price> GetBuildingInstancePrice(int, int) const override { return std::nullopt; }
    std::optional<Price> GetUnlockBuildingPrice(int, int, int) const override { return std::nullopt; }
    int GetMaxAvailableInstancesCount(int, int) const override { return 0; }
    // Writes both outputs even though it returns false, so a caller's earlier values, say 3 and 7,
    // become 0 and 0.
    bool GetNextAvailableInstancesCount(int, int& nextAvailableCount, int& nextPlayerLevel) const override {
        nextAvailableCount = 0;
        nextPlayerLevel = 0;
        return false;
    }
    int GetAvailableBuildingsCountFromList(const std::vector<int>&) const override { return 0; }
    int GetAvailableBuildingInstancesCount(int) const override { return 0; }
    std::optional<int> GetBuildingConstructionTime(int, int, int) const override { return std::nullopt; }
    int GetExperienceReward(int, int, int) const override { return 0; }
    std::optional<int> GetPopulationForDwelling(int, int, int) const override { return std::nullopt; }
    using IBuildingsUnlockService::IsUpgradeAvailable;
    // Declaring this overload alone would hide the base's others from name lookup, hence the
    // using-declaration; a derived class overriding it again needs its own.
    bool IsUpgradeAvailable(int, int, int) const override { return false; }
    int CurrentPlayerLevel() const override { return 0; }
};

}  // namespace fd::test
