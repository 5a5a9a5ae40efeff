/*
 * Serves a game configuration out of public fields and fixed values. The list and record getters
 * hand out the fields themselves, not copies, so a test can change a field after passing the stub
 * on and the next read sees it, and the stub must outlive whoever keeps such a reference.
 */
#pragma once

#include <utility>
#include <vector>

#include "contracts/data/IGameConfigData.h"
#include "data/config/GameConfigRecords.h"

namespace fd::test {

// A game configuration whose service caps and skip price rows the test sets; every other member is
// the empty configuration.
class GameConfigStub : public IGameConfigData {
public:
    const std::vector<std::pair<MapObjectintTypes, int>>& ServiceCapLimit() const override { return limits; }
    float CollectedCoinsToShow() const override { return 0.0f; }
    const fd::SoukConfig& SoukConfig() const override { return souk; }
    int DailyBonusInterval() const override { return 86400; }
    const fd::FoodSupplyConfig& FoodSupplyConfig() const override { return foodSupply; }
    const fd::TutorialConfigDate& TutorialConfigDate() const override { return tutorial; }
    const std::vector<fd::ProductionBoostConfig>& ProductionBoostConfig() const override { return boosts; }
    const BoostRange& HappinessBoostRange() const override { return happiness; }
    int HappinessUnlockLevel() const override { return 0; }
    // Null stands for no table at all, as distinct from a table without rows: rows put into the
    // field stay hidden until hasTable is set, and hasTable alone gives an empty list.
    const std::vector<TimerConfig>* TimerConfigs() const override { return hasTable ? &table : nullptr; }
    int AdsLimit() const override { return 0; }

    std::vector<std::pair<MapObjectintTypes, int>> limits;
    std::vector<TimerConfig> table;
    bool hasTable = false;
    fd::SoukConfig souk;
    fd::FoodSupplyConfig foodSupply;
    fd::TutorialConfigDate tutorial;
    std::vector<fd::ProductionBoostConfig> boosts;
    BoostRange happiness;
};

}  // namespace fd::test
