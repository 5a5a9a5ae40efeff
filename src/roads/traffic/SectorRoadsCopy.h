#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "roads/traffic/SectorRoadsSnapshot.h"
#include "vocabulary/Id.h"

namespace fd {

class CityMapView;
class IBusinessSector;
class ICityMap;
class IGridBlockerService;

// The blocked state of every cell of one sector map, row by row from y = 0 (1 blocked, 0 free),
// read once from the grid blocker and kept current by its listener of the sector's cells. Main
// thread only; the blocker must outlive it.
class SectorBlockedCells {
public:
    SectorBlockedCells(IGridBlockerService& blocker, Id<IBusinessSector> sector, int width, int height);
    ~SectorBlockedCells();
    SectorBlockedCells(const SectorBlockedCells&) = delete;
    SectorBlockedCells& operator=(const SectorBlockedCells&) = delete;

    Id<IBusinessSector> Sector() const { return m_sector; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<std::uint8_t>& Cells() const { return m_cells; }

private:
    void Set(engine::Vector2Int cell, bool blocked);

    IGridBlockerService& m_blocker;
    Id<IBusinessSector> m_sector;
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_cells;
    int m_handle = 0;
};

// Copies what a rebuild of the traffic reads of the view's roads: main thread only. A cell is a
// drivable road when the road grid holds a view there whose model is a road or an intercity
// road and is not blocked; `entryCell` (the city's entry road tile, sector cells) gets the entry
// value. A view without a road grid gives a snapshot of blocked cells.
//
// This one reads the road grid's drivable cells and `blocked` (the sector map's blocked cells, of
// the view's size), a few contiguous arrays; only a road whose model covers other cells than its
// own asks its model. The roads of a sector map are taken to belong to that map's sector.
SectorRoadsSnapshot CopySectorRoads(const CityMapView& view, engine::Vector2Int offset,
                                    std::optional<engine::Vector2Int> entryCell,
                                    const SectorBlockedCells& blocked);

// The same by asking every road view's model for its kind and blocked state: what the copy above
// must match.
SectorRoadsSnapshot CopySectorRoadsByWalk(const CityMapView& view, engine::Vector2Int offset,
                                          std::optional<engine::Vector2Int> entryCell);

// The map cell of the city's entry road tile: the first unblocked road or intercity road of the
// entry level among the map's objects. Asks only the road grid's entry roads when the grid holds
// at most one that is unblocked, else walks the map's objects to keep their order.
std::optional<engine::Vector2Int> EntryRoadTileOf(const CityMapView& view, const ICityMap& map);
// The same by walking every object of the map.
std::optional<engine::Vector2Int> EntryRoadTileByWalk(const ICityMap& map);

}  // namespace fd
