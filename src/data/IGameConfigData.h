#pragma once

#include <utility>
#include <vector>

#include "data/TimerConfig.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

// The game configuration data set (GET "/v1/game/config").
class IGameConfigData {
public:
    IGameConfigData() = default;
    IGameConfigData(const IGameConfigData&) = delete;
    IGameConfigData& operator=(const IGameConfigData&) = delete;
    virtual ~IGameConfigData() = default;

    // The skip price rows ("timer_config") in server order; nullptr when the configuration has none.
    virtual const std::vector<TimerConfig>* TimerConfigs() const = 0;
    // Seconds from one daily bonus to the next; the configuration answers the fixed 86,400.
    virtual int DailyBonusInterval() const = 0;
    // The base population limit of each capped service kind ("service_cap_limit": an object of
    // kind to limit), in the configuration's order.
    virtual const std::vector<std::pair<MapObjectintTypes, int>>& ServiceCapLimit() const = 0;
};

}  // namespace fd
