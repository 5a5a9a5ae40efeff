#pragma once

#include <cstdint>

namespace fd {

// Why a grid cell is blocked; the grid blocker counts holders per cell and reason. The cliff data
// of the balance marks cells with CliffBlocker, UnplayableArea or Connector.
enum class BlockReason : std::int32_t {
    None = 0,
    LockedArea = 1,
    UnlockingArea = 2,
    UnmovableBlockPath = 3,
    CliffBlocker = 4,
    UnplayableArea = 5,
    Connector = 6,
};

}  // namespace fd
