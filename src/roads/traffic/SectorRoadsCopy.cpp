/*
 * Turns the roads of one sector map into plain per-cell arrays and finds the cell of the city's
 * entry road. The copy has two routes to its result: a quick one that combines the road grid's
 * drivable bytes with the mirrored blocked bytes, and a walk that asks each cell's model. The
 * quick route hands over to the walk when the sizes disagree. SectorBlockedCells has to exist
 * before the quick copy runs, because its constructor reads the blocked state and its listener
 * then updates it. Both routes write the entry value last.
 */
#include "roads/traffic/SectorRoadsCopy.h"

#include <algorithm>
#include <memory>

#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "roads/traffic/TrafficService.h"
#include "views/map/CityMapView.h"
#include "views/map/RoadViewGrid.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

using engine::Vector2Int;

namespace {

// Starts with every cell blocked and not free, so the walk only has to write the cells where it
// finds a free road. Cells it skips, or a missing grid, need no further handling.
SectorRoadsSnapshot BlockedSnapshot(const CityMapView& view, Vector2Int offset) {
    SectorRoadsSnapshot roads;
    roads.sector = view.BusinessSector;
    roads.width = view.MapWidth;
    roads.height = view.MapHeight;
    roads.offset = offset;
    // A negative size is clamped to 0 before the cast; cast directly, -1 would become a huge
    // unsigned number and the arrays would try to allocate that many cells.
    const std::size_t size = static_cast<std::size_t>(std::max(roads.width, 0)) *
                             static_cast<std::size_t>(std::max(roads.height, 0));
    roads.freeRoad.assign(size, 0);
    roads.values.assign(size, SectorRoadsSnapshot::kBlocked);
    return roads;
}

bool IsFreeDrivableModel(const std::shared_ptr<IMapObject>& model) {
    return model != nullptr && !model->IsBlocked() &&
           (model->MapObjectType() == MapObjectintTypes::Road ||
            model->MapObjectType() == MapObjectintTypes::IntercityRoad);
}

bool IsFreeEntryRoad(const IMapObject* object) {
    return object != nullptr &&
           (object->MapObjectType() == MapObjectintTypes::Road ||
            object->MapObjectType() == MapObjectintTypes::IntercityRoad) &&
           object->Level() == TrafficService::FIRST_ROAD_TILE_LEVEL && !object->IsBlocked();
}

// The casts drop the fraction towards zero, so a position of (7.9, 3.0) gives cell (7, 3).
Vector2Int CellOf(const IMapObject& object) {
    const Vector2F position = object.MapPosition();
    return {static_cast<int>(position.X), static_cast<int>(position.Y)};
}

// Overwrites only the navigation value; freeRoad keeps what the copy found there. A missing entry
// cell, or one outside this map, changes nothing, so the caller need not check which map the cell
// belongs to.
void MarkEntry(SectorRoadsSnapshot& roads, std::optional<Vector2Int> entryCell) {
    if (entryCell.has_value() && roads.Inside(*entryCell)) {
        roads.values[roads.IndexOf(*entryCell)] = SectorRoadsSnapshot::kEntry;
    }
}

}  // namespace

SectorBlockedCells::SectorBlockedCells(IGridBlockerService& blocker, Id<IBusinessSector> sector, int width,
                                       int height)
    : m_blocker(blocker),
      m_sector(sector),
      m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_cells(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0) {
    // Sets the cells that are blocked now; all others keep the 0 from the initializer list. The
    // subscription that follows carries later changes through the same Set, in both directions.
    blocker.ForEachBlockedCell(sector, [this](Vector2Int cell, BlockReasonMask) { Set(cell, true); });
    m_handle = blocker.SubscribeSector(sector, [this](Vector2Int cell, bool value) { Set(cell, value); });
}

SectorBlockedCells::~SectorBlockedCells() {
    m_blocker.UnsubscribeSector(m_sector, m_handle);
}

// Cells outside the map are ignored, since the row-by-row index would otherwise hit a wrong cell
// or leave the array. With a width of 10, cell (3, 2) is stored at 2 * 10 + 3 = 23.
void SectorBlockedCells::Set(Vector2Int cell, bool blocked) {
    if (cell.x >= 0 && cell.y >= 0 && cell.x < m_width && cell.y < m_height) {
        m_cells[static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(m_width) +
                static_cast<std::size_t>(cell.x)] = blocked ? 1 : 0;
    }
}

