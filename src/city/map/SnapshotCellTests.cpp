/*
 * Answers placement questions from a snapshot alone and searches it for the nearest position that
 * passes. FindPlacement picks one of two tests and hands it to FindPosition, which tries origins
 * in growing square rings around the start. Both tests begin with SnapshotIsMovable, whose bounds
 * check shields the per-cell arrays from origins outside the grid; they differ in how they judge
 * the objects already standing there. CellMask supplies the same kind of copy for placement grids,
 * so that the search reads no live grid.
 */
#include "city/map/SnapshotCellTests.h"

#include <algorithm>

#include "city/map/FootprintCells.h"
#include "contracts/city/map/SearchData.h"

namespace fd {
namespace {

// Cell arithmetic in 64 bits: footprints near the int limits neither overflow nor wrap inside.
using Wide = long long;

// The size is taken from the grid's side instead of being added to the origin: with width 10 and
// size 3 the last origin that fits is 7.
bool InsideGrid(const SectorSnapshot& snapshot, engine::Vector2Int origin, engine::Vector2Int size) {
    return 0 <= origin.x && Wide{origin.x} <= Wide{snapshot.Width} - size.x && 0 <= origin.y &&
           Wide{origin.y} <= Wide{snapshot.Height} - size.y;
}

}  // namespace

CellMask CellMask::Of(const IPlacementGrid& grid) {
    CellMask mask;
    mask.Width = std::max(grid.Width(), 0);
    mask.Height = std::max(grid.Height(), 0);
    mask.Taken.assign(static_cast<std::size_t>(mask.Width) * static_cast<std::size_t>(mask.Height), 0);
    for (int x = 0; x < mask.Width; ++x) {
        for (int y = 0; y < mask.Height; ++y) {
            // The index x * Height + y must match the one in AnyTaken, which reads this array.
            mask.Taken[static_cast<std::size_t>(x) * static_cast<std::size_t>(mask.Height) +
                       static_cast<std::size_t>(y)] = grid.IsBlocked(engine::Vector2Int{x, y}) ? 1 : 0;
        }
    }
    return mask;
}

// Clips the footprint to the mask, so cells outside count as not taken: origin -1 with size 3
// reads columns 0 and 1 only. A caller that wants outside cells refused must ask Covers as well.
bool CellMask::AnyTaken(engine::Vector2Int origin, engine::Vector2Int size) const {
    const Wide x0 = std::max<Wide>(origin.x, 0);
    const Wide y0 = std::max<Wide>(origin.y, 0);
    const Wide x1 = std::min<Wide>(Wide{origin.x} + std::max(size.x, 0), Width);
    const Wide y1 = std::min<Wide>(Wide{origin.y} + std::max(size.y, 0), Height);
    for (Wide x = x0; x < x1; ++x) {
        for (Wide y = y0; y < y1; ++y) {
            if (Taken[static_cast<std::size_t>(x * Height + y)] != 0) {
                return true;
            }
        }
    }
    return false;
}

bool CellMask::Covers(engine::Vector2Int origin, engine::Vector2Int size) const {
    return 0 <= origin.x && Wide{origin.x} + size.x <= Width && 0 <= origin.y &&
           Wide{origin.y} + size.y <= Height;
}

// Tells whether the rectangle is occupied for the building being placed, with a merge twin as the
// exception that makes it usable. The building itself, objects in platform slots and tiles do not
// count. Cells are scanned column by column and two findings end the scan at once, so the one met
// first decides: an unverified object gives true, a twin gives false.
bool SnapshotContainsOtherMapObjects(const PlacementSnapshot& snapshot, engine::Vector2Int startCell,
                                     engine::Vector2Int endCell) {
    const SectorSnapshot& cells = snapshot.Sector;
    // Locked cells and cells outside the grid are taken, but a merge twin found elsewhere in the
    // rectangle still wins over them.
    bool taken = false;
    bool other = false;
    for (Wide x = startCell.x; x <= endCell.x; ++x) {
        for (Wide y = startCell.y; y <= endCell.y; ++y) {
            if (!cells.Contains(static_cast<int>(x), static_cast<int>(y))) {
                taken = true;
                continue;
            }
            const engine::Vector2Int cell{static_cast<int>(x), static_cast<int>(y)};
            const std::size_t index = cells.Index(cell);
            if (cells.LockedSubSector[index] != 0) {
                taken = true;
                continue;
            }
            const SnapshotObject* standing = cells.ObjectOn(cell);
            if (standing == nullptr || standing->MapId == snapshot.BuildingMapId ||
                standing->PartOfPlatform || standing->Tile) {
                continue;
            }
            // With merging off no twin can turn up, so the first object settles it. This comes
            // before the platform test, so a platform's unclaimed cells are passed over only while
            // merging is on.
            if (!standing->Verified || !cells.MergeActive) {
                return true;
            }
            if (standing->Platform && cells.PlatformPoint[index] == 0) {
                continue;
            }
            if (standing->Key == snapshot.Key && standing->Covers(cell) && standing->Mergeable) {
                return false;
            }
            // Not returned yet, because a later cell may still hold a merge twin.
            other = true;
        }
    }
    return other || taken;
}

// Stricter than SnapshotContainsOtherMapObjects: objects in platform slots and all cells of a
// platform block, and no merge twin is excused. Only tiles and the object of exceptMapId are
// passed over.
bool SnapshotContainsBlockingMapObjects(const SectorSnapshot& snapshot, engine::Vector2Int startCell,
                                        engine::Vector2Int endCell, int exceptMapId) {
    for (Wide x = startCell.x; x <= endCell.x; ++x) {
        for (Wide y = startCell.y; y <= endCell.y; ++y) {
            if (!snapshot.Contains(static_cast<int>(x), static_cast<int>(y))) {
                return true;
            }
            const engine::Vector2Int cell{static_cast<int>(x), static_cast<int>(y)};
            if (snapshot.LockedSubSector[snapshot.Index(cell)] != 0) {
                return true;
            }
            const SnapshotObject* standing = snapshot.ObjectOn(cell);
            if (standing != nullptr && standing->MapId != exceptMapId && !standing->Tile) {
                return true;
            }
        }
    }
    return false;
}

// A snapshot taken without the empty-cell pass has an empty array, and then no cell counts as
// empty.
bool SnapshotIsEmptyCell(const SectorSnapshot& snapshot, engine::Vector2Int cell) {
    return snapshot.Contains(cell) && !snapshot.EmptyCell.empty() &&
           snapshot.EmptyCell[snapshot.Index(cell)] != 0;
}

bool SnapshotIsMovable(const PlacementSnapshot& snapshot, engine::Vector2Int origin) {
    const SectorSnapshot& cells = snapshot.Sector;
    const engine::Vector2Int size = snapshot.Size;
    // The bounds first: the cheapest test, and the other tests read per-cell arrays inside it.
    if (!InsideGrid(cells, origin, size)) {
        return false;
    }
    for (int y = origin.y; y < origin.y + size.y; ++y) {
        for (int x = origin.x; x < origin.x + size.x; ++x) {
            if (cells.Reasons[cells.Index(x, y)] != 0) {
                return false;
            }
        }
    }
    // The local mask refuses only its taken cells, so a footprint may reach beyond it. The locked
    // mask below must also cover the whole footprint.
    if (snapshot.Local && snapshot.Local->AnyTaken(origin, size)) {
        return false;
    }
    if (snapshot.Locked &&
        (!snapshot.Locked->Covers(origin, size) || snapshot.Locked->AnyTaken(origin, size))) {
        return false;
    }
    // Both refusal arrays are read at the origin only, so each entry has to speak for the whole
    // footprint placed there; an empty array refuses nothing.
    const std::size_t index = cells.Index(origin);
    if (!snapshot.AreaRefused.empty() && snapshot.AreaRefused[index] != 0) {
        return false;
    }
    return snapshot.DragRefused.empty() || snapshot.DragRefused[index] == 0;
}

bool SnapshotIsNotBlocked(const PlacementSnapshot& snapshot, engine::Vector2Int origin) {
    return SnapshotIsMovable(snapshot, origin) &&
           !SnapshotContainsBlockingMapObjects(snapshot.Sector, origin, LastCellOf(origin, snapshot.Size),
                                               snapshot.BuildingMapId);
}

// The empty-cell test looks at the origin alone, and the snapshot must have been taken with
// EmptyCells, or no origin passes.
bool SnapshotIsConstructable(const PlacementSnapshot& snapshot, engine::Vector2Int origin) {
    return SnapshotIsMovable(snapshot, origin) &&
           !SnapshotContainsOtherMapObjects(snapshot, origin, LastCellOf(origin, snapshot.Size)) &&
           SnapshotIsEmptyCell(snapshot.Sector, origin);
}

// Tries the clamped start, then rings at distance 1, 2 and so on, and returns the first origin
// that passes. Rings reach outside the grid, so the test must accept any origin, negative ones
// included, and refuse those that do not fit.
std::optional<engine::Vector2Int> FindPosition(engine::Vector2Int start, engine::Vector2Int gridSize,
                                               engine::Vector2Int footprint,
                                               const tasks::CancellationToken& token,
                                               const std::function<bool(engine::Vector2Int)>& test) {
    const int width = gridSize.x;
    const int height = gridSize.y;
    // Pulls the start back until the footprint fits: width 10, footprint 3 and start 9 give 7. A
    // footprint wider than the grid gives a negative origin, which is left to the test to refuse.
    const int x0 = static_cast<int>(std::min<Wide>(Wide{width} - footprint.x, std::max(0, start.x)));
    const int y0 = static_cast<int>(std::min<Wide>(Wide{height} - footprint.y, std::max(0, start.y)));
    if (test({x0, y0})) {
        return engine::Vector2Int{x0, y0};
    }
    if (width <= 0 && height <= 0) {
        return std::nullopt;
    }
    for (int i = 1;; ++i) {
        // Cancellation is looked at once per ring, so a ring that has begun is finished first, and
        // the start is tested even when the token is already cancelled.
        if (token.IsCancellationRequested()) {
            return std::nullopt;
        }
        // The two side columns of the ring come first, corners included, from low y to high y; on
        // each row the lower x wins. The top and bottom rows follow.
        for (int y = y0 - i; y <= y0 + i; ++y) {
            if (test({x0 - i, y})) {
                return engine::Vector2Int{x0 - i, y};
            }
            if (test({x0 + i, y})) {
                return engine::Vector2Int{x0 + i, y};
            }
        }
        for (int x = x0 - i; x <= x0 + i - 1; ++x) {
            if (test({x, y0 - i})) {
                return engine::Vector2Int{x, y0 - i};
            }
            if (test({x, y0 + i})) {
                return engine::Vector2Int{x, y0 + i};
            }
        }
        // The last ring is the larger of the two sides: a 4 x 6 grid ends after ring 6, which is
        // far enough to reach every cell from any start inside it.
        if (!(i + 1 <= width || i + 1 <= height)) {
            return std::nullopt;
        }
    }
}

std::optional<engine::Vector2Int> FindPlacement(const PlacementSnapshot& snapshot, engine::Vector2Int start,
                                                PlacementTest test, const tasks::CancellationToken& token) {
    const engine::Vector2Int gridSize{snapshot.Sector.Width, snapshot.Sector.Height};
    if (test == PlacementTest::NotBlocked) {
        return FindPosition(start, gridSize, snapshot.Size, token, [&snapshot](engine::Vector2Int cell) {
            return SnapshotIsNotBlocked(snapshot, cell);
        });
    }
    return FindPosition(start, gridSize, snapshot.Size, token, [&snapshot](engine::Vector2Int cell) {
        return SnapshotIsConstructable(snapshot, cell);
    });
}

}  // namespace fd
