/*
 * Holds the objects of one sector map in three places that have to agree: the ordered object list,
 * the lookups by map id, kind and type id, and the cell grid. JSON fills the size and the list,
 * InitMap creates the grid and schedules a step that places and announces the objects, and later
 * calls add, move or remove single ones. Moves and road changes take effect locally first and are
 * then sent to the server, whose answers bring new ids, road connections or a refusal that is
 * undone. Those answers reach the map through weak pointers, so the map has to be owned by a
 * shared_ptr.
 */
#include "city/map/MCityMap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "city/map/CityMapServices.h"
#include "city/map/CitySectors.h"
#include "city/map/EditModeRecords.h"
#include "city/mapobjects/IPlatformMapObject.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/map/IPlatformsService.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/SerializationConvertersJson.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "vocabulary/Vector2F.h"

namespace fd {
namespace {

// The whole parts of a position, truncated toward zero.
engine::Vector2Int WholeDimensions(const IMapObject& mapObject) {
    return CellOf(mapObject.Dimensions());
}

bool IsTile(const IMapObject& mapObject) {
    return mapObject.MapObjectType() == MapObjectintTypes::Tiles;
}

bool IsRoad(const IMapObject& mapObject) {
    return engine::CachedDynamicCast<const IRoad>(&mapObject) != nullptr;
}

bool IsOffMap(const IMapObject& mapObject) {
    return CellOf(mapObject.MapPosition()) == engine::Vector2Int{-1, -1};
}

// Removes the first entry that is this very object, compared by address. An emptied list stays
// under its key, so readers have to expect an empty list as well as a missing one.
template <typename Key>
void EraseFrom(std::map<Key, ICityMap::MapObjects>& lookup, const Key& key, const IMapObject* mapObject) {
    const auto found = lookup.find(key);
    if (found == lookup.end()) {
        return;
    }
    auto& list = found->second;
    const auto entry = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<IMapObject>& item) {
        return item.get() == mapObject;
    });
    if (entry != list.end()) {
        list.erase(entry);
    }
}

}  // namespace

// The locked map starts as an empty object rather than null, because RunInitStep and HasEmptyCell2
// read its sectors without a test.
MCityMap::MCityMap() : m_subLockedMap(std::make_shared<CitySubLockedMap>()) {
    m_mapObjects.reserve(100);
}

MCityMap::~MCityMap() = default;

void MCityMap::Inject(ioc::Injector& in) {
    in(jCityGrid)(jServices);
}

// Looks up the services still null, once, at the first public call that acts. The flag is set
// before the lookups, so a service the finder lacks stays null for good, and the code below tests
// each pointer before using it. Without jServices nothing is marked, and a later call tries again.
void MCityMap::ResolveServices() const {
    if (m_servicesResolved || jServices == nullptr) {
        return;
    }
    m_servicesResolved = true;
    if (fSoundManager == nullptr) {
        fSoundManager = jServices->Find<ISoundManager>();
    }
    if (fMapObjectsGenerator == nullptr) {
        fMapObjectsGenerator = jServices->Find<IMapObjectsGenerator>();
    }
    if (fMapObjectsData == nullptr) {
        fMapObjectsData = jServices->Find<IMapObjectsData>();
    }
    if (fBuildingEndpoints == nullptr) {
        fBuildingEndpoints = jServices->Find<IBuildingEndpoints>();
    }
    if (fCityMapEndpoints == nullptr) {
        fCityMapEndpoints = jServices->Find<ICityMapEndpoints>();
    }
    if (fGeneralTutorial == nullptr) {
        fGeneralTutorial = jServices->Find<IGeneralTutorial>();
    }
    if (fBuildingService == nullptr) {
        fBuildingService = jServices->Find<IBuildingService>();
    }
    if (fGameCamera == nullptr) {
        fGameCamera = jServices->Find<IGameCamera>();
    }
    if (fEditModeService == nullptr) {
        fEditModeService = jServices->Find<IEditModeService>();
    }
    if (fBuildingShopService == nullptr) {
        fBuildingShopService = jServices->Find<IBuildingShopService>();
    }
    if (fGameManager == nullptr) {
        fGameManager = jServices->Find<IGameManager>();
    }
    if (fUnlockSectorService == nullptr) {
        fUnlockSectorService = jServices->Find<IUnlockSectorService>();
    }
    if (fPlatformsService == nullptr) {
        fPlatformsService = jServices->Find<IPlatformsService>();
    }
    if (fFrameHooks == nullptr) {
        fFrameHooks = jServices->Find<engine::IFrameHooks>();
    }
    if (fMapObjectAddedSignal == nullptr) {
        fMapObjectAddedSignal = jServices->Find<MapObjectAddedSignal>();
    }
    if (fStartCityMapInitializationSignal == nullptr) {
        fStartCityMapInitializationSignal = jServices->Find<StartCityMapInitializationSignal>();
    }
    if (fFinishCityMapInitSignal == nullptr) {
        fFinishCityMapInitSignal = jServices->Find<FinishCityMapInitSignal>();
    }
    if (fSignalOnMapObjectUpgradedOnMap == nullptr) {
        fSignalOnMapObjectUpgradedOnMap = jServices->Find<SignalOnMapObjectUpgradedOnMap>();
    }
    if (fSignalOnFullClearMap == nullptr) {
        fSignalOnFullClearMap = jServices->Find<SignalOnFullClearMap>();
    }
    if (fSignalOnMountObjects == nullptr) {
        fSignalOnMountObjects = jServices->Find<SignalOnMountObjects>();
    }
    if (fSignalChangeBuildingMapId == nullptr) {
        fSignalChangeBuildingMapId = jServices->Find<SignalChangeBuildingMapId>();
    }
    if (fSignalOnDeleteRoads == nullptr) {
        fSignalOnDeleteRoads = jServices->Find<SignalOnDeleteRoads>();
    }
    if (fLockedSectorAddedSignal == nullptr) {
        fLockedSectorAddedSignal = jServices->Find<LockedSectorAddedSignal>();
    }
    if (fSignalMoveMapObjectView == nullptr) {
        fSignalMoveMapObjectView = jServices->Find<SignalMoveMapObjectView>();
    }
    if (fSignalUpdateAdornmentsFreeBuildingsCount == nullptr) {
        fSignalUpdateAdornmentsFreeBuildingsCount =
            jServices->Find<SignalUpdateAdornmentsFreeBuildingsCount>();
    }
    if (fBuildingConstructionStartedSignal == nullptr) {
        fBuildingConstructionStartedSignal = jServices->Find<BuildingConstructionStartedSignal>();
    }
    if (fCurrentTutorialStepFinishSignal == nullptr) {
        fCurrentTutorialStepFinishSignal = jServices->Find<CurrentTutorialStepFinishSignal>();
    }
    if (fSignalOnBuildOrMoveAgroField == nullptr) {
        fSignalOnBuildOrMoveAgroField = jServices->Find<SignalOnBuildOrMoveAgroField>();
    }
}

// Gives null rather than throwing when no shared_ptr owns the map, which shared_from_this would
// do.
std::shared_ptr<ICityMap> MCityMap::Self() {
    return weak_from_this().lock();
}

// Properties.

