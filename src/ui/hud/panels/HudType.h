#pragma once

#include <cstdint>

namespace fd {

// The tag of a HUD element: the HUD hides, shows and switches its elements by these groups.
enum class HudType : std::int32_t {
    None = 0,
    Settings = 1,
    Achivements = 2,
    Quests = 3,
    Roads = 4,
    Buildings = 5,
    TheEvent = 6,
    Offers = 7,
    Terrain = 8,
    HideMapObjects = 9,
    EnergyShop = 10,
    WorkersShop = 11,
    StoryQuest = 12,
    Marketplace = 13,
    Orders = 14,
};

}  // namespace fd
