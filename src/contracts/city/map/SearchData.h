#pragma once

#include <climits>
#include <memory>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

class IBusinessSector;
class ICityMap;
class ISectorArea;

// A placement grid of one sector map's size, in which cells are marked as taken: the locked
// locations of a sector, or a caller's own grid of the cells its earlier results took.
class IPlacementGrid {
public:
    IPlacementGrid() = default;
    IPlacementGrid(const IPlacementGrid&) = delete;
    IPlacementGrid& operator=(const IPlacementGrid&) = delete;
    virtual ~IPlacementGrid() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Whether the cell is taken; false outside the grid.
    virtual bool IsBlocked(engine::Vector2Int cell) const = 0;
    // Whether any cell of the footprint `size` at `cell` that lies in the grid is taken.
    virtual bool IsBlocked(engine::Vector2Int cell, engine::Vector2Int size) const = 0;
    // Marks (or frees) the cells of the footprint `size` at `cell` that lie in the grid.
    virtual void SetBlocked(engine::Vector2Int cell, engine::Vector2Int size, bool blocked) = 0;
};

// What one placement search or test looks at: the sector map, the building being placed (its map
// id, so that it never conflicts with itself; its catalogue key, where a Level of 0 counts as
// level 1; its type id, for the sector's areas), the footprint and, optionally, a local grid whose
// taken cells count as taken too. A search for a bare size has no map id, key or type id. Callers
// may keep and reuse one.
struct SearchData {
    static constexpr int kNoId = INT_MIN;

    ICityMap* CityMap = nullptr;  // not owned
    BusinessSectorsTypes BusinessSector = BusinessSectorsTypes::Town;
    Id_IMapObject BuildingMapId{kNoId};
    fd::MapObjectId MapObjectId;
    int ObjectTypeId = kNoId;
    // The sector's areas (the city sector service's list, which lives as long as the service and
    // does not change once built); null when the sector has none.
    const std::vector<std::shared_ptr<ISectorArea>>* SectorAreas = nullptr;
    engine::Vector2Int BuildingDimension{1, 1};
    std::shared_ptr<IPlacementGrid> LocalGrid;

    // The id of BusinessSector.
    Id<IBusinessSector> BusinessSectorId() const {
        return Id<IBusinessSector>(static_cast<int>(BusinessSector));
    }
};

}  // namespace fd
