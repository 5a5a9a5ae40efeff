#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/Vector2F.h"

namespace fd {

class ICityMap;
class IMapObject;
struct SearchData;

// What a range of cells became: free, taken, or a mine's place.
enum class CellTileType : std::int32_t { Free = 0, Closed = 1, MinePlace = 2 };

// One cell of a sector's grid: the map object standing on it (none when empty) and the cell's
// origin in map units (column, row) times the grid's tile size.
struct CityGridCell {
    std::shared_ptr<IMapObject> Value;
    Vector2F GlobalPosition;
};

// One cell as read from a grid (ICityGrid::Cell): null outside the grid, else the map object
// standing on it and the cell's origin (as in CityGridCell). It refers to the grid's own entry of
// the object, so it is read at once; a grid holds only the object of each cell, and works out
// the origin when asked.
class CityGridCellRef {
public:
    struct Cell {
        const std::shared_ptr<IMapObject>& Value;
        Vector2F GlobalPosition;
    };

    CityGridCellRef() = default;
    CityGridCellRef(std::nullptr_t) {}  // a cell outside the grid
    CityGridCellRef(const std::shared_ptr<IMapObject>& value, Vector2F globalPosition)
        : m_cell(Cell{value, globalPosition}) {}

    const Cell* operator->() const { return &*m_cell; }
    const Cell& operator*() const { return *m_cell; }
    explicit operator bool() const { return m_cell.has_value(); }
    friend bool operator==(const CityGridCellRef& cell, std::nullptr_t) { return !cell.m_cell.has_value(); }

private:
    std::optional<Cell> m_cell;
};

// The cell grid of one sector map: which map object stands on each cell (X from 0 to Width - 1,
// Y from 0 to Height - 1). A footprint is the rectangle from an object's map position over the
// whole parts of its dimensions; tiles never take cells.
//
// Cells outside the grid are never touched: reads answer none, the occupancy tests count such a
// cell as taken, and writes skip it (placing logs one error line per skipped cell). Every grid is
// its own object (each sector map gets a new one). Main thread only, except that listeners of
// OnMapCellsChanged may be added and removed from any thread.
class ICityGrid {
public:
    // (start cell, end cell one past the range, what the range became).
    using CellsChangedListener =
        std::function<void(engine::Vector2Int start, engine::Vector2Int end, CellTileType type)>;

    ICityGrid() = default;
    ICityGrid(const ICityGrid&) = delete;
    ICityGrid& operator=(const ICityGrid&) = delete;
    virtual ~ICityGrid() = default;

    // Adds a listener of cell changes; the handle removes it.
    virtual int AddMapCellsChangedListener(CellsChangedListener listener) = 0;
    virtual void RemoveMapCellsChangedListener(int handle) = 0;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual engine::Vector2Int Dimensions() const = 0;

    // Builds Width columns of Height empty cells. A size that is not positive gives an empty grid.
    virtual void CreateGrid(int width, int height) = 0;

    // The cell (x, y); null outside the grid. Cells are written only through the grid's own
    // operations, which keep OccupiedCellsCount in step.
    virtual CityGridCellRef Cell(int x, int y) const = 0;

    // The object on the cell at the whole parts of `position`; none outside the grid.
    virtual std::shared_ptr<IMapObject> GetMapObject(Vector2F position) const = 0;
    // Puts the object on every cell of its footprint at `position` and sets its map position
    // there; tiles are left alone.
    virtual void SetMapObject(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject) = 0;
    // Removes at old, places at new, then dispatches SignalOnMapObjectMoved.
    virtual void MoveMapObject(engine::Vector2Int oldPosition, engine::Vector2Int newPosition,
                               const std::shared_ptr<IMapObject>& mapObject) = 0;
    // Empties the cells of the footprint at `position` that hold this object; cells that hold
    // another object keep it.
    virtual void RemoveMapObject(engine::Vector2Int position,
                                 const std::shared_ptr<IMapObject>& mapObject) = 0;

    // Empties every cell, without an event.
    virtual void ClearGrid() = 0;
    // Remembers every object on the grid with its map position.
    virtual void CacheGrid() = 0;
    // Empties the grid and puts the remembered objects back; the objects put back.
    virtual std::vector<std::shared_ptr<IMapObject>> RestoreGrid() = 0;

    // The merge-aware occupancy test of the rectangle start..end (both included) for the building
    // of `context`; reports a twin it may merge with through SignalMergeBuilding when `sendEvent`.
    virtual bool ContainsOtherMapObjects(engine::Vector2Int startCell, engine::Vector2Int endCell,
                                         const SearchData& context, bool sendEvent) = 0;
    // Whether a locked sector of `cityMap` or an object other than `exceptMapId` (tiles aside)
    // takes a cell of start..end (both included).
    virtual bool ContainsBlockingMapObjects(engine::Vector2Int startCell, engine::Vector2Int endCell,
                                            const ICityMap& cityMap, int exceptMapId) const = 0;
    // Dispatches SignalMergeBuilding(mapObject, isMergeable).
    virtual void RefreshMergeBuildingState(const std::shared_ptr<IMapObject>& mapObject,
                                           bool isMergeable) = 0;

    // 0 <= x < Width and 0 <= y < Height.
    virtual bool Contains(int x, int y) const = 0;
    // The whole footprint lies in the grid.
    virtual bool Contains(engine::Vector2Int leftBottomPos, engine::Vector2Int dimension) const = 0;

    // Sets the one cell (none empties it) and reports it taken; a cell outside the grid is skipped
    // (logged) and reports nothing.
    virtual void SetMapCell(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject) = 0;

    // The number of cells that hold an object, kept as cells change.
    virtual int OccupiedCellsCount() const = 0;
};

}  // namespace fd
