/*
 * Finds free places for buildings on the sector maps and keeps the reservations that such searches
 * must respect. A search copies the state of the map into a PlacementSnapshot and runs
 * FindPlacement over that copy, so an asynchronous search can run on a worker while the live map
 * changes. Asynchronous requests wait in a queue of which only the head runs, and each result is
 * tested again on the live map before the callback gets it. Reservations live in one grid per
 * sector, made on first need; both the snapshots and the live tests read it. Search data comes
 * from GetSearchData or is filled in by the caller.
 */
#include "city/map/MapObjectPlacementService.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "city/map/FootprintCells.h"
#include "city/map/ICitySectorService.h"
#include "city/map/SectorMapLookup.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/ICameraView.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/map/IPlatformsService.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "core/logging/Logging.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"

namespace fd {
namespace {

std::string Text(engine::Vector2Int cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

}  // namespace

MapObjectPlacementService::MapObjectPlacementService() = default;

// Queued work holds its own share of this flag, which outlives the service. A search that ends
// later sees false and does not touch the destroyed object.
MapObjectPlacementService::~MapObjectPlacementService() {
    *m_alive = false;
}

void MapObjectPlacementService::Inject(ioc::Injector& in) {
    in(jGridBlocker)(jCitySectorService)(jPlatformsService)(jMergeService)(jGameManager)(jUserCity)(jCityMapSettings)(jWorkerPool)(jDispatcher)(jSignalLocationLocked)(jSignalLocationUnlocked);
    // Kept so that CameraStart can look for a camera at the time of the call; one bound after the
    // injection is found too.
    m_binder = &in.Binder();
}

ICityMap* MapObjectPlacementService::FindMap(BusinessSectorsTypes sector) const {
    return FindSectorMap(jGameManager, jUserCity, sector);
}

// An existing grid is returned as it is, whatever map is passed, even null. The grid is owned by
// the table through a unique pointer, so the returned address holds while grids of other sectors
// are added.
PlacementGrid* MapObjectPlacementService::EnsureSectorGrid(BusinessSectorsTypes sector, ICityMap* map) {
    const auto found = m_sectorGrid.find(sector);
    if (found != m_sectorGrid.end()) {
        return found->second.get();
    }
    // A map whose grid is not built yet gets no grid of locked locations: one of size 0 would
    // refuse every footprint for good.
    if (map == nullptr || map->CityGrid().Width() <= 0 || map->CityGrid().Height() <= 0) {
        return nullptr;
    }
    auto grid = std::make_unique<PlacementGrid>(map->CityGrid().Width(), map->CityGrid().Height());
    PlacementGrid* made = grid.get();
    m_sectorGrid.emplace(sector, std::move(grid));
    return made;
}

SearchData MapObjectPlacementService::MakeSearchData(BusinessSectorsTypes sector, ICityMap* map,
                                                     engine::Vector2Int size) {
    SearchData searchData;
    searchData.CityMap = map;
    searchData.BusinessSector = sector;
    searchData.BuildingDimension = size;
    searchData.SectorAreas = jCitySectorService->SectorAreas(sector);
    if (map == nullptr) {
        Logging::LogWarning(LoggingChannel::Map,
                            "Placement: no map of sector " + std::to_string(static_cast<int>(sector)));
    }
    // Called for its effect: the sector's grid exists from here on, provided its map has a size,
    // so the following snapshot finds a mask of reservations.
    EnsureSectorGrid(sector, map);
    return searchData;
}

SearchData MapObjectPlacementService::GetSearchData(const IMapObject& mapObject) {
    // The object's own sector, size and ids describe the search. The map id lets the tests tell
    // the object's own reservations from those of others.
    const auto sector = static_cast<BusinessSectorsTypes>(mapObject.SectorId().Value());
    const Vector2F dimensions = mapObject.Dimensions();
    SearchData searchData = MakeSearchData(sector, FindMap(sector), {dimensions.intX(), dimensions.intY()});
    searchData.BuildingMapId = mapObject.MapID();
    searchData.ObjectTypeId = mapObject.ObjectTypeID().Value();
    searchData.MapObjectId =
        fd::MapObjectId::Make(mapObject.ObjectTypeID().Value(), mapObject.ArtId(), mapObject.Level());
    return searchData;
}

SearchData MapObjectPlacementService::GetSearchData(BusinessSectorsTypes sector, engine::Vector2Int size) {
    return MakeSearchData(sector, FindMap(sector), size);
}

// Makes a new, empty grid of the sector's size that belongs to the caller. It is not entered in
// the table of reservations, so marks on it count only for searches whose data names it as
// LocalGrid.
std::shared_ptr<IPlacementGrid> MapObjectPlacementService::CreateGrid(BusinessSectorsTypes sector) {
    const ICityMap* map = FindMap(sector);
    if (map == nullptr) {
        Logging::LogWarning(
            LoggingChannel::Map,
            "Placement: no map of sector " + std::to_string(static_cast<int>(sector)) + " for a grid");
        // A grid without cells instead of null, so callers can use the result unchecked.
        return std::make_shared<PlacementGrid>(0, 0);
    }
    return std::make_shared<PlacementGrid>(map->CityGrid().Width(), map->CityGrid().Height());
}

// Gathers everything FindPlacement needs, so that the search itself asks no service. It reads the
// live map and services, and therefore runs on the caller's thread, before any work is handed to a
// worker.
PlacementSnapshot MapObjectPlacementService::TakeSnapshot(const SearchData& searchData) const {
    PlacementSnapshot snapshot;
    snapshot.Size = searchData.BuildingDimension;
    snapshot.BuildingMapId = searchData.BuildingMapId.Value();
    snapshot.Key = searchData.MapObjectId;
    // Level 0 is searched as level 1; other levels stay as they are.
    if (snapshot.Key.Level == 0) {
        snapshot.Key.Level = 1;
    }
    if (searchData.CityMap == nullptr) {
        return snapshot;  // a grid of no cells: every candidate fails
    }
    SnapshotParts parts;
    parts.Blocker = jGridBlocker;
    parts.Platforms = jPlatformsService;
    parts.Merge = jMergeService;
    parts.EmptyCells = true;
    snapshot.Sector = TakeSectorSnapshot(*searchData.CityMap, parts);
    // Stays without a value when the sector has no reservation grid, which means that nothing is
    // reserved.
    snapshot.Locked = LockedMask(searchData);
    if (searchData.LocalGrid != nullptr) {
        snapshot.Local = CellMask::Of(*searchData.LocalGrid);
    }
    const SectorSnapshot& cells = snapshot.Sector;
    const engine::Vector2Int size = snapshot.Size;
    const bool areas = searchData.SectorAreas != nullptr;
    const bool limits = jCitySectorService->DragLimits().has_value();
    const std::size_t count = cells.ObjectAt.size();
    // The two refusal lists are filled only when their rule applies; without it they stay empty.
    // An entry belongs to the origin of a footprint, not to a single covered cell.
    if (areas) {
        snapshot.AreaRefused.assign(count, 0);
    }
    if (limits) {
        snapshot.DragRefused.assign(count, 0);
    }
    if (!areas && !limits) {
        return snapshot;
    }
    // Only the origins whose footprint lies in the grid: the others fail the bounds test first.
    for (long long x = 0; x <= static_cast<long long>(cells.Width) - size.x; ++x) {
        for (long long y = 0; y <= static_cast<long long>(cells.Height) - size.y; ++y) {
            const engine::Vector2Int origin{static_cast<int>(x), static_cast<int>(y)};
            const std::size_t index = cells.Index(origin);
            if (areas) {
                snapshot.AreaRefused[index] =
                    jCitySectorService->ContainsDisabledAreas(origin, size, searchData.SectorAreas,
                                                              searchData.ObjectTypeId)
                        ? 1
                        : 0;
            }
            if (limits) {
                // The answer is turned round: the service says whether the place is allowed, the
                // list records whether it is refused.
                snapshot.DragRefused[index] = jCitySectorService->IsInsideOfDragArea(origin, size) ? 0 : 1;
            }
        }
    }
    return snapshot;
}

// Flattens the sector's reservations into one byte per cell, 1 for taken, as seen by the searched
// object. The copy doesn't follow later locks, so whoever keeps using it has to update it.
std::optional<CellMask> MapObjectPlacementService::LockedMask(const SearchData& searchData) const {
    const auto found = m_sectorGrid.find(searchData.BusinessSector);
    if (found == m_sectorGrid.end()) {
        return std::nullopt;
    }
    const PlacementGrid& grid = *found->second;
    CellMask mask;
    mask.Width = grid.Width();
    mask.Height = grid.Height();
    const std::vector<int>& holds = grid.AllHolds();
    mask.Taken.resize(holds.size());
    std::transform(holds.begin(), holds.end(), mask.Taken.begin(),
                   [](int held) { return static_cast<std::uint8_t>(held > 0 ? 1 : 0); });
    // What is reserved for the searched object alone does not stand in its way.
    const int mapId = searchData.BuildingMapId.Value();
    // Without an id there are no reservations of its own to lift, and every held cell stays taken.
    if (mapId != SearchData::kNoId) {
        for (const engine::Vector2Int cell : grid.CellsHeldFor(mapId)) {
            // Cells lie column by column: at a height of 20, cell (3, 4) has the index 3 * 20 + 4
            // = 64. Each cell is asked again instead of simply being freed, because another
            // reservation may lie on the same cell and must go on blocking it.
            mask.Taken[static_cast<std::size_t>(cell.x) * static_cast<std::size_t>(mask.Height) +
                       static_cast<std::size_t>(cell.y)] = grid.IsBlockedFor(cell, {1, 1}, mapId) ? 1 : 0;
        }
    }
    return mask;
}

// The synchronous way: snapshot and search both run on the calling thread, which waits for the
// answer. No second test on the live map is made, as the asynchronous requests have.
std::optional<engine::Vector2Int> MapObjectPlacementService::Search(
    engine::Vector2Int start, const SearchData& searchData, PlacementTest test,
    const tasks::CancellationToken& token) const {
    const PlacementSnapshot snapshot = TakeSnapshot(searchData);
    return FindPlacement(snapshot, start, test, token);
}

// Chooses where a search begins: the cell under the camera's centre in that sector, or the given
// start when there is no camera or it has no such cell. A camera set directly on the service goes
// before the one from the container.
engine::Vector2Int MapObjectPlacementService::CameraStart(engine::Vector2Int start,
                                                          BusinessSectorsTypes sector) const {
    const ICameraView* camera = cameraView;
    if (camera == nullptr && m_binder != nullptr && m_binder->HasBinding<ICameraView>()) {
        camera = &m_binder->Get<ICameraView>();
    }
    if (camera == nullptr) {
        return start;
    }
    return camera->GroundCellUnderCentre(sector).value_or(start);
}

std::optional<engine::Vector2Int> MapObjectPlacementService::GetFirstNotBlockedPosition(
    engine::Vector2Int start, const SearchData& searchData, tasks::CancellationToken token) {
    return Search(start, searchData, PlacementTest::NotBlocked, token);
}

std::optional<engine::Vector2Int> MapObjectPlacementService::GetFirstConstructablePosition(
    engine::Vector2Int start, const SearchData& searchData, tasks::CancellationToken token) {
    return Search(start, searchData, PlacementTest::Constructable, token);
}

std::optional<engine::Vector2Int> MapObjectPlacementService::GetConstructableCameraPosition(
    engine::Vector2Int start, const SearchData& searchData, tasks::CancellationToken token) {
    return Search(CameraStart(start, searchData.BusinessSector), searchData, PlacementTest::Constructable,
                  token);
}

// Finds and reserves up to count places one after another. Each search looks for room for the
// footprint in the search data, while lockSize is what gets reserved; the two may differ. The
// result is shorter than count when room runs out, and the reservations made until then remain for
// the caller to release.
std::vector<engine::Vector2Int> MapObjectPlacementService::LockConstructableCameraPositions(
    engine::Vector2Int start, const SearchData& searchData, int count, engine::Vector2Int lockSize) {
    std::vector<engine::Vector2Int> found;
    if (count <= 0) {
        return found;
    }
    const engine::Vector2Int from = CameraStart(start, searchData.BusinessSector);
    // One snapshot serves all rounds, since taking it walks the whole sector. That works only
    // because every new reservation is also written into it below.
    PlacementSnapshot snapshot = TakeSnapshot(searchData);
    for (int index = 0; index < count; ++index) {
        const std::optional<engine::Vector2Int> cell =
            FindPlacement(snapshot, from, PlacementTest::Constructable, tasks::CancellationToken{});
        if (!cell.has_value()) {
            // A failed search ends the loop: more reservations only take room away, so later
            // rounds would find nothing either.
            break;
        }
        found.push_back(*cell);
        LockLocation(*cell, lockSize, searchData.BusinessSector);
        // The reservation just made is taken for every search: the snapshot's copy gets it too.
        if (searchData.CityMap != nullptr && snapshot.Locked.has_value()) {
            CellMask& mask = *snapshot.Locked;
            // Cut to the mask, so that a reservation reaching over the edge writes no foreign
            // cells: 2 by 2 at (9, 9) on a grid of 10 by 10 marks only (9, 9).
            for (int x = std::max(cell->x, 0); x < std::min(cell->x + lockSize.x, mask.Width); ++x) {
                for (int y = std::max(cell->y, 0); y < std::min(cell->y + lockSize.y, mask.Height); ++y) {
                    mask.Taken[static_cast<std::size_t>(x) * static_cast<std::size_t>(mask.Height) +
                               static_cast<std::size_t>(y)] = 1;
                }
            }
        } else if (searchData.CityMap != nullptr) {
            // The snapshot was taken before the sector had a grid. LockLocation may have made it
            // just now, so the whole mask is read once and the later rounds can update it in
            // place.
            snapshot.Locked = LockedMask(searchData);
        }
    }
    return found;
}

// With an object given, its own sector and size count, and the sector and size arguments are
// ignored. Without one, a missing size means one cell. The search begins at the given start or at
// (0, 0), not at the camera as in the asynchronous form.
bool MapObjectPlacementService::HasConstructionPosition(const IMapObject* mapObject,
                                                        std::optional<BusinessSectorsTypes> sector,
                                                        std::optional<engine::Vector2Int> size,
                                                        std::optional<engine::Vector2Int> start,
                                                        tasks::CancellationToken token) {
    if (mapObject == nullptr && !sector.has_value()) {
        Logging::LogError(LoggingChannel::Map,
                          "Placement: a construction position asked for neither an object "
                          "nor a sector");
        return false;
    }
    const SearchData searchData = mapObject != nullptr
                                      ? GetSearchData(*mapObject)
                                      : GetSearchData(*sector, size.value_or(engine::Vector2Int{1, 1}));
    return Search(start.value_or(engine::Vector2Int{0, 0}), searchData, PlacementTest::Constructable, token)
        .has_value();
}

void MapObjectPlacementService::GetFirstNotBlockedPositionAsync(engine::Vector2Int start,
                                                                const SearchData& searchData,
                                                                tasks::CancellationToken token,
                                                                CellCallback callback) {
    Enqueue(start, searchData, std::move(token), PlacementTest::NotBlocked, false, std::move(callback));
}

void MapObjectPlacementService::GetFirstConstructablePositionAsync(engine::Vector2Int start,
                                                                   const SearchData& searchData,
                                                                   tasks::CancellationToken token,
                                                                   CellCallback callback) {
    Enqueue(start, searchData, std::move(token), PlacementTest::Constructable, false, std::move(callback));
}

void MapObjectPlacementService::GetConstructableCameraPositionAsync(engine::Vector2Int start,
                                                                    const SearchData& searchData,
                                                                    tasks::CancellationToken token,
                                                                    CellCallback callback) {
    Enqueue(start, searchData, std::move(token), PlacementTest::Constructable, true, std::move(callback));
}

void MapObjectPlacementService::HasConstructionPositionAsync(const IMapObject* mapObject,
                                                             std::optional<BusinessSectorsTypes> sector,
                                                             std::optional<engine::Vector2Int> size,
                                                             std::optional<engine::Vector2Int> start,
                                                             tasks::CancellationToken token,
                                                             BoolCallback callback) {
    if (mapObject == nullptr && !sector.has_value()) {
        Logging::LogError(LoggingChannel::Map,
                          "Placement: a construction position asked for neither an object "
                          "nor a sector");
        // The refusal is answered at once, inside this call, without passing through the queue.
        if (callback) {
            callback(false);
        }
        return;
    }
    const SearchData searchData = mapObject != nullptr
                                      ? GetSearchData(*mapObject)
                                      : GetSearchData(*sector, size.value_or(engine::Vector2Int{1, 1}));
    // The callback asks only whether a place exists, so beginning at the camera affects the way of
    // the search, not what counts as a place.
    GetConstructableCameraPositionAsync(
        start.value_or(engine::Vector2Int{0, 0}), searchData, std::move(token),
        [callback = std::move(callback)](std::optional<engine::Vector2Int> cell) {
            if (callback) {
                callback(cell.has_value());
            }
        });
}

// Puts the request at the end of the queue. The search data is copied into it, so the caller's
// reference need not outlive the call, but the map is read only when the request's turn comes.
void MapObjectPlacementService::Enqueue(engine::Vector2Int start, const SearchData& searchData,
                                        tasks::CancellationToken token, PlacementTest test, bool cameraStart,
                                        CellCallback callback) {
    auto request = std::make_shared<Request>();
    request->start = start;
    request->searchData = searchData;
    request->token = std::move(token);
    request->test = test;
    request->cameraStart = cameraStart;
    request->callback = std::move(callback);
    m_queue.push_back(std::move(request));
    // A size of 1 means nothing was waiting or running, so nobody else would start this request.
    // With more in the queue, Finish starts the next one.
    if (m_queue.size() == 1) {
        StartHead();
    }
}

// Starts the first request unless it already runs. The running flag makes repeated calls harmless:
// if a callback queues a request into an empty queue, Enqueue starts it, and the call at the end
// of Finish then does nothing.
void MapObjectPlacementService::StartHead() {
    if (m_queue.empty() || m_queue.front()->running) {
        return;
    }
    const std::shared_ptr<Request> request = m_queue.front();
    request->running = true;
    // Cancelled while waiting: neither snapshot nor worker is spent on it. Its callback runs right
    // here, so with an empty queue it can run before the asynchronous call returns.
    if (request->token.IsCancellationRequested()) {
        Finish(request, std::nullopt);
        return;
    }
    // The camera is asked now and not when the request was queued, so the search begins where the
    // player looks at this moment.
    if (request->cameraStart) {
        request->start = CameraStart(request->start, request->searchData.BusinessSector);
    }
    // Shared and const: the worker's task holds it alive and reads it without locks, as nobody
    // changes it any more.
    auto snapshot = std::make_shared<const PlacementSnapshot>(TakeSnapshot(request->searchData));
    tasks::RunAsync<std::optional<engine::Vector2Int>>(
        *jWorkerPool, *jDispatcher,
        [snapshot, start = request->start, test = request->test, token = request->token] {
            return FindPlacement(*snapshot, start, test, token);
        })
        .Subscribe(
            [this, alive = m_alive, request](const std::optional<engine::Vector2Int>& cell) {
                // Has to come before any use of the captured service pointer, which may dangle by
                // now. The flag itself is held by the lambda.
                if (*alive) {
                    Finish(request, Recheck(*request, cell));
                }
            },
            [this, alive = m_alive, request](std::exception_ptr) {
                if (*alive) {
                    Logging::LogError(LoggingChannel::Map, "Placement: a search failed");
                    // A failed search is answered like one that found nothing. Without this call
                    // the request would stay at the head and block all those behind it.
                    Finish(request, std::nullopt);
                }
            })
        .Forget();
}

// The found cell was free in the snapshot, but the map may have changed while the worker searched.
// The same test is therefore repeated on the live map; if the cell has been taken since, a new
// search follows.
std::optional<engine::Vector2Int> MapObjectPlacementService::Recheck(const Request& request,
                                                                     std::optional<engine::Vector2Int> cell) {
    if (!cell.has_value()) {
        return cell;
    }
    const bool stillFree = request.test == PlacementTest::NotBlocked
                               ? IsNotBlocked(*cell, request.searchData)
                               : IsConstructable(*cell, false, request.searchData);
    // After a cancellation no new search is begun, but a cell that is still free is passed on all
    // the same.
    if (stillFree || request.token.IsCancellationRequested()) {
        return stillFree ? cell : std::nullopt;
    }
    // This second search runs at once on the current thread with a fresh snapshot, so nothing can
    // come between its result and the answer.
    return FindPlacement(TakeSnapshot(request.searchData), request.start, request.test, request.token);
}

void MapObjectPlacementService::Finish(const std::shared_ptr<Request>& request,
                                       std::optional<engine::Vector2Int> cell) {
    // The request leaves the queue before its caller hears the answer, however the answer ends;
    // the next search starts after the answer, so that its snapshot sees what the caller did.
    if (!m_queue.empty() && m_queue.front() == request) {
        m_queue.pop_front();
    }
    // Taken out of the request, which then no longer holds what the callback captured.
    CellCallback callback = std::move(request->callback);
    if (callback) {
        try {
            callback(cell);
        } catch (...) {
            // The queue goes on even when the callback throws; the exception is passed on only
            // after that.
            StartHead();
            throw;
        }
    }
    StartHead();
}

// Reserves the cells for nobody in particular, so they block every search in the sector, including
// one for the object that is to stand there. The signal is sent only if there was a grid to write
// to.
void MapObjectPlacementService::LockLocation(engine::Vector2Int position, engine::Vector2Int size,
                                             BusinessSectorsTypes sector) {
    PlacementGrid* grid = EnsureSectorGrid(sector, FindMap(sector));
    if (grid == nullptr) {
        Logging::LogWarning(LoggingChannel::Map, "Placement: no grid of sector " +
                                                     std::to_string(static_cast<int>(sector)) + " to lock " +
                                                     Text(position));
        return;
    }
    grid->SetBlocked(position, size, true);
    jSignalLocationLocked->Dispatch(position, size);
}

// Makes no grid if there is none, since then nothing is reserved. The signal is sent in either
// case, unlike the one for locking.
void MapObjectPlacementService::UnlockLocation(engine::Vector2Int position, engine::Vector2Int size,
                                               BusinessSectorsTypes sector) {
    const auto found = m_sectorGrid.find(sector);
    if (found != m_sectorGrid.end()) {
        found->second->SetBlocked(position, size, false);
    }
    jSignalLocationUnlocked->Dispatch(position, size);
}

// Reserves the cells in the name of one object: they block the others, while a search or test with
// this map id passes over them. UnlockLocationFor needs the same id to take the reservation back.
void MapObjectPlacementService::LockLocationFor(Id_IMapObject mapId, engine::Vector2Int position,
                                                engine::Vector2Int size, BusinessSectorsTypes sector) {
    PlacementGrid* grid = EnsureSectorGrid(sector, FindMap(sector));
    if (grid == nullptr) {
        Logging::LogWarning(LoggingChannel::Map, "Placement: no grid of sector " +
                                                     std::to_string(static_cast<int>(sector)) + " to lock " +
                                                     Text(position));
        return;
    }
    grid->Hold(position, size, mapId.Value());
    jSignalLocationLocked->Dispatch(position, size);
}

void MapObjectPlacementService::UnlockLocationFor(Id_IMapObject mapId, engine::Vector2Int position,
                                                  engine::Vector2Int size, BusinessSectorsTypes sector) {
    const auto found = m_sectorGrid.find(sector);
    if (found != m_sectorGrid.end()) {
        found->second->Release(position, size, mapId.Value());
    }
    jSignalLocationUnlocked->Dispatch(position, size);
}

// Asks without an object, so cells reserved for a particular one count as locked too.
bool MapObjectPlacementService::IsNotLocked(engine::Vector2Int position, engine::Vector2Int size,
                                            BusinessSectorsTypes sector) const {
    return IsNotLockedFor(position, size, sector, SearchData::kNoId);
}

bool MapObjectPlacementService::IsNotLockedFor(engine::Vector2Int position, engine::Vector2Int size,
                                               BusinessSectorsTypes sector, int mapId) const {
    const auto found = m_sectorGrid.find(sector);
    if (found == m_sectorGrid.end()) {
        // Without a grid nothing is reserved, and even a position outside the map passes here.
        // Bounds are tested only against an existing grid.
        return true;
    }
    const PlacementGrid& grid = *found->second;
    // The footprint must lie wholly inside: at a width of 10, x = 8 with a size of 3 ends at 11
    // and is refused. The wider type keeps the sum from overflowing near the largest int.
    const bool inside = 0 <= position.x && static_cast<long long>(position.x) + size.x <= grid.Width() &&
                        0 <= position.y && static_cast<long long>(position.y) + size.y <= grid.Height();
    return inside && !grid.IsBlockedFor(position, size, mapId);
}

// The common part of both placement tests, asked of the live map: bounds, blocked cells, the
// search's own grid, reservations, disabled areas and drag area. It doesn't look at other map
// objects; IsNotBlocked and IsConstructable each add their own rule for those. False without a
// map, which lets both use the map unchecked afterwards.
bool MapObjectPlacementService::IsMovable(engine::Vector2Int position, const SearchData& searchData) {
    if (searchData.CityMap == nullptr) {
        return false;
    }
    const engine::Vector2Int size = searchData.BuildingDimension;
    // The bounds first: the cheapest test, and the footprint walks below stay inside the grid.
    if (!searchData.CityMap->CityGrid().Contains(position, size)) {
        return false;
    }
    const Id<IBusinessSector> sectorId = searchData.BusinessSectorId();
    for (int y = position.y; y < position.y + size.y; ++y) {
        for (int x = position.x; x < position.x + size.x; ++x) {
            if (jGridBlocker->IsBlocked(sectorId, {x, y})) {
                return false;
            }
        }
    }
    if (searchData.LocalGrid != nullptr && searchData.LocalGrid->IsBlocked(position, size)) {
        return false;
    }
    // Passes the searched object's id, so its own reservations do not refuse it a place.
    if (!IsNotLockedFor(position, size, searchData.BusinessSector, searchData.BuildingMapId.Value())) {
        return false;
    }
    return !jCitySectorService->ContainsDisabledAreas(position, size, searchData.SectorAreas,
                                                      searchData.ObjectTypeId) &&
           jCitySectorService->IsInsideOfDragArea(position, size);
}

// The order matters: IsMovable has ruled out a null map before the grid is asked.
bool MapObjectPlacementService::IsNotBlocked(engine::Vector2Int position, const SearchData& searchData) {
    return IsMovable(position, searchData) &&
           !searchData.CityMap->CityGrid().ContainsBlockingMapObjects(
               position, LastCellOf(position, searchData.BuildingDimension), *searchData.CityMap,
               searchData.BuildingMapId.Value());
}

// With sendEvents the grid is also told about the merge state, as while a building is dragged;
// Recheck passes false, so that testing a result reports nothing.
bool MapObjectPlacementService::IsConstructable(engine::Vector2Int position, bool sendEvents,
                                                const SearchData& searchData) {
    if (!IsMovable(position, searchData)) {
        if (sendEvents && searchData.CityMap != nullptr) {
            // A place refused this early never reaches the object test below, which otherwise gets
            // the event flag, so the merge state is refreshed here with no object.
            searchData.CityMap->CityGrid().RefreshMergeBuildingState(nullptr, false);
        }
        return false;
    }
    ICityGrid& grid = searchData.CityMap->CityGrid();
    if (grid.ContainsOtherMapObjects(position, LastCellOf(position, searchData.BuildingDimension), searchData,
                                     sendEvents)) {
        return false;
    }
    // Asks about the origin cell only; the rest of the footprint has been covered by the object
    // test before.
    return searchData.CityMap->IsEmptyCell(position);
}

// Picks from the given cells the one nearest to a point ahead of the transform. Whether the cells
// are empty is not tested: the caller has to pass suitable ones. No cells give no value.
std::optional<engine::Vector2Int> MapObjectPlacementService::GetNearestEmptyCellToPoint(
    const engine::Transform& transform, BusinessSectorsTypes /*sector*/,
    const std::vector<engine::Vector2Int>& cells) {
    if (cells.empty()) {
        return std::nullopt;
    }
    const engine::Vector3 position = transform.Position();
    const engine::Vector3 forward = transform.Rotation() * engine::Vector3::Forward();
    // The point lies twice the height along the view. From a height of 10 with a forward y of -0.5
    // it is at 10 - 0.5 * 20 = 0, on the ground; a steeper view puts it below.
    const float reach = 2.0f * position.y;
    const engine::Vector3 point{position.x + forward.x * reach, position.y + forward.y * reach,
                                position.z + forward.z * reach};
    const float scale = jCityMapSettings->GridCellScale();
    // The sector's map view stands at the world origin until the map views exist: a cell's centre
    // is its grid centre times the cell scale.
    std::optional<engine::Vector2Int> nearest;
    float best = 0.0f;
    for (const engine::Vector2Int cell : cells) {
        // A grid cell's y runs along the world's z axis. With a scale of 2, the centre of cell (3,
        // 4) is at x = 7 and z = 9.
        const float dx = (static_cast<float>(cell.x) + 0.5f) * scale - point.x;
        // The same for every cell, so it changes the distances but not which cell wins.
        const float dy = -point.y;
        const float dz = (static_cast<float>(cell.y) + 0.5f) * scale - point.z;
        const float distance = dx * dx + dy * dy + dz * dz;
        // Squared distances order the cells just as well as true ones, without a root. On a tie
        // the earlier cell in the list stays.
        if (!nearest.has_value() || distance < best) {
            nearest = cell;
            best = distance;
        }
    }
    return nearest;
}

// Null until a search or a lock has made the sector's grid. The service keeps ownership, so the
// pointer must not be used after its end.
const IPlacementGrid* MapObjectPlacementService::GetGrid(BusinessSectorsTypes sector) const {
    const auto found = m_sectorGrid.find(sector);
    return found != m_sectorGrid.end() ? found->second.get() : nullptr;
}

}  // namespace fd