void MCityMap::SetMapSize(fd::MapSize value) {
    // Also set on workers while an answer is converted, before the map knows its sector: the
    // initialisation reports the refusal.
    if (value.Width <= 0 || value.Height <= 0 || value.Width > kMaxMapSide || value.Height > kMaxMapSide) {
        // The refused value is kept aside so that RunInitStep can name it in its error once the
        // sector is known.
        m_refusedSize = value;
        m_mapSize = {};
        return;
    }
    // A valid size also withdraws an earlier refusal; otherwise RunInitStep would still drop the
    // objects.
    m_refusedSize.reset();
    m_mapSize = value;
}

void MCityMap::SubLockedMap(std::shared_ptr<CitySubLockedMap> value) {
    // Null is replaced by an empty locked map, which keeps the pointer usable without a test.
    m_subLockedMap = value != nullptr ? std::move(value) : std::make_shared<CitySubLockedMap>();
    // Forces the locked mask to be rebuilt. A new locked map could lie at the address of the old
    // one with as many entries, and RefreshLockedMask would then take it for unchanged.
    m_maskSource = nullptr;
}

// Lookups.

std::shared_ptr<IMapObject> MCityMap::FindMapObject(MapObjectintTypes kind) const {
    // The front of the list is the object of this kind that was cached first.
    const MapObjects* list = FindAllMapObjects(kind);
    return list != nullptr && !list->empty() ? list->front() : nullptr;
}

std::shared_ptr<IMapObject> MCityMap::FindMapObject(Id_IMapObjectType typeId) const {
    const MapObjects* list = FindAllMapObjects(typeId);
    return list != nullptr && !list->empty() ? list->front() : nullptr;
}

// Null when nothing of this kind was cached since the last ClearCache, but possibly an empty list
// after removals. The pointer leads into the lookup itself: adding or removing objects changes the
// list under a caller that is iterating over it, and ClearCache ends its life.
const ICityMap::MapObjects* MCityMap::FindAllMapObjects(MapObjectintTypes kind) const {
    const auto found = m_mapObjectsByType.find(kind);
    return found != m_mapObjectsByType.end() ? &found->second : nullptr;
}

const ICityMap::MapObjects* MCityMap::FindAllMapObjects(Id_IMapObjectType typeId) const {
    const auto found = m_mapObjectsByTypeId.find(typeId.Value());
    return found != m_mapObjectsByTypeId.end() ? &found->second : nullptr;
}

// Counts in units of level 1 objects, each level being worth twice the one before: level 1 counts
// 1, level 2 counts 2, level 3 counts 4. Two objects of level 1 and one of level 3 therefore give
// 6. Levels below 1 count as 1, and the sum is capped at the largest int.
int MCityMap::GetMapInstancesCountById(Id_IMapObjectType typeId) const {
    const MapObjects* list = FindAllMapObjects(typeId);
    if (list == nullptr) {
        return 0;
    }
    long long count = 0;
    for (const auto& mapObject : *list) {
        const int level = mapObject->Level();
        // Levels beyond 31 would overflow the shift; such a level is not a real one.
        count += level < 1 ? 1 : (1LL << std::min(level - 1, 30));
    }
    return static_cast<int>(std::min<long long>(count, std::numeric_limits<int>::max()));
}

int MCityMap::GetMapObjectsCountByType(MapObjectintTypes kind) const {
    const MapObjects* list = FindAllMapObjects(kind);
    return list != nullptr ? static_cast<int>(list->size()) : 0;
}

std::shared_ptr<IMapObject> MCityMap::GetMapObject(Vector2F position) const {
    return jCityGrid != nullptr ? jCityGrid->GetMapObject(position) : nullptr;
}

std::shared_ptr<IMapObject> MCityMap::GetMapObject(Id_IMapObject mapId) const {
    return GetMapObjectById(mapId);
}

// The pointer is copied while the lock is held, so the object stays alive for the caller even if
// another thread drops the entry right after. The lookups by kind and by type id have no such
// lock.
std::shared_ptr<IMapObject> MCityMap::GetMapObjectById(Id_IMapObject mapId) const {
    const std::lock_guard lock(m_byIdMutex);
    const auto found = m_mapObjectsByMapId.find(mapId.Value());
    return found != m_mapObjectsByMapId.end() ? found->second : nullptr;
}

// An entry already stored under this id is replaced.
void MCityMap::StoreById(int mapId, const std::shared_ptr<IMapObject>& mapObject) {
    const std::lock_guard lock(m_byIdMutex);
    m_mapObjectsByMapId[mapId] = mapObject;
}

// Enters the object in the three lookups; the object list and the grid are the caller's business.
// Duplicates are not detected: caching an object twice puts it twice in the lists by kind and type
// id, and the counts would include it twice.
void MCityMap::CacheMapObject(const std::shared_ptr<IMapObject>& mapObject) {
    ResolveServices();
    if (mapObject == nullptr) {
        return;
    }
    m_mapObjectsByType[mapObject->MapObjectType()].push_back(mapObject);
    m_mapObjectsByTypeId[mapObject->ObjectTypeID().Value()].push_back(mapObject);
    const int mapId = mapObject->MapID().Value();
    StoreById(mapId, mapObject);
    // Without a server id yet (none at all, or a temporary one): its commit moves it in the lookup.
    if (mapId < 1) {
        ListenToCommit(mapObject);
    }
}

void MCityMap::ListenToCommit(const std::shared_ptr<IMapObject>& mapObject) {
    // The listener lives with the object's event; it holds the map weakly and ends itself after
    // the commit of a server id.
    auto connection = std::make_shared<signals::Connection>();
    // A strong pointer here would let an object's event keep the whole map alive.
    const std::weak_ptr<MCityMap> weakMap = weak_from_this();
    *connection = mapObject->EventOnCommitBuilding().AddListener(
        [weakMap, connection](Id_IMapObject oldId, IMapObject& committed) {
            const auto map = weakMap.lock();
            if (map != nullptr) {
                // Only an object still held under its old id moves to its new one: an object that
                // left the map stays out of the lookup.
                const std::lock_guard lock(map->m_byIdMutex);
                const auto entry = map->m_mapObjectsByMapId.find(oldId.Value());
                if (entry != map->m_mapObjectsByMapId.end() && entry->second.get() == &committed) {
                    // The pointer is taken out before the erase, which would otherwise drop the
                    // lookup's share of the object. The event fires with the new id already set:
                    // when -5 becomes 120, the entry found under -5 goes to 120.
                    std::shared_ptr<IMapObject> self = std::move(entry->second);
                    map->m_mapObjectsByMapId.erase(entry);
                    map->m_mapObjectsByMapId[committed.MapID().Value()] = std::move(self);
                }
            }
            // A commit from an id below 1 leaves the listener connected, so an object that goes
            // from 0 to -5 and then to 120 is followed through both changes. It also disconnects
            // when the map is gone.
            if (oldId.Value() >= 1 || map == nullptr) {
                connection->Disconnect();
            }
        });
}

// The warning is written after the lock is released, so logging does not hold up other threads
// that look up ids.
void MCityMap::RemoveFromMapObjectsDictionary(Id_IMapObject mapId) {
    bool missing = false;
    {
        const std::lock_guard lock(m_byIdMutex);
        missing = m_mapObjectsByMapId.erase(mapId.Value()) == 0;
    }
    if (missing) {
        engine::Log::Warning("The Key " + std::to_string(mapId.Value()) + " was not found.");
    }
}

