/*
 * Copies a live sector map into flat per-cell arrays that can be read without touching the map
 * again. TakeSectorSnapshot sizes the arrays, then walks the grid, describing each object once and
 * storing its index on the cells it stands on. Locked sectors and the blocker's reasons are laid
 * over that, and the optional empty-cell pass comes last because it reads both the object indices
 * and the locked marks. Objects are copied by value, and answers that need the live object, such
 * as a platform's points, are worked out during the walk.
 */
#include "city/map/SectorSnapshot.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "city/map/CitySectors.h"
#include "city/mapobjects/IPlatformMapObject.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IPlatformsService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/merge/IMergeService.h"
#include "platform/engine/CachedCast.h"

namespace fd {
namespace {

// `platform` is set to the object as a platform, or nullptr. Whether it merges is read only
// where the occupancy test asks (a verified object while merging is on).
SnapshotObject Describe(IMapObject& object, const SnapshotParts& parts, bool mergeActive,
                        const IPlatformMapObject*& platform) {
    // Level 0 is stored as 1 so that keys written either way compare equal when a merge twin is
    // looked for.
    SnapshotObject described;
    described.MapId = object.MapID().Value();
    described.Key = object.Id();
    if (described.Key.Level == 0) {
        described.Key.Level = 1;
    }
    described.Origin = {object.MapPosition().intX(), object.MapPosition().intY()};
    described.Footprint = {object.Dimensions().intX(), object.Dimensions().intY()};
    described.BlockPath = object.BlockPath();
    described.Tile = object.MapObjectType() == MapObjectintTypes::Tiles;
    described.PartOfPlatform =
        parts.Platforms != nullptr && parts.Platforms->IsPartOfPlatform(described.MapId);
    described.Verified = object.IsVerificated();
    // Mergeable stays false for an unverified object or while merging is off, so a false here does
    // not say that the object itself refuses merging.
    if (mergeActive && described.Verified) {
        const auto* mergeable = engine::CachedDynamicCast<const IMergeable>(&object);
        described.Mergeable = mergeable != nullptr && mergeable->MergeIsEnabled();
    }
    platform = engine::CachedDynamicCast<const IPlatformMapObject>(&object);
    described.Platform = platform != nullptr;
    return described;
}

// Leaves the marks at 0 when the map has no locked sub-map. The callback writes without a bounds
// test, so it relies on the width and height passed to ForEachLockedCell, and the array must
// already have its full size.
void MarkLockedSectors(const ICityMap& map, SectorSnapshot& snapshot) {
    if (const std::shared_ptr<CitySubLockedMap>& locked = map.SubLockedMap()) {
        locked->ForEachLockedCell(snapshot.Width, snapshot.Height, [&snapshot](int x, int y) {
            snapshot.LockedSubSector[snapshot.Index(x, y)] = 1;
        });
    }
}

}  // namespace

SectorSnapshot TakeSectorSnapshot(const ICityMap& map, const SnapshotParts& parts) {
    SectorSnapshot snapshot;
    snapshot.Sector = map.BusinessSector();
    const ICityGrid& grid = map.CityGrid();
    snapshot.Width = std::max(grid.Width(), 0);
    snapshot.Height = std::max(grid.Height(), 0);
    snapshot.MergeActive = parts.Merge != nullptr && parts.Merge->IsActive();
    const std::size_t cells =
        static_cast<std::size_t>(snapshot.Width) * static_cast<std::size_t>(snapshot.Height);
    snapshot.ObjectAt.assign(cells, SectorSnapshot::kEmpty);
    snapshot.LockedSubSector.assign(cells, 0);
    snapshot.Reasons.assign(cells, 0);
    snapshot.PlatformPoint.assign(cells, 0);
    // Without this request the array stays empty rather than filled with zeros, which lets readers
    // tell "not taken" from "not free".
    if (parts.EmptyCells) {
        snapshot.EmptyCell.assign(cells, 0);
    }

    // A building covers neighbouring cells of a column, so the last object seen answers most
    // lookups; the platform cast is made once per object.
    std::unordered_map<const IMapObject*, std::int32_t> indices;
    // Runs parallel to snapshot.Objects: platforms[i] is the cast of Objects[i], null for an
    // object that is no platform. Both must grow together, or the lookup by lastIndex below reads
    // the wrong entry.
    std::vector<const IPlatformMapObject*> platforms;
    const IMapObject* lastObject = nullptr;
    std::int32_t lastIndex = SectorSnapshot::kEmpty;
    for (int x = 0; x < snapshot.Width; ++x) {
        for (int y = 0; y < snapshot.Height; ++y) {
            const CityGridCellRef cell = grid.Cell(x, y);
            if (cell == nullptr || cell->Value == nullptr) {
                continue;
            }
            IMapObject& object = *cell->Value;
            if (&object != lastObject) {
                // The size before the push is the index the new object will get: the first object
                // gets 0, the second 1. An object met again in a later column finds its old index
                // and is not described twice.
                auto [found, added] =
                    indices.try_emplace(&object, static_cast<std::int32_t>(snapshot.Objects.size()));
                if (added) {
                    const IPlatformMapObject* platform = nullptr;
                    snapshot.Objects.push_back(Describe(object, parts, snapshot.MergeActive, platform));
                    platforms.push_back(platform);
                }
                lastObject = &object;
                lastIndex = found->second;
            }
            const std::size_t index = snapshot.Index(x, y);
            snapshot.ObjectAt[index] = lastIndex;
            // lastIndex is valid here, since the first occupied cell always differs from the null
            // lastObject. A platform may stand on a cell without taking it, so the answer is
            // stored per cell.
            if (const IPlatformMapObject* platform = platforms[static_cast<std::size_t>(lastIndex)]) {
                snapshot.PlatformPoint[index] = platform->ContainsPoint({x, y}) ? 1 : 0;
            }
        }
    }
    MarkLockedSectors(map, snapshot);
    if (parts.Blocker != nullptr) {
        parts.Blocker->ForEachBlockedCell(Id<IBusinessSector>(static_cast<int>(snapshot.Sector)),
                                          [&snapshot](engine::Vector2Int cell, BlockReasonMask reasons) {
                                              // The blocker may hold cells that lie outside this
                                              // grid; writing those would run past the array or
                                              // land in another column.
                                              if (snapshot.Contains(cell)) {
                                                  snapshot.Reasons[snapshot.Index(cell)] = reasons;
                                              }
                                          });
    }
    if (parts.EmptyCells) {
        // A cell with nothing on it is free unless a locked sector covers it (ICityMap::IsEmptyCell):
        // the map is asked only about the cells something stands on.
        for (int x = 0; x < snapshot.Width; ++x) {
            for (int y = 0; y < snapshot.Height; ++y) {
                const std::size_t index = snapshot.Index(x, y);
                snapshot.EmptyCell[index] = snapshot.ObjectAt[index] == SectorSnapshot::kEmpty
                                                ? (snapshot.LockedSubSector[index] == 0 ? 1 : 0)
                                                : (map.IsEmptyCell({x, y}) ? 1 : 0);
            }
        }
    }
    return snapshot;
}

}  // namespace fd
