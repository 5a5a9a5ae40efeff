#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

class AStarNavigationMap;
class IslandsCollection;
struct SectorRoadsSnapshot;

// A navigation map and road islands made together from one copy of the sector maps' roads.
struct TrafficBakeResult {
    std::shared_ptr<AStarNavigationMap> map;
    std::shared_ptr<IslandsCollection> islands;
};

// Bakes the snapshots in order into a new navigation map and new islands. Touches nothing but
// its arguments, so it runs on a worker while the cars keep reading the previous result.
TrafficBakeResult BakeTraffic(const std::vector<SectorRoadsSnapshot>& sectors);

// The city cell of each sector map's origin, from the maps' origin cells in list order. A map
// whose origin lies on a cell an earlier map holds gets no offset (logged): the bake leaves
// it out rather than lay two maps over each other.
std::map<BusinessSectorsTypes, engine::Vector2Int> SettleSectorOffsets(
    const std::vector<std::pair<BusinessSectorsTypes, engine::Vector2Int>>& origins);

}  // namespace fd
