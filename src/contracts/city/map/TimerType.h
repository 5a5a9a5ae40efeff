#pragma once

#include <cstdint>

namespace fd {

// The kinds of server-time game action timers; the numbers are the server's.
enum class TimerType : std::int32_t {
    Non = 0,
    LockedSectorTimer = 1,
    MergeTimer = 2,
    PartitionMineTimer = 3,
    BuildingRewardTimer = 4,
    UpgradeTimer = 5,
    ShipTimer = 6,
    ShipSkipOrder = 7,
    WorkerTimer = 8,
    OrderTimer = 9,
    OrderSkipTimer = 10,
    OrbTimer = 11,
};

}  // namespace fd
