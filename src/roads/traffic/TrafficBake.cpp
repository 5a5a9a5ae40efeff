/*
 * Joins the sector snapshots into one navigation map in city cells, collects the road islands of
 * each sector, and settles where each sector map lies in the city. Offsets are settled first,
 * because the snapshots given to the bake already carry them.
 */
#include "roads/traffic/TrafficBake.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "core/logging/Logging.h"
#include "roads/traffic/AStarNavigationMap.h"
#include "roads/traffic/RoadIslands.h"
#include "roads/traffic/SectorRoadsSnapshot.h"

namespace fd {

using engine::Vector2Int;

TrafficBakeResult BakeTraffic(const std::vector<SectorRoadsSnapshot>& sectors) {
    TrafficBakeResult result{std::make_shared<AStarNavigationMap>(), std::make_shared<IslandsCollection>()};
    std::size_t cells = 0;
    for (const SectorRoadsSnapshot& sector : sectors) {
        cells += static_cast<std::size_t>(std::max(sector.width, 0)) *
                 static_cast<std::size_t>(std::max(sector.height, 0));
    }
    result.map->Reserve(cells);
    for (const SectorRoadsSnapshot& sector : sectors) {
        // Rows go from the highest y down, and x goes up within a row. Each cell is moved by the
        // sector's offset: cell (2, 3) with offset (100, 0) is stored at (102, 3).
        for (int y = sector.height - 1; y >= 0; --y) {
            for (int x = 0; x < sector.width; ++x) {
                const Vector2Int cell{x, y};
                result.map->SetObject(
                    cell + sector.offset,
                    PositionObject{sector.values[sector.IndexOf(cell)], static_cast<int>(sector.sector)});
            }
        }
        result.islands->CollectIslands(sector);
    }
    // Runs once, after the cells of all sectors have been set.
    result.map->Build();
    return result;
}

std::map<BusinessSectorsTypes, Vector2Int> SettleSectorOffsets(
    const std::vector<std::pair<BusinessSectorsTypes, Vector2Int>>& origins) {
    std::map<BusinessSectorsTypes, Vector2Int> offsets;
    for (const auto& [sector, cell] : origins) {
        bool taken = false;
        for (const auto& [other, otherCell] : offsets) {
            if (otherCell == cell) {
                FD_LOG_WARNING(LoggingChannel::Map, "[RoadsSystem] The map of " + ToString(sector) +
                                                        " lies on the origin cell of " + ToString(other) +
                                                        "; its roads are left out of the traffic");
                taken = true;
                break;
            }
        }
        if (!taken) {
            // The first entry for a sector stays: emplace does nothing if the sector already has
            // an offset.
            offsets.emplace(sector, cell);
        }
    }
    return offsets;
}

}  // namespace fd
