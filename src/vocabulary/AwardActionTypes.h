#pragma once

#include <cstdint>

namespace fd {

// The award kinds of quests and rewards; the number is what the server sends. No kind has 17.
enum class AwardActionTypes : std::int32_t {
    LevelUp = 1,
    SoftCurrency = 2,
    PremiumCurrency = 3,
    Experience = 4,
    Resources = 5,
    GiveRandomProduct = 6,
    QueltGems = 7,
    Crystal = 8,
    GoldBars = 9,
    Buildings = 10,
    Bricks = 11,
    SeedBooster = 12,
    UnlcokBuildingLevel = 13,
    Energy = 14,
    Workers = 15,
    WeeklyPoints = 16,
    EnergyBonusCapacity = 18,
};

}  // namespace fd
