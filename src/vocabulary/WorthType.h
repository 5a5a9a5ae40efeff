#pragma once

#include <cstdint>

namespace fd {

// What a price or reward item is; the number is what the server sends.
enum class WorthType : std::int32_t {
    None = 0,
    Soft = 20,
    Hard = 21,
    Products = 22,
    Key = 23,
    Bricks = 24,
    Building = 25,
    QueltPass = 26,
    Experience = 27,
    SeedBooster = 28,
    UnlcokBuildingLevel = 29,
    Energy = 30,
    Workers = 31,
    EnergyBonusCapacity = 32,
    WeeklyPoints = 1000,
    Population = 1001,
};

}  // namespace fd