// Finds the entries through the object's present map id, kind and type id, so these must still be
// the values it was cached under. The object list and the grid are not touched.
void MCityMap::RemoveFromCache(const std::shared_ptr<IMapObject>& mapObject) {
    ResolveServices();
    if (mapObject == nullptr) {
        return;
    }
    RemoveFromMapObjectsDictionary(mapObject->MapID());
    EraseFrom(m_mapObjectsByType, mapObject->MapObjectType(), mapObject.get());
    EraseFrom(m_mapObjectsByTypeId, mapObject->ObjectTypeID().Value(), mapObject.get());
}

// Empties the lookups only. The object list stays, and the initialisation and restoration steps
// fill the lookups from it again.
void MCityMap::ClearCache() {
    {
        const std::lock_guard lock(m_byIdMutex);
        m_mapObjectsByMapId.clear();
    }
    m_mapObjectsByType.clear();
    m_mapObjectsByTypeId.clear();
}

// Gives the object its new id and moves its entry in one locked step, so a lookup from another
// thread sees either the old entry or the new one. An unknown old id is ignored. An entry already
// under the new id is replaced.
void MCityMap::ChangeBuildingId(int oldId, int newId) {
    ResolveServices();
    const std::lock_guard lock(m_byIdMutex);
    const auto found = m_mapObjectsByMapId.find(oldId);
    if (found == m_mapObjectsByMapId.end()) {
        return;
    }
    // Own copy of the pointer, since the erase below destroys the one in the lookup.
    std::shared_ptr<IMapObject> mapObject = found->second;
    m_mapObjectsByMapId.erase(found);
    mapObject->MapID(Id_IMapObject(newId));
    m_mapObjectsByMapId[newId] = std::move(mapObject);
}

// Initialisation and restoration.

void MCityMap::ScheduleStep(std::function<void()> step) {
    // Without frame hooks the step runs inside this call, before InitMap or RestoreMap returns.
    // Whatever the step relies on therefore has to be set up before it is scheduled.
    if (fFrameHooks == nullptr) {
        step();
        return;
    }
    m_step.Set(rx::FrameScheduler(*fFrameHooks).Schedule(0.0, std::move(step)));
}

// Hands the object its prototype for its type and level. Objects loaded with the whole map take it
// from the generator, and objects mounted or restored one by one take it from the catalogue. If
// the source or the prototype is missing, OnInitOnMap is left out and no message is logged.
void MCityMap::PrepareOnMap(IMapObject& mapObject, bool fromCatalogue) {
    std::shared_ptr<IMapObject> prototype;
    if (fromCatalogue) {
        if (fMapObjectsData != nullptr) {
            prototype =
                fMapObjectsData->GetByBuildingIdAndLevel(mapObject.ObjectTypeID().Value(), mapObject.Level());
        }
    } else if (fMapObjectsGenerator != nullptr) {
        prototype = fMapObjectsGenerator->GetMapObjectModel(mapObject.ObjectTypeID(), mapObject.Level());
    }
    if (prototype != nullptr) {
        mapObject.OnInitOnMap(*prototype);
    }
}

// The first half of loading: it creates the grid, announces the start and schedules RunInitStep,
// which places the objects. While the map counts as started, a further call just runs its
// callback. ClearMapView resets that state and so makes a new initialisation possible.
void MCityMap::InitMap(std::function<void()> onInitCallback) {
    ResolveServices();
    if (m_isStartInit) {
        if (onInitCallback) {
            onInitCallback();
        }
        return;
    }
    m_isStartInit = true;
    // Created before the start signal, so that its listeners find a grid of the final size, still
    // without objects. The new grid also makes the locked mask stale, hence the reset that
    // follows.
    jCityGrid->CreateGrid(m_mapSize.Width, m_mapSize.Height);
    m_maskSource = nullptr;
    if (fStartCityMapInitializationSignal != nullptr) {
        fStartCityMapInitializationSignal->Dispatch(Self());
    }
    if (m_businessSector == BusinessSectorsTypes::Farm && fSignalOnBuildOrMoveAgroField != nullptr) {
        // The connection is kept in m_connections, which ClearMapView empties. Without that, each
        // further initialisation of the Farm would add another listener.
        m_connections +=
            fSignalOnBuildOrMoveAgroField->AddListener([this](Vector2F position, Vector2F dimension) {
                ClearTilesBehindAgroField(position, dimension);
            });
    }
    ScheduleStep(
        [this, callback = std::move(onInitCallback)]() mutable { RunInitStep(std::move(callback)); });
}

// The second half of loading. The order matters: the objects are placed one by one, then they get
// their post-initialisation, then the locked sectors are announced, and the finish signal and the
// callback come last, when the map is complete.
void MCityMap::RunInitStep(std::function<void()> onInitCallback) {
    ClearCache();
    if (m_refusedSize) {
        // No cell of the map exists: its objects cannot stand anywhere, and one error says so
        // (not one per object or per cell). It goes to the engine log whatever channels are on,
        // as a sector of the city is missing.
        engine::Log::Error("The map size " + std::to_string(m_refusedSize->Width) + " x " +
                           std::to_string(m_refusedSize->Height) + " of sector " +
                           std::to_string(static_cast<int>(m_businessSector)) +
                           " is refused: each side must lie in 1.." + std::to_string(kMaxMapSide) + "; its " +
                           std::to_string(m_mapObjects.size()) + " map objects are left out");
        m_mapObjects.clear();
    }
    const auto sectorId = fd::Id<IBusinessSector>(static_cast<int>(m_businessSector));
    // A copy: the signals' listeners may change the list.
    const MapObjects objects = m_mapObjects;
    for (const auto& mapObject : objects) {
        // An object without a cell stays in the list but enters neither the lookups nor the grid.
        if (CellOf(mapObject->MapPosition()) == kInvalid) {
            continue;
        }
        mapObject->SectorId(sectorId);
        // Roads are placed even when they belong to a locked sector. Other objects of a locked
        // sector are handed to the unlock service and stay out of the lookups and the grid here.
        if (IsRoad(*mapObject) || mapObject->LockedSectorId().empty()) {
            const engine::Vector2Int cell = CellOf(mapObject->MapPosition());
            // This test only reports. The object is still cached and placed, and the grid fills
            // those of its cells that lie inside.
            if (!IsTile(*mapObject) && !jCityGrid->Contains(cell, WholeDimensions(*mapObject))) {
                FD_LOG_ERROR(LoggingChannel::Map,
                             "The map object " + std::to_string(mapObject->MapID().Value()) + " at " +
                                 std::to_string(cell.x) + ", " + std::to_string(cell.y) +
                                 " does not lie in the grid " + std::to_string(jCityGrid->Width()) + " x " +
                                 std::to_string(jCityGrid->Height()));
            }
            // Each object is prepared, cached and placed before its added signal goes out, so a
            // listener can already find it by id and by cell. Init follows after the listeners
            // ran.
            PrepareOnMap(*mapObject, false);
            CacheMapObject(mapObject);
            jCityGrid->SetMapObject(cell, mapObject);
            if (fMapObjectAddedSignal != nullptr) {
                fMapObjectAddedSignal->Dispatch(cell, mapObject, std::function<void()>());
            }
            mapObject->Init();
        } else if (fUnlockSectorService != nullptr) {
            fUnlockSectorService->AddToHiddenBuildingList(mapObject);
        } else {
            FD_LOG_WARNING(LoggingChannel::Map, "The building " + std::to_string(mapObject->MapID().Value()) +
                                                    " of locked sector " + mapObject->LockedSectorId() +
                                                    " is left out: there is no unlock service");
        }
    }
    // A second pass, so that an object's post-initialisation can rely on its neighbours being
    // placed, whatever their order in the list. It runs over the whole copy, including objects
    // skipped or hidden above.
    for (const auto& mapObject : objects) {
        mapObject->OnPostInitObject();
    }
    if (fLockedSectorAddedSignal != nullptr) {
        // Copied for the same reason as the objects: a listener may change the locked sectors
        // during the loop.
        const auto lockedSectors = m_subLockedMap->LockedSectors;
        for (const auto& lockedSector : lockedSectors) {
            if (lockedSector != nullptr) {
                fLockedSectorAddedSignal->Dispatch(lockedSector);
            }
        }
    }
    if (fFinishCityMapInitSignal != nullptr) {
        fFinishCityMapInitSignal->Dispatch(Self());
    }
    if (onInitCallback) {
        onInitCallback();
    }
}

