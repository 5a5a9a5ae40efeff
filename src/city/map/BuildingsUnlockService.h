#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "city/map/BuildingInstanceUnlockRecords.h"
#include "contracts/city/map/IBuildingsUnlockService.h"

namespace fd {

namespace ioc {
class Injector;
}

class IGameManager;
class IPlayerExperience;

// The instance tables of the balance ("/v1/game/building-instances-unlock"): building id ->
// instance index -> building level -> row. Copies in the city are counted through the game
// manager and the player's level read from the player's experience. Missing data is logged and answered with
// the interface's missing values; nothing throws. Main thread only.
class BuildingsUnlockService final : public IBuildingsUnlockService {
public:
    static constexpr int kFirstInstanceIndex = 1;
    static constexpr int kFirstBuildingLevel = 0;
    static constexpr int kNotValidInstanceIndex = INT_MAX;

    void Inject(ioc::Injector& in);

    void Init(const std::vector<BuildingInstanceUnlockInfo>& list) override;
    int GetPlayerLevelForUpgrade(int buildingId, int instanceIndex, int currentBuildingLevel) const override;
    int GetBuildingUnlockLevel(int buildingId) const override;
    std::optional<std::vector<int>> GetNewUnlockedBuildings(int playerLevel) const override;
    std::optional<Price> GetNewBuildingInstancePrice(int buildingId) const override;
    std::optional<Price> GetBuildingInstancePrice(int buildingId, int instanceIndex) const override;
    std::optional<Price> GetUnlockBuildingPrice(int typeId, int level, int instanceIndex) const override;
    int GetMaxAvailableInstancesCount(int buildingId, int playerLevel) const override;
    bool GetNextAvailableInstancesCount(int buildingId, int& nextAvailableCount,
                                        int& nextPlayerLevel) const override;
    int GetAvailableBuildingsCountFromList(const std::vector<int>& buildingIds) const override;
    int GetAvailableBuildingInstancesCount(int buildingId) const override;
    std::optional<int> GetBuildingConstructionTime(int buildingId, int buildingLevel,
                                                   int instanceIndex) const override;
    int GetExperienceReward(int buildingId, int buildingLevel, int instanceIndex) const override;
    std::optional<int> GetPopulationForDwelling(int buildingId, int buildingLevel,
                                                int instanceIndex) const override;
    using IBuildingsUnlockService::IsUpgradeAvailable;
    bool IsUpgradeAvailable(int typeId, int level, int instanceIndex) const override;
    int CurrentPlayerLevel() const override;
    bool HasInstanceUnlocks(int buildingId) const override {
        return m_cachedInstancesUnlocks.contains(buildingId);
    }

    IGameManager* jGameManager = nullptr;
    IPlayerExperience* jPlayerExperience = nullptr;

private:
    // One level of one instance. The price is an index into the service's distinct prices: a
    // grown city's copies of a type mostly cost alike, and a price takes eight words.
    struct Row {
        int BuildingLevel = 0;
        int PlayerLevel = 0;
        int ConstructionTime = 0;
        int ExperienceReward = 0;
        int Population = 0;
        int PriceIndex = -1;  // none
    };
    // One instance's rows by building level, in a list sorted by level: a city holds the rows of
    // every copy of each type, and a list costs a third less per row than a tree.
    class Levels {
    public:
        using const_iterator = std::vector<Row>::const_iterator;

        void Reserve(std::size_t rows) { m_rows.reserve(rows); }
        // Adds the row under its level; false, adding nothing, when the level has a row.
        bool Add(const Row& row);
        const_iterator find(int level) const;
        const_iterator end() const { return m_rows.end(); }

    private:
        std::vector<Row> m_rows;
    };
    using Instances = std::map<int, Levels>;

    // The building's instances, logged when missing.
    const Instances* FindBuilding(int buildingId) const;
    // The instance's levels, logged when the building or the instance is missing.
    const Levels* FindInstance(int buildingId, int instanceIndex) const;
    // The row, logged as above when the building or instance is missing; null for a missing level.
    const Row* FindLevel(int buildingId, int instanceIndex, int level) const;
    // The copies of the type in the whole city.
    int CopiesInCity(int buildingId) const;

    std::map<int, Instances> m_cachedInstancesUnlocks;
    std::map<int, std::vector<int>> m_availableByLevelBuildings;
    // The distinct prices of the rows.
    std::vector<Price> m_prices;
};

}  // namespace fd
