#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "city/map/SectorSnapshot.h"
#include "platform/engine/Vector2Int.h"
#include "platform/tasks/Cancellation.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

class IPlacementGrid;

// A copy of a placement grid's taken cells.
struct CellMask {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Taken;  // Width x Height, column by column

    static CellMask Of(const IPlacementGrid& grid);
    bool Contains(int x, int y) const { return 0 <= x && x < Width && 0 <= y && y < Height; }
    // Whether a cell of the footprint that lies in the mask is taken (cells outside are ignored).
    bool AnyTaken(engine::Vector2Int origin, engine::Vector2Int size) const;
    // Whether the whole footprint lies in the mask.
    bool Covers(engine::Vector2Int origin, engine::Vector2Int size) const;
};

// Everything one placement search reads, copied on the main thread so that a worker can run the
// search while the main thread changes the map: the sector's cells (with the grid blocker's
// reasons and the map's empty-cell test), the locked locations and the caller's local grid, and,
// per origin cell, what the sector's areas and the drag limits say about the footprint.
struct PlacementSnapshot {
    SectorSnapshot Sector;
    engine::Vector2Int Size{1, 1};
    int BuildingMapId = 0;           // the object searched for (never in its own way)
    fd::MapObjectId Key;             // its catalogue key, Level 0 read as 1
    std::optional<CellMask> Locked;  // the sector's locked locations, when it has a grid of them
    std::optional<CellMask> Local;   // the caller's local grid, when set
    // Per origin cell (Sector.Index) whose footprint lies in the grid: 1 where the sector's areas
    // refuse the footprint / where it leaves the drag limits. Empty when there are no areas / limits.
    std::vector<std::uint8_t> AreaRefused;
    std::vector<std::uint8_t> DragRefused;
};

// The cell tests of the sector map's grid over a snapshot. They answer as the live grid and map
// do (see ICityGrid, ICityMap::IsEmptyCell), but neither notify nor remember anything.
// Merge-aware occupancy of start..end (both included) for the searched object.
bool SnapshotContainsOtherMapObjects(const PlacementSnapshot& snapshot, engine::Vector2Int startCell,
                                     engine::Vector2Int endCell);
// A locked sector, or an object other than `exceptMapId` (tiles aside), on start..end.
bool SnapshotContainsBlockingMapObjects(const SectorSnapshot& snapshot, engine::Vector2Int startCell,
                                        engine::Vector2Int endCell, int exceptMapId);
// The map's empty-cell test (false outside the grid or when the snapshot was taken without it).
bool SnapshotIsEmptyCell(const SectorSnapshot& snapshot, engine::Vector2Int cell);

// The placement tests of a footprint at `origin`.
// Usable: inside the grid, not blocked in the grid blocker, not in the local grid, no cell a locked
// location, allowed by the areas and inside the drag limits.
bool SnapshotIsMovable(const PlacementSnapshot& snapshot, engine::Vector2Int origin);
// Usable and no other object on it.
bool SnapshotIsNotBlocked(const PlacementSnapshot& snapshot, engine::Vector2Int origin);
// Usable, no obstacle but a merge twin, and the origin cell empty.
bool SnapshotIsConstructable(const PlacementSnapshot& snapshot, engine::Vector2Int origin);

// The ring walk: the start clamped into the grid for the footprint, then square rings around it,
// nearest first, until `test` passes (none when no candidate passes or the token is cancelled;
// the token is read once per ring). Candidates outside the grid are offered too.
std::optional<engine::Vector2Int> FindPosition(engine::Vector2Int start, engine::Vector2Int gridSize,
                                               engine::Vector2Int footprint,
                                               const tasks::CancellationToken& token,
                                               const std::function<bool(engine::Vector2Int)>& test);

enum class PlacementTest { NotBlocked, Constructable };

// The ring search over a snapshot. Any thread.
std::optional<engine::Vector2Int> FindPlacement(const PlacementSnapshot& snapshot, engine::Vector2Int start,
                                                PlacementTest test, const tasks::CancellationToken& token);

}  // namespace fd