// Puts the objects of the list back onto the existing grid. Unlike InitMap it creates no grid,
// sends no start or finish signal and runs whether or not the map was started.
void MCityMap::RestoreMap(std::function<void()> onInitCallback) {
    ResolveServices();
    m_isStartInit = true;
    ScheduleStep(
        [this, callback = std::move(onInitCallback)]() mutable { RunRestoreStep(std::move(callback)); });
}

// Places the listed objects again and calls back once the last of them has finished. Each object
// passes through two completions: completionA is handed to the added signal and asks for the view
// to be moved, and completionB then post-initialises the object and counts it.
void MCityMap::RunRestoreStep(std::function<void()> onInitCallback) {
    ClearCache();
    // An object kept without a cell (at kInvalid) stays in the map's list and off the grid, as the
    // first initialisation leaves it.
    MapObjects objects;
    for (const auto& mapObject : m_mapObjects) {
        if (CellOf(mapObject->MapPosition()) != kInvalid) {
            objects.push_back(mapObject);
        }
    }
    // With nothing to restore no completion would ever run, so the callback is called here.
    if (objects.empty()) {
        if (onInitCallback) {
            onInitCallback();
        }
        return;
    }
    struct Progress {
        std::size_t done = 0;
        std::size_t total = 0;
        std::function<void()> callback;
    };
    // Shared by the completions of all objects, which may run after this method has returned. With
    // three objects, the completion that raises done from 2 to 3 runs the callback.
    auto progress = std::make_shared<Progress>(Progress{0, objects.size(), std::move(onInitCallback)});
    const auto sectorId = fd::Id<IBusinessSector>(static_cast<int>(m_businessSector));
    for (const auto& mapObject : objects) {
        PrepareOnMap(*mapObject, false);
        mapObject->SectorId(sectorId);
        CacheMapObject(mapObject);
        // Read before the object is placed and captured by value, so completionA sets the position
        // the object had at restoration even if something moved it meanwhile.
        const engine::Vector2Int cell = CellOf(mapObject->MapPosition());
        jCityGrid->SetMapObject(cell, mapObject);
        const std::weak_ptr<IMapObject> weakObject = mapObject;
        auto* moveSignal = fSignalMoveMapObjectView;
        auto completionB = [weakObject, progress] {
            if (const auto object = weakObject.lock()) {
                object->OnPostInitObject();
            }
            if (++progress->done == progress->total && progress->callback) {
                progress->callback();
            }
        };
        auto completionA = [weakObject, cell, moveSignal, completionB] {
            const auto object = weakObject.lock();
            if (object == nullptr) {
                return;
            }
            object->MapPosition(Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y)));
            if (moveSignal != nullptr) {
                // The signal takes over completionB, so the object is counted when a listener
                // calls it. Without the signal it is called directly.
                moveSignal->Dispatch(cell, object, completionB);
            } else {
                completionB();
            }
        };
        if (fMapObjectAddedSignal != nullptr) {
            fMapObjectAddedSignal->Dispatch(cell, mapObject, completionA);
        } else {
            completionA();
        }
    }
}

// Ends the map's objects but leaves the grid as it is; ClearMapView empties that.
void MCityMap::ClearMap() {
    ResolveServices();
    ClearCache();
    // The list is moved out first, so code that runs while an object is removed sees a map already
    // empty and cannot disturb this loop. The clear that follows is needed because a moved-from
    // vector has no guaranteed content.
    const MapObjects objects = std::move(m_mapObjects);
    m_mapObjects.clear();
    for (const auto& mapObject : objects) {
        mapObject->RemoveMapObject();
    }
}

// Takes the map off the screen but keeps its object list, so InitMap can place the same objects
// again.
void MCityMap::ClearMapView() {
    ResolveServices();
    // Sent while the grid is still filled, so listeners can read it one last time.
    if (fSignalOnFullClearMap != nullptr) {
        fSignalOnFullClearMap->Dispatch(Self());
    }
    jCityGrid->ClearGrid();
    m_isStartInit = false;
    m_connections.DisconnectAll();
}

// Putting objects on the map and taking them off.

void MCityMap::AddMapObjectToGrid(engine::Vector2Int currentPosition,
                                  const std::shared_ptr<IMapObject>& mapObject) {
    // Writes the grid alone. The object list and the lookups stay as they are, so an object new to
    // the map needs AddObject instead.
    ResolveServices();
    if (mapObject != nullptr) {
        jCityGrid->SetMapObject(currentPosition, mapObject);
    }
}

// Enters an object in the grid, the list and the lookups together. The grid comes first because it
// also gives the object its map position. Duplicates are not tested, so adding an object twice
// lists it twice.
void MCityMap::AddObject(const std::shared_ptr<IMapObject>& mapObject, engine::Vector2Int cell) {
    ResolveServices();
    if (mapObject == nullptr) {
        return;
    }
    jCityGrid->SetMapObject(cell, mapObject);
    m_mapObjects.push_back(mapObject);
    CacheMapObject(mapObject);
}

// Puts a newly bought or stored building on the map. The payment comes first; the object is then
// added, prepared and initialised, so the construction request and the started signal deal with an
// object that is complete and can be looked up.
void MCityMap::MountObject(const std::shared_ptr<IMapObject>& mapObject, engine::Vector2Int cell) {
    ResolveServices();
    if (mapObject == nullptr) {
        return;
    }
    if (fBuildingShopService != nullptr) {
        fBuildingShopService->PayAndRemoveFromStorage(*mapObject);
    }
    AddObject(mapObject, cell);
    PrepareOnMap(*mapObject, true);
    mapObject->Init();
    if (fBuildingService != nullptr) {
        fBuildingService->ConstructMapObject(mapObject, nullptr);
    }
    if (fBuildingConstructionStartedSignal != nullptr) {
        fBuildingConstructionStartedSignal->Dispatch(mapObject);
    }
}

void MCityMap::RestoreObject(const std::shared_ptr<IMapObject>& mapObject, engine::Vector2Int cell,
                             std::function<void()> callback) {
    // Leaves the object list untouched, so an object missing from it is not added. Unlike
    // MountObject it neither pays, initialises the object nor sends a request.
    ResolveServices();
    if (mapObject == nullptr) {
        return;
    }
    jCityGrid->SetMapObject(cell, mapObject);
    CacheMapObject(mapObject);
    PrepareOnMap(*mapObject, true);
    if (callback) {
        callback();
    }
}

