#pragma once

#include <utility>
#include <vector>

#include "contracts/data/TimerConfig.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

struct BoostRange;
struct FoodSupplyConfig;
struct ProductionBoostConfig;
struct SoukConfig;
struct TutorialConfigDate;

// The game configuration data set (GET "/v1/game/config"). The context holds one instance; a
// load fills it in place, so every holder sees the new values.
class IGameConfigData {
public:
    IGameConfigData() = default;
    IGameConfigData(const IGameConfigData&) = delete;
    IGameConfigData& operator=(const IGameConfigData&) = delete;
    virtual ~IGameConfigData() = default;

    // The base population limit of each capped service kind ("service_cap_limit": an object of
    // kind to limit), in the configuration's order.
    virtual const std::vector<std::pair<MapObjectintTypes, int>>& ServiceCapLimit() const = 0;
    // The fill level (a fraction of 1) of the city hall's taxes from which it shows its icon.
    virtual float CollectedCoinsToShow() const = 0;
    virtual const fd::SoukConfig& SoukConfig() const = 0;
    // Seconds from one daily bonus to the next; the configuration answers the fixed 86,400.
    virtual int DailyBonusInterval() const = 0;
    virtual const fd::FoodSupplyConfig& FoodSupplyConfig() const = 0;
    virtual const fd::TutorialConfigDate& TutorialConfigDate() const = 0;
    // The happiness ranges of the city status effects, in the configuration's order.
    virtual const std::vector<fd::ProductionBoostConfig>& ProductionBoostConfig() const = 0;
    virtual const BoostRange& HappinessBoostRange() const = 0;
    virtual int HappinessUnlockLevel() const = 0;
    // The skip price rows ("timer_config") in server order; nullptr when the configuration has none.
    virtual const std::vector<TimerConfig>* TimerConfigs() const = 0;
    virtual int AdsLimit() const = 0;
};

}  // namespace fd
