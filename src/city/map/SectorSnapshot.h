#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "contracts/city/map/IGridBlockerService.h"
#include "platform/engine/Vector2Int.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

class ICityMap;
class IMergeService;
class IPlatformsService;

// One map object of a snapshot: what the cell tests need to know of it.
struct SnapshotObject {
    int MapId = 0;
    fd::MapObjectId Key;           // its catalogue key (Level 0 read as 1)
    engine::Vector2Int Origin;     // the whole parts of its map position
    engine::Vector2Int Footprint;  // the whole parts of its dimensions
    bool BlockPath = false;        // cannot be moved: blocks paths
    bool Tile = false;             // a road or ground tile
    bool PartOfPlatform = false;   // stands in a platform's slot
    bool Verified = false;         // confirmed by the server
    bool Mergeable = false;        // merging is enabled for it (read only while merging is on, when Verified)
    bool Platform = false;         // a platform (takes only its points)

    bool Covers(engine::Vector2Int cell) const {
        return Origin.x <= cell.x && cell.x - Origin.x < Footprint.x && Origin.y <= cell.y &&
               cell.y - Origin.y < Footprint.y;
    }
};

// A copy of one sector map's cells, taken on the main thread, that a worker reads while the main
// thread goes on changing the map. Flat arrays of Width x Height, indexed by Index(x, y).
struct SectorSnapshot {
    static constexpr std::int32_t kEmpty = -1;

    BusinessSectorsTypes Sector = BusinessSectorsTypes::Town;
    int Width = 0;
    int Height = 0;
    bool MergeActive = false;  // the merge service was active: merge twins may count as targets

    std::vector<std::int32_t> ObjectAt;  // index into Objects of the object on the cell, or kEmpty
    std::vector<SnapshotObject> Objects;
    std::vector<std::uint8_t> LockedSubSector;  // 1 under a locked sector of the map
    std::vector<BlockReasonMask> Reasons;       // the reasons the grid blocker holds on the cell
    std::vector<std::uint8_t> EmptyCell;        // the map's empty-cell test (when taken with it)
    std::vector<std::uint8_t> PlatformPoint;    // 1 where the platform on the cell takes the cell

    bool Contains(int x, int y) const { return 0 <= x && x < Width && 0 <= y && y < Height; }
    bool Contains(engine::Vector2Int cell) const { return Contains(cell.x, cell.y); }
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(Height) + static_cast<std::size_t>(y);
    }
    std::size_t Index(engine::Vector2Int cell) const { return Index(cell.x, cell.y); }

    // The object on an inside cell, or null.
    const SnapshotObject* ObjectOn(engine::Vector2Int cell) const {
        const std::int32_t at = ObjectAt[Index(cell)];
        return at == kEmpty ? nullptr : &Objects[static_cast<std::size_t>(at)];
    }
    bool IsBlocked(engine::Vector2Int cell) const { return Reasons[Index(cell)] != 0; }
};

// What to copy beside the cells and their objects.
struct SnapshotParts {
    const IGridBlockerService* Blocker = nullptr;  // the reasons held (none without)
    const IPlatformsService* Platforms = nullptr;  // which objects stand in slots (none without)
    const IMergeService* Merge = nullptr;          // whether a merge is active (not without)
    bool EmptyCells = false;                       // run the map's empty-cell test on every cell
};

// Copies the map's grid (its size, the object on each cell) and the locked sectors of its
// sub-map, with the parts asked for. Main thread only.
SectorSnapshot TakeSectorSnapshot(const ICityMap& map, const SnapshotParts& parts);

}  // namespace fd