// Lays a batch of road or decoration pieces on the cells they already carry and sends them in one
// request. The sector and type of the request are read from the first piece, so a batch has to be
// uniform.
void MCityMap::MountRoads(const MapObjects& roads, const std::vector<int>& oldMapIds) {
    ResolveServices();
    if (roads.empty()) {
        return;
    }
    for (const auto& road : roads) {
        if (road != nullptr) {
            AddObject(road, CellOf(road->MapPosition()));
        }
    }
    Play(static_cast<int>(SfxSoundTypes::BuildRoad));
    const auto& first = roads.front();
    if (fBuildingService != nullptr && first != nullptr) {
        // The answer gives the pieces their ids, in the order of the cells sent, and tells which
        // buildings the new roads joined to (or cut from) the main road.
        std::vector<std::weak_ptr<IMapObject>> pieces(roads.begin(), roads.end());
        const std::weak_ptr<MCityMap> weakMap = weak_from_this();
        fBuildingService->ConstructRoad(
            first->SectorId().Value(), first->ObjectTypeID().Value(), roads, oldMapIds,
            [weakMap, pieces = std::move(pieces)](const CreateRoadResponse& answer) {
                if (const auto map = weakMap.lock()) {
                    map->ApplyMountedRoads(pieces, answer);
                }
            });
    }
    if (fSignalOnMountObjects != nullptr) {
        fSignalOnMountObjects->Dispatch(roads);
    }
}

// Pairs the answered ids with the pieces by position. If three pieces were laid and two ids came
// back, nothing tells which piece lacks one, so none is taken. The road connections of the answer
// are applied in each of these cases.
void MCityMap::ApplyMountedRoads(const std::vector<std::weak_ptr<IMapObject>>& pieces,
                                 const CreateRoadResponse& answer) {
    const auto first = pieces.empty() ? nullptr : pieces.front().lock();
    const bool adornments =
        first != nullptr && engine::CachedDynamicCast<const IAdornment>(first.get()) != nullptr;
    if (adornments && answer.Roads.empty()) {
        // The adornment answer carries free counts only: no ids to take.
    } else if (answer.Roads.size() != pieces.size()) {
        FD_LOG_WARNING(LoggingChannel::Map, "The server answered " + std::to_string(answer.Roads.size()) +
                                                " road ids for " + std::to_string(pieces.size()) +
                                                " laid pieces: no id is taken");
    } else {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const auto piece = pieces[i].lock();
            const int answered = answer.Roads[i].Value();
            // A piece removed meanwhile, or one that already carries the answered id, needs no
            // commit and no signal.
            if (piece == nullptr || piece->MapID().Value() == answered) {
                continue;
            }
            // Read before the commit, which replaces the id; the signal needs both the old and the
            // new one.
            const int previous = piece->MapID().Value();
            piece->CommitBuilding(answer.Roads[i]);
            if (fSignalChangeBuildingMapId != nullptr) {
                fSignalChangeBuildingMapId->Dispatch(previous, answered);
            }
        }
    }
    // Comes after the ids are taken, because the buildings are looked up by id.
    ApplyMainRoadConnections(answer.Buildings.ExitToMainRoadBuildings,
                             answer.Buildings.NotExitToMainRoadBuildings);
}

// Ids that are not on the map are skipped. The unconnected list is applied second, so an id found
// in both lists ends up unconnected.
void MCityMap::ApplyMainRoadConnections(const std::vector<Id_IMapObject>& connected,
                                        const std::vector<Id_IMapObject>& unconnected) {
    for (const auto& id : connected) {
        if (const auto object = GetMapObjectById(id)) {
            object->IsConnectedToGeneralRoad(true);
        }
    }
    for (const auto& id : unconnected) {
        if (const auto object = GetMapObjectById(id)) {
            object->IsConnectedToGeneralRoad(false);
        }
    }
}

void MCityMap::UpgradeMapObjectView(Id_IMapObject mapId, bool /*firstUpgrade*/) {
    ResolveServices();
    // The sound comes before the lookup, so it is also played for an id the map does not hold.
    Play(static_cast<int>(SfxSoundTypes::BuildingUpgrade));
    const auto mapObject = GetMapObjectById(mapId);
    if (mapObject == nullptr) {
        return;
    }
    mapObject->SectorId(fd::Id<IBusinessSector>(static_cast<int>(m_businessSector)));
    if (fSignalOnMapObjectUpgradedOnMap != nullptr) {
        fSignalOnMapObjectUpgradedOnMap->Dispatch(mapObject);
    }
}

// Takes the object out of the lookups, the list and the grid, and only then lets it clean up
// itself, so its own removal code finds a map that has already let go of it. The caller must hold
// its own pointer to the object, because the entries of the map are erased on the way.
void MCityMap::RemoveMapObject(const std::shared_ptr<IMapObject>& mapObject) {
    ResolveServices();
    if (mapObject == nullptr) {
        return;
    }
    const Vector2F position = mapObject->MapPosition();
    FD_LOG(LoggingChannel::Buildings, "RemoveMapObject " + std::to_string(mapObject->MapID().Value()) + " " +
                                          std::to_string(position.X) + ", " + std::to_string(position.Y));
    RemoveFromCache(mapObject);
    const int mapId = mapObject->MapID().Value();
    // The list is searched by map id, while the grid below frees only cells that hold this very
    // object.
    const auto entry = std::find_if(m_mapObjects.begin(), m_mapObjects.end(), [mapId](const auto& item) {
        return item != nullptr && item->MapID().Value() == mapId;
    });
    if (entry != m_mapObjects.end()) {
        m_mapObjects.erase(entry);
    }
    jCityGrid->RemoveMapObject(CellOf(position), mapObject);
    mapObject->RemoveMapObject();
}

void MCityMap::RemoveMapObjectById(Id_IMapObject mapId) {
    ResolveServices();
    // An unknown id gives null, which RemoveMapObject ignores.
    RemoveMapObject(GetMapObjectById(mapId));
}

void MCityMap::RemoveMapObjectOnCell(Vector2F position) {
    ResolveServices();
    // A hit on any cell of a building takes the whole building off, not just that cell.
    RemoveMapObject(GetMapObject(position));
}

// Detaches the object without calling its own RemoveMapObject. It stays usable and can go back
// onto the map through AddObject.
void MCityMap::RemoveMapObjectFromGrid(engine::Vector2Int currentPosition,
                                       const std::shared_ptr<IMapObject>& mapObject) {
    ResolveServices();
    if (mapObject == nullptr) {
        return;
    }
    jCityGrid->RemoveMapObject(currentPosition, mapObject);
    const auto entry = std::find(m_mapObjects.begin(), m_mapObjects.end(), mapObject);
    if (entry != m_mapObjects.end()) {
        m_mapObjects.erase(entry);
    }
    RemoveFromCache(mapObject);
}

// Moving.

void MCityMap::Play(int sound) {
    if (fSoundManager != nullptr) {
        fSoundManager->Play(static_cast<SfxSoundTypes>(sound), SoundChannel::SoundFX);
    }
}

