#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fd {

// How far the player has come with a building type and level.
enum class PlayerBuildingAvailableStatus : std::int32_t { LOCK = 0, AVAILABLE = 1, DISCOVERED = 2 };

// One entry of "/v1/quest/player-building-available".
struct DiscoveryData {
    int Id = 0;     // "building_id": the building type id
    int Level = 0;  // "level"
    PlayerBuildingAvailableStatus Status = PlayerBuildingAvailableStatus::LOCK;  // "status"
};

// The answer: the entries read, in order, and a line for each entry left out (one that is no
// object or whose status is none of its values), which the discovery service logs.
struct DiscoveryAnswer {
    std::vector<DiscoveryData> Entries;
    std::vector<std::string> LeftOut;
};

}  // namespace fd
