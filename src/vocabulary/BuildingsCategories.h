/*
 * Numbers the shop's building categories from 0 to 17 without gaps; None is 0, so a
 * value-initialised category holds None.
 */
#pragma once

#include <cstdint>

namespace fd {

// The categories of the building shop.
enum class BuildingsCategories : std::int32_t {
    None = 0,
    HQs = 1,
    Residential = 2,
    FoodSupply = 3,
    Entertaiment = 4,
    Energy = 5,
    Crops = 6,
    Animals = 7,
    Factories = 8,
    Stone = 9,
    Metal = 10,
    Vehicle = 11,
    Special = 12,
    Service = 13,
    Decorations = 14,
    Titles = 15,
    Walls = 16,
    Roads = 17,
};

}  // namespace fd