// Moves the object locally first and then informs whoever has to know. In edit mode the layout
// service takes the move. With ignoreServer the move ends here. Otherwise the server is asked, and
// a running tutorial step sends its own request first and holds the ordinary one back until a step
// finishes.
void MCityMap::MoveMapObject(engine::Vector2Int oldPosition, engine::Vector2Int newPosition,
                             const std::shared_ptr<IMapObject>& mapObject, bool ignoreServer) {
    ResolveServices();
    if (mapObject == nullptr) {
        return;
    }
    const std::weak_ptr<MCityMap> weakMap = weak_from_this();
    const std::weak_ptr<IMapObject> weakObject = mapObject;
    if (fEditModeService != nullptr && fEditModeService->IsEditModeEnable()) {
        // The layout takes the move: the object moves on its grid as a move without the server
        // does, and the edit mode sends the cell it now stands on.
        mapObject->MoveMapObject(oldPosition, newPosition);
        // Removal goes first here too, so cells shared by the old and the new place stay taken.
        // These two calls are used instead of the grid's MoveMapObject, which would also dispatch
        // the moved signal.
        jCityGrid->RemoveMapObject(oldPosition, mapObject);
        jCityGrid->SetMapObject(newPosition, mapObject);
        fEditModeService->MoveBuilding(mapObject, [weakMap, weakObject] {
            const auto object = weakObject.lock();
            if (object != nullptr) {
                // The edit mode's callback brings no move answer, so one is made up from the
                // object to run the same confirmation as a server answer.
                MoveMapObjectResponce answer;
                answer.MapObject = object;
                object->MoveMapObjectVerificated(answer);
            }
            if (const auto map = weakMap.lock()) {
                map->Play(static_cast<int>(SfxSoundTypes::MoveBuildings));
            }
        });
        return;
    }
    mapObject->MoveMapObject(oldPosition, newPosition);
    if (ignoreServer) {
        jCityGrid->RemoveMapObject(oldPosition, mapObject);
        jCityGrid->SetMapObject(newPosition, mapObject);
        // No answer will come for this move, so the object is marked verified at once. The grid
        // treats an unverified object as blocking and offers no merge with it.
        mapObject->IsVerificated(true);
        return;
    }
    jCityGrid->MoveMapObject(oldPosition, newPosition, mapObject);
    const bool tutorialActive =
        fGeneralTutorial != nullptr && fGeneralTutorial->GetCurrentStepAction() != nullptr;
    if (!tutorialActive) {
        SendMove(oldPosition, newPosition, mapObject, true);
        return;
    }
    if (fBuildingEndpoints != nullptr) {
        fBuildingEndpoints->MoveTutorialMapObject(
            [weakObject] {
                // The id is read when the request asks for it, not now, so an id committed in
                // between is used. If the object is gone the string is empty.
                const auto object = weakObject.lock();
                return object != nullptr ? object->GetMapIDString() : std::string();
            },
            mapObject->MapPosition(),
            [weakMap, weakObject](const MoveMapObjectResponce& answer) {
                if (const auto map = weakMap.lock()) {
                    map->Play(static_cast<int>(SfxSoundTypes::MoveBuildings));
                }
                if (const auto object = weakObject.lock()) {
                    object->MoveMapObjectVerificated(answer);
                }
            });
    }
    if (fCurrentTutorialStepFinishSignal != nullptr) {
        // The ordinary move follows at the next finished step, without a success completion.
        m_tutorialStepConnection = fCurrentTutorialStepFinishSignal->AddOnce(
            [weakMap, weakObject, oldPosition, newPosition](int /*step*/) {
                const auto map = weakMap.lock();
                const auto object = weakObject.lock();
                if (map != nullptr && object != nullptr) {
                    map->SendMove(oldPosition, newPosition, object, false);
                }
            });
    }
}

// Sends a move that has already been made locally. withSuccess leaves the success callback empty
// after a tutorial move, whose own answer already confirms the object. The refusal callback is
// passed in both cases.
void MCityMap::SendMove(engine::Vector2Int oldPosition, engine::Vector2Int newPosition,
                        const std::shared_ptr<IMapObject>& mapObject, bool withSuccess) {
    if (fBuildingEndpoints == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Map, "The move of " + mapObject->GetMapIDString() +
                                                " is not sent: there are no building endpoints");
        return;
    }
    const std::weak_ptr<MCityMap> weakMap = weak_from_this();
    const std::weak_ptr<IMapObject> weakObject = mapObject;
    IBuildingEndpoints::MoveCallback onSuccess;
    if (withSuccess) {
        onSuccess = [weakMap, weakObject](const MoveMapObjectResponce& answer) {
            if (const auto map = weakMap.lock()) {
                map->Play(static_cast<int>(SfxSoundTypes::MoveBuildings));
            }
            if (const auto object = weakObject.lock()) {
                object->MoveMapObjectVerificated(answer);
            }
        };
    }
    // The id goes out without its sign: an object under the temporary id -12 is sent as 12.
    fBuildingEndpoints->MoveMapObject(std::abs(mapObject->MapID().Value()), oldPosition, newPosition,
                                      mapObject->MapObjectType(), mapObject->Level(),
                                      fd::Id<IBusinessSector>(static_cast<int>(m_businessSector)),
                                      std::move(onSuccess), [weakMap, weakObject, oldPosition, newPosition] {
                                          if (const auto map = weakMap.lock()) {
                                              map->OnMoveRefused(oldPosition, newPosition, weakObject);
                                          }
                                      });
}

// Undoes a refused move by making it backwards. A move from (2, 3) to (5, 3) is repeated from (5,
// 3) to (2, 3), with ignoreServer set so that the way back is not sent as a new request.
void MCityMap::OnMoveRefused(engine::Vector2Int oldPosition, engine::Vector2Int newPosition,
                             const std::weak_ptr<IMapObject>& mapObject) {
    const auto object = mapObject.lock();
    if (object == nullptr) {
        return;
    }
    FD_LOG_WARNING(LoggingChannel::Map,
                   "The server refused the move of " + object->GetMapIDString() + ": it goes back");
    MoveMapObject(newPosition, oldPosition, object, true);
}

// Roads and decorations.

void MCityMap::DeleteRoad(const std::vector<Vector2F>& positions, int sectorId,
                          std::function<void()> complete) {
    // Sends the deletion and applies the road connections from the answer. The pieces themselves
    // are not taken off the map here, so callers have to do that separately.
    ResolveServices();
    Play(static_cast<int>(SfxSoundTypes::RemoveRoad));
    if (fEditModeService != nullptr && fEditModeService->IsEditModeEnable()) {
        // The layout knows its roads by id: the pieces on those cells (layout roads carry their
        // layout ids).
        std::vector<Id_IMapObject> ids;
        for (const Vector2F& position : positions) {
            // Cells without an object are skipped, so fewer ids than positions may be sent.
            if (const auto road = GetMapObject(position)) {
                ids.push_back(road->MapID());
            }
        }
        const std::weak_ptr<MCityMap> weakMap = weak_from_this();
        fEditModeService->RemoveRoad(
            ids, static_cast<BusinessSectorsTypes>(sectorId),
            [weakMap, complete = std::move(complete)](const EditModeDeleteRoadResponse& answer) {
                if (const auto map = weakMap.lock()) {
                    map->ApplyMainRoadConnections(answer.ExitToMainRoadBuildings,
                                                  answer.NotExitToMainRoadBuildings);
                }
                if (complete) {
                    complete();
                }
            });
        return;
    }
    if (fCityMapEndpoints == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Map, "The road deletion is not sent: there are no city map endpoints");
        return;
    }
    const std::weak_ptr<MCityMap> weakMap = weak_from_this();
    fCityMapEndpoints->DeleteRoad(
        positions, sectorId, [weakMap, complete = std::move(complete)](const DeleteRoadResponse& answer) {
            // Connections are applied first, so complete already sees the buildings' new state,
            // and the signal goes out last. If the map is gone, complete still runs and the other
            // two steps are left out.
            const auto map = weakMap.lock();
            if (map != nullptr) {
                map->ApplyMainRoadConnections(answer.ExitToMainRoadBuildings,
                                              answer.NotExitToMainRoadBuildings);
            }
            if (complete) {
                complete();
            }
            if (map != nullptr && map->fSignalOnDeleteRoads != nullptr) {
                map->fSignalOnDeleteRoads->Dispatch();
            }
        });
}