SectorRoadsSnapshot CopySectorRoads(const CityMapView& view, Vector2Int offset,
                                    std::optional<Vector2Int> entryCell, const SectorBlockedCells& blocked) {
    const RoadViewGrid* grid = view.RoadGrid();
    const std::size_t size = static_cast<std::size_t>(std::max(view.MapWidth, 0)) *
                             static_cast<std::size_t>(std::max(view.MapHeight, 0));
    // The loop below reads both arrays with one index, so equal cell counts are not enough: widths
    // and heights must match too. A 4 by 6 and a 6 by 4 map both hold 24 cells but order them
    // differently.
    if (grid == nullptr || grid->Width() != view.MapWidth || grid->Height() != view.MapHeight ||
        blocked.Width() != view.MapWidth || blocked.Height() != view.MapHeight ||
        grid->DrivableCells().size() != size) {
        // Sizes that disagree: ask every road as the walk does.
        return CopySectorRoadsByWalk(view, offset, entryCell);
    }
    SectorRoadsSnapshot roads;
    roads.sector = view.BusinessSector;
    roads.width = view.MapWidth;
    roads.height = view.MapHeight;
    roads.offset = offset;
    roads.freeRoad.resize(size);
    roads.values.resize(size);
    const std::uint8_t* drivable = grid->DrivableCells().data();
    const std::uint8_t* blockedCells = blocked.Cells().data();
    std::uint8_t* freeRoad = roads.freeRoad.data();
    std::int16_t* values = roads.values.data();
    bool anyElsewhere = false;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t kind = drivable[i];
        const auto free = static_cast<std::uint8_t>((kind == RoadViewGrid::kDrivableRoad ? 1U : 0U) &
                                                    (blockedCells[i] == 0 ? 1U : 0U));
        anyElsewhere |= kind == RoadViewGrid::kDrivableRoadElsewhere;
        freeRoad[i] = free;
        // Gives the navigation value without a branch: a free cell gets 1 - 1 = 0, which is kFree,
        // and any other cell gets 1 - 0 = 1, which is kBlocked. This depends on the two constants
        // being 0 and 1.
        values[i] = static_cast<std::int16_t>(SectorRoadsSnapshot::kBlocked - free);
    }
    // The first pass left these cells blocked, because their kind is not kDrivableRoad. The second
    // pass therefore only has to open the ones whose model is free, and it is skipped when the map
    // has none.
    if (anyElsewhere) {
        // A road whose model covers other cells is blocked when its model says so.
        for (int y = 0; y < roads.height; ++y) {
            for (int x = 0; x < roads.width; ++x) {
                const std::size_t index = roads.IndexOf({x, y});
                if (drivable[index] == RoadViewGrid::kDrivableRoadElsewhere &&
                    IsFreeDrivableModel(grid->GetModel({x, y}))) {
                    freeRoad[index] = 1;
                    values[index] = SectorRoadsSnapshot::kFree;
                }
            }
        }
    }
    // Has to follow both passes, which would otherwise overwrite the entry value with kFree or
    // kBlocked.
    MarkEntry(roads, entryCell);
    return roads;
}

SectorRoadsSnapshot CopySectorRoadsByWalk(const CityMapView& view, Vector2Int offset,
                                          std::optional<Vector2Int> entryCell) {
    SectorRoadsSnapshot roads = BlockedSnapshot(view, offset);
    const RoadViewGrid* grid = view.RoadGrid();
    for (int y = 0; y < roads.height; ++y) {
        for (int x = 0; x < roads.width; ++x) {
            const Vector2Int cell{x, y};
            if (IsFreeDrivableModel(grid != nullptr ? grid->GetModel(cell) : nullptr)) {
                const std::size_t index = roads.IndexOf(cell);
                roads.freeRoad[index] = 1;
                roads.values[index] = SectorRoadsSnapshot::kFree;
            }
        }
    }
    MarkEntry(roads, entryCell);
    return roads;
}

// The grid's order may differ from that of the map's objects. With no or one unblocked entry road
// the order cannot matter and the grid's answer is used; with two or more, the walk decides which
// comes first.
std::optional<Vector2Int> EntryRoadTileOf(const CityMapView& view, const ICityMap& map) {
    if (const RoadViewGrid* grid = view.RoadGrid()) {
        std::optional<Vector2Int> found;
        int count = 0;
        for (const Vector2Int cell : grid->EntryRoadCells()) {
            const std::shared_ptr<IMapObject> model = grid->GetModel(cell);
            if (IsFreeEntryRoad(model.get())) {
                // Takes the cell from the model's own position, as the walk does, and not the grid
                // cell where the model was found.
                found = CellOf(*model);
                ++count;
            }
        }
        if (count <= 1) {
            return found;
        }
    }
    return EntryRoadTileByWalk(map);
}

std::optional<Vector2Int> EntryRoadTileByWalk(const ICityMap& map) {
    for (const std::shared_ptr<IMapObject>& object : map.GetMapObjects()) {
        if (IsFreeEntryRoad(object.get())) {
            return CellOf(*object);
        }
    }
    return std::nullopt;
}

}  // namespace fd
