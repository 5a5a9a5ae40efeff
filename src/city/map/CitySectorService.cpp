/*
 * Decides which locked sectors of a city map can be offered for unlocking, and answers whether a
 * cell or footprint conflicts with the sector's areas or the drag rectangle. Each flag update
 * takes the same path: TakeSnapshot copies the inputs, ComputeUnlockable works on the copy, and
 * Apply writes the flags back. Start-up and UpdateLockedMap run that path at once, while object
 * removals and UpdateLockedMapAsync go through RequestUpdate and a worker. The per-map state in
 * m_updates and the rising m_generation keep overlapping updates in order. PostInit must build the
 * area index before it computes flags.
 */
#include "city/map/CitySectorService.h"

#include <algorithm>
#include <array>
#include <utility>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"

namespace fd {
namespace {

// The right and upper edges are exclusive: with X = 2 and Width = 3 the columns 2, 3 and 4 are
// inside and 5 is not. A rectangle of zero width or height holds no cell.
bool RectContains(const LockedMapSnapshot::Rect& rect, engine::Vector2Int cell) {
    return cell.x >= rect.X && cell.x < rect.X + rect.Width && cell.y >= rect.Y &&
           cell.y < rect.Y + rect.Height;
}

// Calls `visit` for the side neighbours of the sector that lie in the map, in the order the sector
// test looks at them (below and above per column, then left and right per row), until it returns
// true; returns whether it did.
template <typename Visit>
bool ForEachNeighbour(const LockedMapSnapshot::Rect& sector, const MapSize& size, Visit&& visit) {
    // Diagonal cells are not visited, so two sectors that touch only at a corner are no neighbours
    // here.
    for (int x = sector.X; x < sector.X + sector.Width; ++x) {
        if (sector.Y > 0 && visit(engine::Vector2Int{x, sector.Y - 1})) {
            return true;
        }
        // Y + Height is the first row above the sector. With Y = 7, Height = 3 and a map height of
        // 10 that row is 10, outside the map, so it is skipped.
        if (sector.Y + sector.Height < size.Height &&
            visit(engine::Vector2Int{x, sector.Y + sector.Height})) {
            return true;
        }
    }
    for (int y = sector.Y; y < sector.Y + sector.Height; ++y) {
        if (sector.X > 0 && visit(engine::Vector2Int{sector.X - 1, y})) {
            return true;
        }
        if (sector.X + sector.Width < size.Width && visit(engine::Vector2Int{sector.X + sector.Width, y})) {
            return true;
        }
    }
    return false;
}

// A list that is empty or holds only null entries counts as having no locked sectors, and both
// public update methods then return before they start any work.
bool HasLockedSectors(const std::vector<std::shared_ptr<CityLockedSector>>& list) {
    return std::any_of(list.begin(), list.end(), [](const std::shared_ptr<CityLockedSector>& entry) {
        return entry != nullptr && entry->LockedSector != nullptr;
    });
}

}  // namespace

std::vector<char> ComputeUnlockable(const LockedMapSnapshot& snapshot) {
    // Flags share the index of snapshot.Sectors, and a skipped hut keeps its 0, so Apply can match
    // them to the targets by position.
    std::vector<char> flags(snapshot.Sectors.size(), 0);
    for (std::size_t i = 0; i < snapshot.Sectors.size(); ++i) {
        const LockedMapSnapshot::Sector& sector = snapshot.Sectors[i];
        if (sector.Hut) {
            continue;
        }
        // One open neighbour cell is enough, and the walk stops there. A 2x2 sector at (0,0) in a
        // map 2 wide and 5 high has only (0,2) and (1,2) to test; if both are locked, held or
        // disabled, its flag is 0.
        const bool open =
            ForEachNeighbour(sector.Bounds, snapshot.Size, [&snapshot](engine::Vector2Int cell) {
                if (std::any_of(
                        snapshot.DisabledAreas.begin(), snapshot.DisabledAreas.end(),
                        [cell](const LockedMapSnapshot::Rect& area) { return RectContains(area, cell); })) {
                    return false;
                }
                // A sector's own cells are in LockedCells too, but the walk visits only cells
                // outside its bounds, so a hit here comes from a cell that another locked sector
                // covers.
                return snapshot.LockedCells.count(cell) == 0 && snapshot.HeldCells.count(cell) == 0;
            });
        flags[i] = open ? 1 : 0;
    }
    return flags;
}

// The number in the token is not read; only its lifetime counts. Callbacks keep a weak_ptr to it
// and test it before they touch the service.
CitySectorService::CitySectorService() : m_alive(std::make_shared<int>(0)) {}

CitySectorService::~CitySectorService() = default;

void CitySectorService::Inject(ioc::Injector& in) {
    in(jCityAreaData)(jGameManager)(jGridBlockerService)(jSignalOnMapObjectRemoved)(jSignalOnRecaclutationExecuted)(jSignalOnSubSectorsUpdated)(jSignalHighlightDebrisNeeded)(jFrameHooks)(jWorkerPool)(jDispatcher);
}

void CitySectorService::Init() {
    // The listener captures this, so the connection is held in a member and dropped in Dispose.
    m_removedConnection = jSignalOnMapObjectRemoved->AddListener(
        [this](const std::shared_ptr<IMapObject>& mapObject) { OnMapObjectRemoved(mapObject); });
}

void CitySectorService::PostInit() {
    // The areas come first because TakeSnapshot takes the disabled areas from this index. In the
    // other order, the first flags would ignore them, and a sector whose only free neighbours are
    // disabled would be marked unlockable.
    InitAreaSectors();
    InitLockedSectors();
}

void CitySectorService::Dispose() {
    m_removedConnection = signals::ScopedConnection();
    m_waitPoll.Dispose();
    // Waits and folded requests dropped here and below do not get their onDone called.
    m_waits.clear();
    for (auto& [sector, updates] : m_updates) {
        updates.removalTimer.Dispose();
    }
    m_updates.clear();
    // Worker results still on their way find the old token gone.
    m_alive = std::make_shared<int>(0);
}

void CitySectorService::InitAreaSectors() {
    // The index is built once. A second pass would append the same areas to their lists again.
    if (m_areasBuilt) {
        return;
    }
    m_areasBuilt = true;
    for (const std::shared_ptr<ISectorArea>& area : jCityAreaData->Areas()) {
        if (area == nullptr) {
            continue;
        }
        area->Init();
        m_areasBySectorType[static_cast<BusinessSectorsTypes>(area->BusinessSectorId().Value())].push_back(
            area);
    }
}

void CitySectorService::InitLockedSectors() {
    if (IUserCity* city = jGameManager->CurrentUserCity()) {
        for (const std::shared_ptr<ICityMap>& map : city->CityMaps()) {
            if (map == nullptr) {
                continue;
            }
            const std::shared_ptr<CitySubLockedMap>& locked = map->SubLockedMap();
            // A map without a locked map passes an empty list, which UpdateLockedMap ignores.
            UpdateLockedMap(map->GetMapSize(), locked != nullptr ? locked->LockedSectors : LockedList{},
                            map->BusinessSector());
        }
    }
    // UpdateLockedMap does not announce, so one announcement after the loop covers all maps. It is
    // sent even when there is no current city.
    Announce();
}

bool CitySectorService::ContainsDisableAreas(BusinessSectorsTypes sector, engine::Vector2Int cell,
                                             int buildingTypeId) const {
    const Areas* areas = SectorAreas(sector);
    if (areas == nullptr) {
        return false;
    }
    // One area that holds the cell without listing the type is enough for true, even if another
    // area at that cell lists it. ContainsDisabledAreas decides differently: there a listing area
    // can cover the cell.
    return std::any_of(areas->begin(), areas->end(), [&](const std::shared_ptr<ISectorArea>& area) {
        return area != nullptr && area->Contains(cell) &&
               !area->ContainsBuildingTypeId(Id_IMapObjectType(buildingTypeId));
    });
}

bool CitySectorService::ContainsDisabledAreas(engine::Vector2Int leftBottom, engine::Vector2Int size,
                                              const Areas* areas, int buildingTypeId) const {
    if (areas == nullptr) {
        return false;
    }
    const Id_IMapObjectType type(buildingTypeId);
    const auto lists = [type](const std::shared_ptr<ISectorArea>& area) {
        return area != nullptr && area->ContainsBuildingTypeId(type);
    };
    if (std::any_of(areas->begin(), areas->end(), lists)) {
        // Each corner counts once, however many areas that list the type hold it.
        const int right = leftBottom.x + size.x - 1;
        // Sizes count cells, hence the -1. A footprint at (4,6) of size 3x2 ends at column 6 and
        // row 7, so the corners are (4,6), (6,7), (6,6) and (4,7).
        const int top = leftBottom.y + size.y - 1;
        const std::array<engine::Vector2Int, 4> corners{
            engine::Vector2Int{leftBottom.x, leftBottom.y}, engine::Vector2Int{right, top},
            engine::Vector2Int{right, leftBottom.y}, engine::Vector2Int{leftBottom.x, top}};
        for (const engine::Vector2Int corner : corners) {
            // Different corners may be covered by different areas. Cells between the corners are
            // not tested.
            const bool covered =
                std::any_of(areas->begin(), areas->end(), [&](const std::shared_ptr<ISectorArea>& area) {
                    return lists(area) && area->Contains(corner);
                });
            if (!covered) {
                return true;
            }
        }
        return false;
    }
    return std::any_of(areas->begin(), areas->end(), [&](const std::shared_ptr<ISectorArea>& area) {
        return area != nullptr && area->Overlaps(leftBottom, size);
    });
}

const ICitySectorService::Areas* CitySectorService::SectorAreas(BusinessSectorsTypes sector) const {
    const auto found = m_areasBySectorType.find(sector);
    // The pointer leads into m_areasBySectorType, whose entries are not erased, so it stays valid
    // as long as the service lives. Null means the sector has no areas.
    return found != m_areasBySectorType.end() ? &found->second : nullptr;
}

std::vector<std::shared_ptr<CityLockedSector>> CitySectorService::LockedSectorsByCityType(
    BusinessSectorsTypes sector) const {
    const ICityMap* map = FindMap(sector);
    if (map == nullptr || map->SubLockedMap() == nullptr) {
        return {};
    }
    return map->SubLockedMap()->LockedSectors;
}

void CitySectorService::SetDragLimits(std::optional<DragAreaLimits> limits) {
    m_dragAreaLimits = limits;
}

bool CitySectorService::IsInsideOfDragArea(engine::Vector2Int leftBottom, engine::Vector2Int size) const {
    // Without limits every footprint is inside.
    if (!m_dragAreaLimits.has_value()) {
        return true;
    }
    const DragAreaLimits& limits = *m_dragAreaLimits;
    const auto inside = [&limits](int x, int y) {
        const auto fx = static_cast<float>(x);
        const auto fy = static_cast<float>(y);
        return limits.XMin <= fx && fx < limits.XMin + limits.Width && limits.YMin <= fy &&
               fy < limits.YMin + limits.Height;
    };
    // The limits form an upright rectangle, so two opposite corners settle the whole footprint.
    // With XMin = 2 and Width = 4 the columns 2 to 5 are allowed: a footprint at x = 4 may be 2
    // wide, but 3 wide would reach column 6.
    return inside(leftBottom.x, leftBottom.y) && inside(leftBottom.x + size.x - 1, leftBottom.y + size.y - 1);
}

void CitySectorService::UpdateLockedMap(const MapSize& mapSize,
                                        const std::vector<std::shared_ptr<CityLockedSector>>& lockedSectors,
                                        BusinessSectorsTypes sector) {
    if (!HasLockedSectors(lockedSectors)) {
        return;
    }
    std::vector<std::shared_ptr<LockedSector>> targets;
    const LockedMapSnapshot snapshot = TakeSnapshot(UpdateInput{mapSize, lockedSectors}, sector, targets);
    // Taking a new generation makes any worker update that started earlier out of date for this
    // map. Nothing is announced here; that is left to the caller.
    Apply(sector, targets, ComputeUnlockable(snapshot), ++m_generation);
}

void CitySectorService::UpdateLockedMapAsync(
    const MapSize& mapSize, const std::vector<std::shared_ptr<CityLockedSector>>& lockedSectors,
    BusinessSectorsTypes sector, std::function<void()> onDone) {
    if (!HasLockedSectors(lockedSectors)) {
        // With nothing to compute, the callback runs at once, before this method returns, and no
        // signal is dispatched.
        if (onDone) {
            onDone();
        }
        return;
    }
    // The list is copied now, but the sectors in it are shared: their positions and types are read
    // only when the update starts.
    UpdateInput input{mapSize, lockedSectors};
    RecalculationWait wait;
    // The flag lives on the heap because the wait itself moves, both into m_waits and when that
    // vector grows. The listener must not point into it.
    wait.signalled = std::make_shared<bool>(false);
    wait.sector = sector;
    wait.input = std::move(input);
    wait.onDone = std::move(onDone);
    std::weak_ptr<int> alive = m_alive;
    // Only a recalculation dispatched from now on ends the wait.
    wait.connection = jSignalOnRecaclutationExecuted->AddOnce([flag = wait.signalled] { *flag = true; });
    m_waits.push_back(std::move(wait));
    // One poll serves all waits, so it is started only when none is running.
    if (m_waitPoll.IsDisposed()) {
        m_waitPoll = rx::FrameScheduler(*jFrameHooks).EveryUpdate([this, alive](double) {
            if (!alive.expired()) {
                PollRecalculationWaits();
            }
        });
    }
}

void CitySectorService::PollRecalculationWaits() {
    std::vector<RecalculationWait> ready;
    for (auto it = m_waits.begin(); it != m_waits.end();) {
        if (*it->signalled) {
            // Ready waits leave m_waits before any request is made, so the list is not being
            // walked while the updates start.
            ready.push_back(std::move(*it));
            it = m_waits.erase(it);
        } else {
            ++it;
        }
    }
    if (m_waits.empty()) {
        m_waitPoll.Dispose();
    }
    for (RecalculationWait& wait : ready) {
        UpdateInput input = std::move(wait.input);
        // If several waits for one map are ready in the same frame, the first starts an update and
        // the others fold into the next one, which uses the input of the last.
        RequestUpdate(
            wait.sector, [input] { return input; }, std::move(wait.onDone));
    }
}

void CitySectorService::OnMapObjectRemoved(const std::shared_ptr<IMapObject>& mapObject) {
    if (mapObject == nullptr) {
        return;
    }
    const auto sector = static_cast<BusinessSectorsTypes>(mapObject->SectorId().Value());
    if (FindMap(sector) == nullptr) {
        return;
    }
    MapUpdates& updates = m_updates[sector];
    if (updates.removalScheduled) {
        // The update that follows the delay under way reads the map after this removal too.
        return;
    }
    updates.removalScheduled = true;
    const auto run = [this, sector] {
        // Cleared before the request, so a removal that comes while the update runs schedules a
        // delay of its own. Removals at 0.00, 0.02 and 0.04 seconds share one update, due at about
        // 0.05.
        m_updates[sector].removalScheduled = false;
        RequestUpdate(sector, [this, sector] { return ReadMap(sector); }, {});
    };
    std::weak_ptr<int> alive = m_alive;
    updates.removalTimer = rx::FrameScheduler(*jFrameHooks).Schedule(kRemovalDelaySeconds, [alive, run] {
        if (!alive.expired()) {
            run();
        }
    });
}

void CitySectorService::RequestUpdate(BusinessSectorsTypes sector, InputSource source,
                                      std::function<void()> onDone) {
    MapUpdates& updates = m_updates[sector];
    if (updates.running) {
        updates.pending = true;
        // The newest source replaces an older one, while callbacks add up. Three requests during a
        // running update lead to one more update, with the third source and all three callbacks.
        updates.pendingSource = std::move(source);
        if (onDone) {
            updates.pendingDone.push_back(std::move(onDone));
        }
        return;
    }
    std::vector<std::function<void()>> done;
    if (onDone) {
        done.push_back(std::move(onDone));
    }
    StartUpdate(sector, source, std::move(done));
}

void CitySectorService::StartUpdate(BusinessSectorsTypes sector, const InputSource& source,
                                    std::vector<std::function<void()>> onDone) {
    m_updates[sector].running = true;
    // Shared ownership keeps the sectors alive until the worker's answer is written, even if the
    // map drops them meanwhile.
    auto targets = std::make_shared<std::vector<std::shared_ptr<LockedSector>>>();
    LockedMapSnapshot snapshot = TakeSnapshot(source(), sector, *targets);
    // Snapshot and number are taken together on the main thread, so a higher generation also means
    // a later snapshot.
    const unsigned long long generation = ++m_generation;
    std::weak_ptr<int> alive = m_alive;
    tasks::RunAsync<std::vector<char>>(
        *jWorkerPool, *jDispatcher, [snapshot = std::move(snapshot)] { return ComputeUnlockable(snapshot); })
        .Subscribe([this, alive, sector, targets, generation,
                    onDone = std::move(onDone)](const std::vector<char>& flags) {
            if (!alive.expired()) {
                FinishUpdate(sector, *targets, flags, generation, onDone);
            }
        })
        .Forget();
}

void CitySectorService::FinishUpdate(BusinessSectorsTypes sector,
                                     const std::vector<std::shared_ptr<LockedSector>>& targets,
                                     const std::vector<char>& flags, unsigned long long generation,
                                     const std::vector<std::function<void()>>& onDone) {
    // Listeners and callbacks below may dispose the service, so the token is taken again here and
    // tested before m_updates is used.
    std::weak_ptr<int> alive = m_alive;
    Apply(sector, targets, flags, generation);
    Announce();
    // The map still counts as running here, so a request made by a callback is folded and starts
    // just below instead of beside this update.
    for (const std::function<void()>& done : onDone) {
        done();
    }
    if (alive.expired()) {
        return;
    }
    MapUpdates& updates = m_updates[sector];
    updates.running = false;
    if (updates.pending) {
        updates.pending = false;
        // The pending state is emptied before the next start, so requests made during that update
        // collect afresh.
        InputSource source = std::move(updates.pendingSource);
        std::vector<std::function<void()>> done = std::move(updates.pendingDone);
        updates.pendingSource = nullptr;
        updates.pendingDone.clear();
        StartUpdate(sector, source, std::move(done));
    }
}

LockedMapSnapshot CitySectorService::TakeSnapshot(const UpdateInput& input, BusinessSectorsTypes sector,
                                                  std::vector<std::shared_ptr<LockedSector>>& targets) const {
    LockedMapSnapshot snapshot;
    snapshot.Size = input.Size;
    for (const std::shared_ptr<CityLockedSector>& entry : input.LockedSectors) {
        if (entry == nullptr || entry->LockedSector == nullptr) {
            continue;
        }
        LockedSector& locked = *entry->LockedSector;
        // Targets and snapshot.Sectors grow in step, skipping the same null entries. Flag i
        // belongs to target i only because of this.
        targets.push_back(entry->LockedSector);
        snapshot.Sectors.push_back({LockedMapSnapshot::Rect{locked.X, locked.Y, locked.Width, locked.Height},
                                    locked.Type == SectorType::Hut});
        // Hut cells are added as well, so a hut blocks its neighbours although it is not offered
        // itself.
        for (int x = locked.X; x < locked.X + locked.Width; ++x) {
            for (int y = locked.Y; y < locked.Y + locked.Height; ++y) {
                snapshot.LockedCells.insert({x, y});
            }
        }
    }
    const Id<IBusinessSector> blockerSector(static_cast<int>(sector));
    for (const LockedMapSnapshot::Sector& locked : snapshot.Sectors) {
        if (locked.Hut) {
            continue;
        }
        // The visitor returns false each time so that the walk covers all neighbours. The blocker
        // is asked only about these cells, because ComputeUnlockable looks at no others.
        ForEachNeighbour(locked.Bounds, snapshot.Size, [&](engine::Vector2Int cell) {
            if (jGridBlockerService->GetBlockedState(
                    blockerSector, cell, {BlockReason::CliffBlocker, BlockReason::UnplayableArea})) {
                snapshot.HeldCells.insert(cell);
            }
            return false;
        });
    }
    if (const Areas* areas = SectorAreas(sector)) {
        for (const std::shared_ptr<ISectorArea>& area : *areas) {
            if (area == nullptr || !area->IsDisabled()) {
                continue;
            }
            const engine::Vector2Int corner = area->LeftBottomGridPos();
            const engine::Vector2Int dimensions = area->GridDimensions();
            snapshot.DisabledAreas.push_back({corner.x, corner.y, dimensions.x, dimensions.y});
        }
    }
    return snapshot;
}

void CitySectorService::Apply(BusinessSectorsTypes sector,
                              const std::vector<std::shared_ptr<LockedSector>>& targets,
                              const std::vector<char>& flags, unsigned long long generation) {
    MapUpdates& updates = m_updates[sector];
    // If a worker update holds generation 5 and a synchronous one writes 6, the late answer 5 is
    // dropped here. Its callbacks and the announcement still follow in FinishUpdate.
    if (generation < updates.appliedGeneration) {
        // A later update of this map has written its flags already.
        return;
    }
    updates.appliedGeneration = generation;
    for (std::size_t i = 0; i < targets.size() && i < flags.size(); ++i) {
        targets[i]->Unlockable(flags[i] != 0);
    }
}

void CitySectorService::Announce() {
    // Callers write the flags first, so listeners to both signals read the new values.
    jSignalOnSubSectorsUpdated->Dispatch();
    jSignalHighlightDebrisNeeded->Dispatch();
}

ICityMap* CitySectorService::FindMap(BusinessSectorsTypes sector) const {
    return jGameManager->GetMap(sector);
}

CitySectorService::UpdateInput CitySectorService::ReadMap(BusinessSectorsTypes sector) const {
    const ICityMap* map = FindMap(sector);
    if (map == nullptr) {
        // If the map has gone since the removal, the empty input gives an update without targets,
        // which changes no flag but still announces.
        return {};
    }
    const std::shared_ptr<CitySubLockedMap>& locked = map->SubLockedMap();
    return UpdateInput{map->GetMapSize(), locked != nullptr ? locked->LockedSectors : LockedList{}};
}

}  // namespace fd