void MCityMap::DeleteAdornment(int sectorId, int type, const std::vector<Vector2F>& positions,
                               std::function<void()> callback) {
    // The callback runs when the answer arrives, even if the map is gone by then. Without
    // endpoints nothing is sent and it is not called.
    ResolveServices();
    if (fCityMapEndpoints == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Map,
                       "The decoration removal is not sent: there are no city map endpoints");
        return;
    }
    const std::weak_ptr<MCityMap> weakMap = weak_from_this();
    fCityMapEndpoints->RemoveAdornments(
        sectorId, type, positions,
        [weakMap, callback = std::move(callback)](const std::map<int, int>& counts) {
            // An empty answer holds no counts to set, so no update is signalled for it.
            if (const auto map = weakMap.lock(); map != nullptr && !counts.empty()) {
                map->CheckFreeBuildingsCount(counts);
            }
            if (callback) {
                callback();
            }
        });
}

void MCityMap::CheckFreeBuildingsCount(const std::map<int, int>& counts) {
    ResolveServices();
    if (fSignalUpdateAdornmentsFreeBuildingsCount != nullptr) {
        fSignalUpdateAdornmentsFreeBuildingsCount->Dispatch(counts, UpdateFreeAdornmentsCountOptions::Set);
    }
}

void MCityMap::ClearTilesBehindAgroField(Vector2F position, Vector2F dimension) {
    ResolveServices();
    if (fGameManager == nullptr || fGameManager->GetMapView(BusinessSectorsTypes::Farm) == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Map,
                       "The tiles behind the field at " + std::to_string(position.X) + ", " +
                           std::to_string(position.Y) + " (" + std::to_string(dimension.X) + " x " +
                           std::to_string(dimension.Y) + ") stay: the Farm has no map view");
        return;
    }
    // The Farm's map view, which finds the tiles in the rectangle, is not built yet.
    FD_LOG_WARNING(LoggingChannel::Map, "The Farm's map view cannot remove tiles yet");
}

// Camera points.

Vector2F MCityMap::GetFirstRoadPosition() {
    ResolveServices();
    // Takes the first road in list order, which need not be the one nearest to anything. Tiles
    // that are also roads are passed over. A map without roads falls back to the average position
    // of its buildings.
    for (const auto& mapObject : m_mapObjects) {
        if (mapObject != nullptr && IsRoad(*mapObject) && !IsTile(*mapObject)) {
            return mapObject->MapPosition();
        }
    }
    return GetAverageBuildingsPosition();
}

// Averages the map positions of the objects that are neither roads nor off the map; their sizes
// are not considered. Objects at (2, 4) and (6, 8) give (4, 6). With no object to count it returns
// a default position, which also avoids dividing by zero.
Vector2F MCityMap::GetAverageBuildingsPosition() {
    ResolveServices();
    double x = 0.0;
    double y = 0.0;
    int count = 0;
    for (const auto& mapObject : m_mapObjects) {
        if (mapObject == nullptr || IsRoad(*mapObject) || IsOffMap(*mapObject) ||
            CellOf(mapObject->MapPosition()) == kInvalid) {
            continue;
        }
        x += mapObject->MapPosition().X;
        y += mapObject->MapPosition().Y;
        ++count;
    }
    if (count == 0) {
        return {};
    }
    return Vector2F(static_cast<float>(x / count), static_cast<float>(y / count));
}

// Cell counts and free cells.

bool MCityMap::InGrid(engine::Vector2Int cell) const {
    return jCityGrid != nullptr && jCityGrid->Contains(cell.x, cell.y);
}

// Rebuilds the per-cell mask of locked cells when the locked map, its number of entries or the
// grid size has changed. A change that leaves all three the same is not noticed, so code that
// makes one has to set m_maskSource to null. Const queries call this, which works because the mask
// is a cache.
void MCityMap::RefreshLockedMask() const {
    const engine::Vector2Int size = jCityGrid != nullptr ? jCityGrid->Dimensions() : engine::Vector2Int{0, 0};
    const CitySubLockedMap* source = m_subLockedMap.get();
    const std::size_t entries = source != nullptr ? source->LockedSectors.size() : 0;
    if (source == m_maskSource && entries == m_maskEntries && size == m_maskSize) {
        return;
    }
    m_maskSource = source;
    m_maskEntries = entries;
    m_maskSize = size;
    const int width = std::max(size.x, 0);
    const int height = std::max(size.y, 0);
    m_lockedMask.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    m_lockedCells.clear();
    if (source == nullptr) {
        return;
    }
    source->ForEachLockedCell(width, height, [this, height](int x, int y) {
        // Stored column by column like the grid: with a height of 20, cell (3, 5) is entry 3 * 20
        // + 5 = 65.
        char& flag = m_lockedMask[static_cast<std::size_t>(x) * static_cast<std::size_t>(height) +
                                  static_cast<std::size_t>(y)];
        // Locked sectors may overlap. Testing the flag lists a shared cell once, so
        // GetOccupiedCellsCount does not count it twice.
        if (flag == 0) {
            flag = 1;
            m_lockedCells.push_back({x, y});
        }
    });
}

// The cell has to lie in the grid, which the callers test first. A y beyond the height would pass
// for a cell of the next column, and the bound on the index would not catch that.
bool MCityMap::IsLockedCell(engine::Vector2Int cell) const {
    RefreshLockedMask();
    const std::size_t index =
        static_cast<std::size_t>(cell.x) * static_cast<std::size_t>(std::max(m_maskSize.y, 0)) +
        static_cast<std::size_t>(cell.y);
    return index < m_lockedMask.size() && m_lockedMask[index] != 0;
}

// A cell outside the grid counts as taken, so callers can test a footprint that crosses the edge.
// Tiles and the excepted object do not take a cell. A platform takes each cell the grid holds for
// it, gaps included, which is stricter than IsEmptyCell.
bool MCityMap::IsTakenCell(engine::Vector2Int cell, const IMapObject* except) const {
    if (!InGrid(cell)) {
        return true;
    }
    if (IsLockedCell(cell)) {
        return true;
    }
    const CityGridCellRef gridCell = jCityGrid->Cell(cell.x, cell.y);
    return gridCell != nullptr && gridCell->Value != nullptr && gridCell->Value.get() != except &&
           !IsTile(*gridCell->Value);
}

int MCityMap::GetTotalCellsCount() const {
    return m_mapSize.Width * m_mapSize.Height;
}

