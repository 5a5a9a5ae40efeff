#pragma once

#include <cstdint>

namespace fd {

// The HUD counter that a flying reward icon heads for.
enum class FlyDestinationType : std::int32_t {
    SoftCoins = 0,
    PremiumCoins = 1,
    QueltGems = 2,
    Experience = 3,
    Warehouse = 4,
    Workers = 5,
    Citizens = 6,
    Spend = 7,
    NoTarget = 8,
    KeyCurrency = 9,
    FoodSupply = 10,
    Brick = 11,
    Energy = 12,
    WeeklyPoints = 13,
    EnergyCapacity = 14,
};

}  // namespace fd
