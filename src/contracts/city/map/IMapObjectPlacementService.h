#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "contracts/city/map/SearchData.h"
#include "platform/engine/Vector2Int.h"
#include "platform/tasks/Cancellation.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

class IMapObject;

namespace engine {
class Transform;
}

// Finds where an object of a given footprint can stand in a business sector. A position is the
// footprint's origin (lowest X and Y). Searches walk square rings outward from a start cell and
// return the first position that passes one test:
// - not blocked: the footprint is usable and holds no other object (moving an object);
// - constructable: the footprint is usable, holds no obstacle but a merge twin, and its origin is
//   empty (placing a new object).
// Found positions are reserved as locked locations while their objects are being spawned.
// Asynchronous searches run on a worker one at a time, in the order they were asked for, over a
// snapshot taken on the main thread; their answers come on the main thread. Everything else is
// main thread only.
class IMapObjectPlacementService {
public:
    // The cell found, or none.
    using CellCallback = std::function<void(std::optional<engine::Vector2Int> cell)>;
    using BoolCallback = std::function<void(bool found)>;

    IMapObjectPlacementService() = default;
    IMapObjectPlacementService(const IMapObjectPlacementService&) = delete;
    IMapObjectPlacementService& operator=(const IMapObjectPlacementService&) = delete;
    virtual ~IMapObjectPlacementService() = default;

    // The search data of an object (its sector's map and areas, type id, map id, key and size), or
    // of a bare size in a sector; both make sure the sector has a locked-location grid.
    virtual SearchData GetSearchData(const IMapObject& mapObject) = 0;
    virtual SearchData GetSearchData(BusinessSectorsTypes sector, engine::Vector2Int size) = 0;
    // A new empty grid of the sector grid's size, not registered anywhere: a caller's local grid.
    virtual std::shared_ptr<IPlacementGrid> CreateGrid(BusinessSectorsTypes sector) = 0;

    // Asynchronous ring searches; `callback` runs on the main thread with the answer (none when
    // nothing was found or the token was cancelled).
    virtual void GetFirstNotBlockedPositionAsync(engine::Vector2Int start, const SearchData& searchData,
                                                 tasks::CancellationToken token, CellCallback callback) = 0;
    virtual void GetFirstConstructablePositionAsync(engine::Vector2Int start, const SearchData& searchData,
                                                    tasks::CancellationToken token,
                                                    CellCallback callback) = 0;
    // The same, starting under the camera's centre when the camera looks at the ground (else at
    // `start`).
    virtual void GetConstructableCameraPositionAsync(engine::Vector2Int start, const SearchData& searchData,
                                                     tasks::CancellationToken token,
                                                     CellCallback callback) = 0;
    // Whether a constructable position exists around the camera's centre, for `mapObject` when
    // given, else for `size` (default 1 x 1) in `sector`; one of the two must be given.
    virtual void HasConstructionPositionAsync(const IMapObject* mapObject,
                                              std::optional<BusinessSectorsTypes> sector,
                                              std::optional<engine::Vector2Int> size,
                                              std::optional<engine::Vector2Int> start,
                                              tasks::CancellationToken token, BoolCallback callback) = 0;

    // The same searches on the calling thread (main thread).
    virtual std::optional<engine::Vector2Int> GetFirstNotBlockedPosition(
        engine::Vector2Int start, const SearchData& searchData, tasks::CancellationToken token = {}) = 0;
    virtual std::optional<engine::Vector2Int> GetFirstConstructablePosition(
        engine::Vector2Int start, const SearchData& searchData, tasks::CancellationToken token = {}) = 0;
    virtual std::optional<engine::Vector2Int> GetConstructableCameraPosition(
        engine::Vector2Int start, const SearchData& searchData, tasks::CancellationToken token = {}) = 0;
    // Up to `count` constructable positions around the camera's centre, each reserved
    // (LockLocation with `lockSize` in the search's sector) before the next is looked for, so that
    // no two overlap; fewer when the sector runs out of room. The reservations stay for the caller
    // to release.
    virtual std::vector<engine::Vector2Int> LockConstructableCameraPositions(engine::Vector2Int start,
                                                                             const SearchData& searchData,
                                                                             int count,
                                                                             engine::Vector2Int lockSize) {
        std::vector<engine::Vector2Int> found;
        for (int index = 0; index < count; ++index) {
            const std::optional<engine::Vector2Int> cell = GetConstructableCameraPosition(start, searchData);
            if (!cell.has_value()) {
                break;
            }
            found.push_back(*cell);
            LockLocation(*cell, lockSize, searchData.BusinessSector);
        }
        return found;
    }
    virtual bool HasConstructionPosition(const IMapObject* mapObject,
                                         std::optional<BusinessSectorsTypes> sector,
                                         std::optional<engine::Vector2Int> size,
                                         std::optional<engine::Vector2Int> start,
                                         tasks::CancellationToken token = {}) = 0;

    // Reserves (or releases) the footprint in the sector's locked-location grid and dispatches
    // SignalLocationLocked (SignalLocationUnlocked). Reservations are counted per cell: a cell
    // stays locked until every reservation that covers it is released.
    virtual void LockLocation(engine::Vector2Int position, engine::Vector2Int size,
                              BusinessSectorsTypes sector) = 0;
    virtual void UnlockLocation(engine::Vector2Int position, engine::Vector2Int size,
                                BusinessSectorsTypes sector) = 0;
    // The same for one map object, by the map id it has when the reservation is taken (a lifted
    // building's own place): the searches and tests for that object (search data naming its map
    // id) pass over it, every other one skips it. Each object's reservations are counted apart from
    // the anonymous ones and from other objects': a release frees only what was reserved the same
    // way, so no party's release takes another's reservation.
    virtual void LockLocationFor(Id_IMapObject mapId, engine::Vector2Int position, engine::Vector2Int size,
                                 BusinessSectorsTypes sector) = 0;
    virtual void UnlockLocationFor(Id_IMapObject mapId, engine::Vector2Int position, engine::Vector2Int size,
                                   BusinessSectorsTypes sector) = 0;

    // The single tests of the searches, on the live map (main thread). IsConstructable with
    // `sendEvents` drives the merge highlight as the player drags a building.
    virtual bool IsMovable(engine::Vector2Int position, const SearchData& searchData) = 0;
    virtual bool IsConstructable(engine::Vector2Int position, bool sendEvents,
                                 const SearchData& searchData) = 0;
    virtual bool IsNotBlocked(engine::Vector2Int position, const SearchData& searchData) = 0;
    // No cell of the footprint is a locked location, whoever it is reserved for (true when the
    // sector has no locked-location grid; false for a footprint reaching outside it).
    virtual bool IsNotLocked(engine::Vector2Int position, engine::Vector2Int size,
                             BusinessSectorsTypes sector) const = 0;

    // The cell of `cells` whose world centre is nearest to the point ahead of `transform`; none for
    // an empty list.
    virtual std::optional<engine::Vector2Int> GetNearestEmptyCellToPoint(
        const engine::Transform& transform, BusinessSectorsTypes sector,
        const std::vector<engine::Vector2Int>& cells) = 0;
    // The sector's locked-location grid, or null.
    virtual const IPlacementGrid* GetGrid(BusinessSectorsTypes sector) const = 0;
};

}  // namespace fd