// Adds to the grid's count those locked cells that hold no object, so a cell both locked and built
// on is counted once. With 40 occupied cells and 25 locked ones, 5 of which hold an object, the
// result is 40 + 20 = 60.
int MCityMap::GetOccupiedCellsCount() const {
    ResolveServices();
    if (jCityGrid == nullptr) {
        return 0;
    }
    RefreshLockedMask();
    int count = jCityGrid->OccupiedCellsCount();
    for (const engine::Vector2Int cell : m_lockedCells) {
        const CityGridCellRef gridCell = jCityGrid->Cell(cell.x, cell.y);
        if (gridCell == nullptr || gridCell->Value == nullptr) {
            ++count;
        }
    }
    return count;
}

bool MCityMap::HasEmptyCell() const {
    ResolveServices();
    return GetOccupiedCellsCount() < GetTotalCellsCount();
}

// Compares areas without looking at the grid, so it also works before one is created. On a 10 x 10
// map, objects covering 60 cells and locked sectors covering 40 add up to 100 and leave no room.
// Overlaps count twice, and tiles and objects without a cell are included.
bool MCityMap::HasEmptyCell2() const {
    long long area = 0;
    for (const auto& mapObject : m_mapObjects) {
        if (mapObject != nullptr) {
            const engine::Vector2Int size = WholeDimensions(*mapObject);
            area += static_cast<long long>(size.x) * size.y;
        }
    }
    for (const auto& entry : m_subLockedMap->LockedSectors) {
        if (entry != nullptr && entry->LockedSector != nullptr) {
            area += static_cast<long long>(entry->LockedSector->Width) * entry->LockedSector->Height;
        }
    }
    return area < GetTotalCellsCount();
}

// Goes through the grid column by column, so the result is ordered by x and then by y.
// CheckAndReplacePosition relies on this order when it takes the first entry.
std::vector<engine::Vector2Int> MCityMap::GetEmptyCells() const {
    ResolveServices();
    std::vector<engine::Vector2Int> cells;
    if (jCityGrid == nullptr) {
        return cells;
    }
    const int width = jCityGrid->Width();
    const int height = jCityGrid->Height();
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (!IsTakenCell({x, y}, nullptr)) {
                cells.push_back({x, y});
            }
        }
    }
    return cells;
}

// Tests only the strip of cells beyond the square of the shorter side. For a 2 x 3 building at p,
// an odd direction tests (p.x + 2, p.y) and (p.x + 2, p.y + 1), and an even one tests (p.x, p.y +
// 2) and (p.x + 1, p.y + 2). A square building has no such strip and passes at once.
bool MCityMap::HasEmptyCellsForBuilding(const IMapObject& mapObject, int direction) const {
    ResolveServices();
    const engine::Vector2Int size = WholeDimensions(mapObject);
    const int a = std::min(size.x, size.y);
    const int b = std::max(size.x, size.y);
    if (a == b) {
        return true;
    }
    const engine::Vector2Int p = CellOf(mapObject.MapPosition());
    for (int i = a; i < b; ++i) {
        for (int j = 0; j < a; ++j) {
            const engine::Vector2Int cell = direction % 2 != 0 ? engine::Vector2Int{p.x + i, p.y + j}
                                                               : engine::Vector2Int{p.x + j, p.y + i};
            // The building may already stand on some of these cells itself, so it is left out of
            // the test.
            if (IsTakenCell(cell, &mapObject)) {
                return false;
            }
        }
    }
    return true;
}

// Decides whether something may stand on the cell, so it is more lenient than IsTakenCell: tiles,
// parts of platforms and the gaps inside a platform's rectangle count as empty. Cells outside the
// grid and locked cells do not.
bool MCityMap::IsEmptyCell(engine::Vector2Int cell) const {
    ResolveServices();
    if (!InGrid(cell)) {
        return false;
    }
    if (IsLockedCell(cell)) {
        return false;
    }
    const CityGridCellRef gridCell = jCityGrid->Cell(cell.x, cell.y);
    if (gridCell == nullptr || gridCell->Value == nullptr) {
        return true;
    }
    const IMapObject& standing = *gridCell->Value;
    if (IsTile(standing)) {
        return true;
    }
    if (fPlatformsService != nullptr && fPlatformsService->IsPartOfPlatform(standing.MapID().Value())) {
        return true;
    }
    if (const auto* platform = engine::CachedDynamicCast<const IPlatformMapObject>(&standing)) {
        // A platform takes its map position and its points only.
        const engine::Vector2Int origin = CellOf(standing.MapPosition());
        if (cell == origin) {
            return false;
        }
        for (const engine::Vector2Int point : platform->Points()) {
            // The points are offsets from the platform's map position: with the platform at (10,
            // 10), the point (1, 0) takes cell (11, 10).
            if (engine::Vector2Int{origin.x + point.x, origin.y + point.y} == cell) {
                return false;
            }
        }
        return true;
    }
    return false;
}

// Returns another cell only if an object has its map position exactly on this one. A cell merely
// covered by a larger object's footprint comes back unchanged, as does one outside the grid. The
// replacement is the first empty cell, or (-1, -1) when the map is full.
engine::Vector2Int MCityMap::CheckAndReplacePosition(engine::Vector2Int cell) const {
    ResolveServices();
    if (!InGrid(cell)) {
        return cell;
    }
    const CityGridCellRef gridCell = jCityGrid->Cell(cell.x, cell.y);
    if (gridCell == nullptr || gridCell->Value == nullptr || IsTile(*gridCell->Value) ||
        CellOf(gridCell->Value->MapPosition()) != cell) {
        return cell;
    }
    const std::vector<engine::Vector2Int> empty = GetEmptyCells();
    return empty.empty() ? engine::Vector2Int{-1, -1} : empty.front();
}

// JSON.

void MCityMap::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    // A missing size, or one that is not an object, leaves the present size as it is. A size that
    // was read goes through SetMapSize and can be refused there.
    if (const auto size = json.find("map_size"); size != json.end() && size->is_object()) {
        fd::MapSize read;
        ReadMember(*size, "width", read.Width);
        ReadMember(*size, "height", read.Height);
        SetMapSize(read);
    }
    const auto buildings = json.find("map_buildings");
    // No list, or null, keeps the objects the map already has, whereas an empty list replaces them
    // with none.
    if (buildings == json.end() || buildings->is_null()) {
        return;
    }
    if (!buildings->is_array()) {
        context.Log(ConversionLog::Level::Error, LoggingChannel::Map,
                    std::string("\"map_buildings\" is not a list but a ") + buildings->type_name());
        return;
    }
    MapObjects read;
    read.reserve(std::max<std::size_t>(buildings->size(), 100));
    for (std::size_t i = 0; i < buildings->size(); ++i) {
        const nlohmann::json& entry = (*buildings)[i];
        if (entry.is_null()) {
            context.Log(ConversionLog::Level::Warning, LoggingChannel::Map,
                        "map_buildings[" + std::to_string(i) + "] is null and left out");
            continue;
        }
        // Each entry is converted on its own, so one that fails is logged with its index and the
        // others still load.
        try {
            std::shared_ptr<IMapObject> mapObject;
            ReadValue(entry, mapObject, context);
            if (mapObject != nullptr) {
                read.push_back(std::move(mapObject));
            }
        } catch (const std::exception& error) {
            context.Log(ConversionLog::Level::Error, LoggingChannel::Map,
                        "map_buildings[" + std::to_string(i) + "] is left out: " + std::string(error.what()));
        }
    }
    // The new list replaces the old one only after the whole array was read. The lookups and the
    // grid are not updated here; RunInitStep or RunRestoreStep builds them from this list.
    m_mapObjects = std::move(read);
}

}  // namespace fd
