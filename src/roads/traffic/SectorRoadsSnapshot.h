#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

// What a rebuild of the traffic reads of one sector map, copied on the main thread so that the
// worker never touches scene objects: per cell (row by row from y = 0, x ascending) whether the
// road grid holds a drivable road that is not blocked, and the cell's navigation value.
struct SectorRoadsSnapshot {
    // Navigation values of a cell.
    static constexpr std::int16_t kFree = 0;
    static constexpr std::int16_t kBlocked = 1;
    static constexpr std::int16_t kEntry = 2;

    BusinessSectorsTypes sector = BusinessSectorsTypes::Unsupported;
    int width = 0;
    int height = 0;
    // The city cell at which the sector map's origin lies.
    engine::Vector2Int offset;
    // Drivable road (a road or intercity road that is not blocked) per cell.
    std::vector<std::uint8_t> freeRoad;
    // kFree, kBlocked or kEntry per cell.
    std::vector<std::int16_t> values;

    bool Inside(engine::Vector2Int cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height;
    }
    std::size_t IndexOf(engine::Vector2Int cell) const {
        return static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(cell.x);
    }
    bool IsFreeRoad(engine::Vector2Int cell) const { return Inside(cell) && freeRoad[IndexOf(cell)] != 0; }
};

}  // namespace fd
