#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

// A placement grid of one sector map's size, in which cells are marked as taken.
class IPlacementGrid {
public:
    IPlacementGrid() = default;
    IPlacementGrid(const IPlacementGrid&) = delete;
    IPlacementGrid& operator=(const IPlacementGrid&) = delete;
    virtual ~IPlacementGrid() = default;

    // Marks (or frees) the footprint `size` whose corner is `cell`.
    virtual void SetBlocked(engine::Vector2Int cell, engine::Vector2Int size, bool blocked) = 0;
};

// What a free-cell search looks for: a footprint on a sector's map, and optionally a local grid
// whose taken cells the search treats as taken too.
struct PlacementSearchData {
    BusinessSectorsTypes Sector = BusinessSectorsTypes::Town;
    engine::Vector2Int Size{1, 1};
    std::shared_ptr<IPlacementGrid> LocalGrid;
};

// Finds free cells on the sector maps. Searches run on the service's workers one at a time;
// their answers come on the main thread. Declared as far as the code built so far uses it.
class IMapObjectPlacementService {
public:
    // The cell found, or none.
    using CellCallback = std::function<void(std::optional<engine::Vector2Int> cell)>;

    IMapObjectPlacementService() = default;
    IMapObjectPlacementService(const IMapObjectPlacementService&) = delete;
    IMapObjectPlacementService& operator=(const IMapObjectPlacementService&) = delete;
    virtual ~IMapObjectPlacementService() = default;

    // An empty grid of the size of the sector map's grid.
    virtual std::shared_ptr<IPlacementGrid> CreateGrid(BusinessSectorsTypes sector) = 0;
    virtual PlacementSearchData GetSearchData(BusinessSectorsTypes sector, engine::Vector2Int size) = 0;
    // The first constructable cell of the outward search from `start`.
    virtual void GetFirstConstructablePositionAsync(engine::Vector2Int start,
                                                    const PlacementSearchData& search,
                                                    CellCallback callback) = 0;
    // The first constructable cell of the outward search from the cell under the centre of the
    // camera's view (the zero cell when there is none).
    virtual void GetConstructableCameraPositionAsync(const PlacementSearchData& search,
                                                     CellCallback callback) = 0;
};

}  // namespace fd
