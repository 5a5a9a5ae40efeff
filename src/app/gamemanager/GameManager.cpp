/*
 * Holds the sector maps of the loaded city, the registered map views and the current selection,
 * and answers searches for map objects and their views. The finished city map load hands its maps
 * to FinishSequence, which stores them and then signals the other parts of the game. Some searches
 * ask the current user city for a sector's map, while others walk the loaded list and then try the
 * global map. A view is found from its model by sector and map id. Restoring the city loads the
 * sectors again one at a time, each step started from the callbacks of the one before.
 */
#include "app/gamemanager/GameManager.h"

#include <algorithm>
#include <string>

#include "app/startup/LoadCityMapCommandData.h"
#include "app/startup/SignalOnFinishLoadCityMapSequence.h"
#include "city/map/LoadCityMapResponseModel.h"
#include "city/map/LockedAreaViews.h"
#include "contracts/app/gamemanager/SignalOnFinishRestoreCity.h"
#include "contracts/app/startup/FinishApplicationInitSignal.h"
#include "contracts/app/startup/SignalOnCityMapLoaded.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "core/clock/SignalOnApplicationPause.h"
#include "core/logging/Logging.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/map/CityMapView.h"
#include "views/map/GlobalCityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/LockedSectorView.h"
#include "views/mapobjects/kinds/MapCharacterView.h"
#include "views/mapobjects/kinds/MapCharacterViews.h"

namespace fd {

namespace {

// The camera casts at most this far.
constexpr float kGroundRayLength = 1000.0f;

// The sectors whose objects are looked up in a sector map. Global has its own map type and is
// handled by the callers before this test; Global2 is not accepted either, so a search that should
// cover it has to translate it first, as FindSectorListByTypeId does.
bool IsSectorMapSector(BusinessSectorsTypes sector) {
    return sector == BusinessSectorsTypes::Town || sector == BusinessSectorsTypes::HeavyIndustry ||
           sector == BusinessSectorsTypes::Farm;
}

// The building type id of an object's Id is its ObjectTypeID.
bool HasTypeId(const IMapObject& object, int typeId) {
    return object.ObjectTypeID().Value() == typeId;
}

}  // namespace

GameManager::~GameManager() = default;

void GameManager::Inject(ioc::Injector& in) {
    in(jCityMapEndpoints)(jSignalOnCityMapLoaded)(jSignalOnMapObjectChangedSelect)(jSignalOnUserBusinessSectorsUpdate)(jFinishApplicationInitSignal)(jSignalOnApplicationPause)(jSignalOnFinishRestoreCity)(jSignalOnFinishLoadCityMapSequence)(jBuildingAttentionsController)(jGameCameraModel)(jMapCharacterViews)(jLockedAreaViews)(jDarkModeStateChangedSignal);
}

// Must run after Inject, since it uses the injected signals and camera model directly.
void GameManager::PostConstruct() {
    // The bound camera state is the current camera until another one is set.
    m_currentGameCamera = jGameCameraModel;
    m_connections += jSignalOnMapObjectChangedSelect->AddListener(
        [this](MapObjectView* view, bool active) { OnChangedSelect(view, active); });
    m_connections += jFinishApplicationInitSignal->AddOnce([this] { m_isApplicationLoaded = true; });
    m_connections +=
        jSignalOnApplicationPause->AddListener([this](bool paused) { m_isApplicationPaused = paused; });
    // The city map load hands its maps over here (the connection goes with the manager).
    // A locked sector's map object view is made when first asked for; dark mode reaches the
    // sectors through those views, so it makes the ones nothing has asked for yet (they take the
    // mode as they are made).
    m_connections += jDarkModeStateChangedSignal->AddListener([this](bool on) {
        // Turning the mode off makes no views: one that does not exist yet takes the mode in force
        // when it is made.
        if (on) {
            MakeLockedAreaViews();
        }
    });
    m_connections += jSignalOnFinishLoadCityMapSequence->AddListener(
        [this](const std::shared_ptr<LoadCityMapCommandData>& data) {
            // With null data nothing is stored and neither of the two signals in FinishSequence
            // goes out.
            if (data != nullptr) {
                FinishSequence(data->LoadedCityMaps, data->AvailableBusinessSectors);
            }
        });
}

// Adds the maps of sectors not yet in the loaded list and keeps the first map of a sector that
// comes again. If Town is loaded and Town and Farm are handed over, only Farm is added. Both
// signals are dispatched even when nothing was added.
void GameManager::FinishSequence(const LoadedCityMaps& loadedCityMaps,
                                 const std::vector<BusinessSectorsTypes>& availableBusinessSectors) {
    for (const auto& entry : loadedCityMaps) {
        // A named copy: clang 14 cannot capture a structured binding.
        const BusinessSectorsTypes sector = entry.first;
        const auto& map = entry.second;
        const bool known = std::any_of(m_loadedCityMaps.begin(), m_loadedCityMaps.end(),
                                       [sector](const auto& loaded) { return loaded.first == sector; });
        if (known) {
            FD_LOG_ERROR(LoggingChannel::Debug, "[GameManager] Sector " +
                                                    std::to_string(static_cast<int>(sector)) +
                                                    " was handed over twice; its first map stays");
            continue;
        }
        m_loadedCityMaps.emplace_back(sector, map);
    }
    // Dispatched after the loop, so that a listener that searches the loaded maps from its handler
    // already finds the new ones.
    jSignalOnCityMapLoaded->Dispatch(m_currentProfileId, m_currentUserCity, nullptr);
    jSignalOnUserBusinessSectorsUpdate->Dispatch(availableBusinessSectors);
}

// The pointer is borrowed from the user city and is null while there is no current city, so
// callers test it before each use.
IGlobalCityMap* GameManager::GlobalCityMap() const {
    return m_currentUserCity != nullptr ? m_currentUserCity->GlobalCityMap().get() : nullptr;
}

// Reads the user city and not the loaded list, so the two sources can differ for a sector. The
// enum's number serves as the city's sector id.
ICityMap* GameManager::GetMap(BusinessSectorsTypes sector) const {
    if (m_currentUserCity == nullptr) {
        return nullptr;
    }
    return m_currentUserCity->GetBusinessSectorById(static_cast<int>(sector)).get();
}

// Turns the world point into cells of each registered view's grid and returns the first map that
// contains it; where maps overlap, the view registered first wins. World z becomes the grid's y
// and the world height is ignored. With an origin at x 10 and cells of 2, a point at x 15 is at
// 2.5 and lies inside a map 3 cells wide, while x 16 gives 3.0 and lies outside.
ICityMap* GameManager::GetMapAt(const engine::Vector3& worldPoint) const {
    for (const auto& [sector, view] : m_cityMapViewOrder) {
        ICityMap* map = GetMap(sector);
        // A scale of zero would divide by zero below and a negative one would mirror the grid, so
        // such a view is passed over.
        if (map == nullptr || view->GridCellScale <= 0.0f) {
            continue;
        }
        const engine::Vector3 origin = view->GetTransform().Position();
        const float x = (worldPoint.x - origin.x) / view->GridCellScale;
        const float y = (worldPoint.z - origin.z) / view->GridCellScale;
        const MapSize size = map->GetMapSize();
        if (x >= 0.0f && y >= 0.0f && x < static_cast<float>(size.Width) &&
            y < static_cast<float>(size.Height)) {
            return map;
        }
    }
    return nullptr;
}

// Casts a ray through a point given as fractions of the screen: 0.5 and 0.5 on a screen of 1920 by
// 1080 become pixel 960, 540. Without a camera, a ground layer or a hit, the result is a default
// one, which callers recognise by its null collider.
input::RaycastHit GameManager::RaycastGround(const engine::Vector3& viewportPoint) const {
    input::RaycastHit hit;
    const input::Camera* camera = input::Camera::Main();
    if (camera == nullptr) {
        return hit;
    }
    const engine::Vector3 screenPoint{viewportPoint.x * static_cast<float>(camera->pixelWidth),
                                      viewportPoint.y * static_cast<float>(camera->pixelHeight), 0.0f};
    const int groundLayer = input::LayerMask::NameToLayer("Ground");
    // A negative index means there is no such layer, and shifting by it below would be undefined
    // behaviour. A valid index becomes a mask with one bit, for example 8 becomes 256.
    if (groundLayer < 0) {
        return hit;
    }
    // The cast writes into a separate object, so whatever a miss leaves in it never reaches the
    // caller.
    input::RaycastHit found;
    if (input::Physics::Raycast(camera->ScreenPointToRay(screenPoint), found, kGroundRayLength,
                                1 << groundLayer)) {
        hit = found;
    }
    return hit;
}

ICityMap* GameManager::GetCurrentMapByCameraPosition() const {
    const input::RaycastHit hit = RaycastGround(m_viewportPosition);
    // No ground under the centre of the screen: no map, rather than the one at the world origin.
    if (hit.collider == nullptr) {
        return nullptr;
    }
    return GetMapAt(hit.point);
}

// Null for a sector whose view was never registered, which the callers that use the view have to
// expect.
CityMapView* GameManager::GetMapView(BusinessSectorsTypes sector) const {
    const auto found = m_cityMapViews.find(sector);
    return found != m_cityMapViews.end() ? found->second : nullptr;
}

ICityMapView* GameManager::GetCityMapView(BusinessSectorsTypes sector) const {
    return GetMapView(sector);
}

MapObjectView* GameManager::GetMapCharacterView(int characterId) const {
    return jMapCharacterViews->Find(characterId);
}

MapObjectView* GameManager::GetLockedSectorView(BusinessSectorsTypes sector, int id) const {
    return jLockedAreaViews->Find(GetMapView(sector), sector, id);
}

// Walks the locked sectors of every registered map view and asks for the map object view of each.
// It can be const because the views made are kept by jLockedAreaViews and no member of the manager
// changes.
void GameManager::MakeLockedAreaViews() const {
    for (const auto& [sector, mapView] : m_cityMapViews) {
        if (mapView == nullptr) {
            continue;
        }
        for (const LockedSectorView* view : mapView->LockedSubMapView().SectorViews()) {
            // A sector view without a model or a locked sector record has no id to ask for and is
            // skipped.
            const std::shared_ptr<ILockedSector> record =
                view->Model() != nullptr ? view->Model()->GetLockedSector() : nullptr;
            if (record != nullptr) {
                // Called for its effect of making a missing view; the returned pointer is not
                // needed.
                jLockedAreaViews->Find(mapView, sector, record->SectorId().Value());
            }
        }
    }
}

MapObjectView* GameManager::GetMapObjectView(const std::shared_ptr<IMapObject>& mapObject) const {
    return FindMapObjectView(mapObject, true);
}

MapObjectView* GameManager::GetShownMapObjectView(const std::shared_ptr<IMapObject>& mapObject) const {
    return FindMapObjectView(mapObject, false);
}

// Finds the view by the object's sector and map id, not by comparing model pointers, so another
// model instance with the same id leads to the same view. The make flag chooses between the two
// lookups of a sector's map view. It has no effect for Global, where only views already in the
// list are searched.
MapObjectView* GameManager::FindMapObjectView(const std::shared_ptr<IMapObject>& mapObject, bool make) const {
    if (mapObject == nullptr) {
        return nullptr;
    }
    const auto sector = static_cast<BusinessSectorsTypes>(mapObject->SectorId().Value());
    const Id_IMapObject mapId = mapObject->MapID();
    if (sector == BusinessSectorsTypes::Global) {
        if (m_globalCityMapView == nullptr) {
            return nullptr;
        }
        for (const auto& view : m_globalCityMapView->Objects()) {
            MapObjectView* shown = view.Get();
            // An entry may have no view, and a view may have no model; both are stepped over so
            // that the search goes on.
            if (shown != nullptr) {
                const auto model = shown->MapObjectModel();
                if (model != nullptr && model->MapID() == mapId) {
                    return shown;
                }
            }
        }
        return nullptr;
    }
    if (!IsSectorMapSector(sector)) {
        return nullptr;
    }
    const CityMapView* view = GetMapView(sector);
    if (view == nullptr) {
        return nullptr;
    }
    return make ? view->GetMapObjectById(mapId) : view->GetShownMapObjectById(mapId);
}

// Unlike GetMap, this gives null for a sector outside the three of IsSectorMapSector, even if the
// city has a map under that id.
ICityMap* GameManager::SectorMap(BusinessSectorsTypes sector) const {
    return IsSectorMapSector(sector) ? GetMap(sector) : nullptr;
}

std::shared_ptr<IMapObject> GameManager::FindMapObjectOnMapByType(BusinessSectorsTypes sector,
                                                                  MapObjectintTypes kind) const {
    // Global has to be handled first, because SectorMap returns null for it.
    if (sector == BusinessSectorsTypes::Global) {
        const IGlobalCityMap* global = GlobalCityMap();
        return global != nullptr ? global->FindMapObject(kind) : nullptr;
    }
    const ICityMap* map = SectorMap(sector);
    return map != nullptr ? map->FindMapObject(kind) : nullptr;
}

// Narrows the list of the kind to its first object with the type id. The result shares ownership
// with the list, so it stays valid if the map drops the object later.
std::shared_ptr<IMapObject> GameManager::FindMapObjectOnMapByType(BusinessSectorsTypes sector,
                                                                  MapObjectintTypes kind, int typeId) const {
    const MapObjects* list = FindSectorListByKind(sector, kind);
    if (list == nullptr) {
        return nullptr;
    }
    const auto found = std::find_if(list->begin(), list->end(), [typeId](const auto& object) {
        return object != nullptr && HasTypeId(*object, typeId);
    });
    return found != list->end() ? *found : nullptr;
}

// A search that finds nothing passes null on, and GetMapObjectView answers null with null, so no
// check is needed between the two.
MapObjectView* GameManager::FindMapObjectViewOnMapByType(BusinessSectorsTypes sector,
                                                         MapObjectintTypes kind) const {
    return GetMapObjectView(FindMapObjectOnMapByType(sector, kind));
}

MapObjectView* GameManager::FindMapObjectViewOnMapByType(BusinessSectorsTypes sector, MapObjectintTypes kind,
                                                         int typeId) const {
    return GetMapObjectView(FindMapObjectOnMapByType(sector, kind, typeId));
}

// The tests are in order of preference: the whole list is tried with the first one before the
// second is looked at, so an exact match late in the list beats a loose match at its start. Take
// two objects of type 5 with instances 1 and 2: asking for instance 2 gives the second, and asking
// for instance 3 falls back to the first.
MapObjectView* GameManager::FirstViewOf(
    BusinessSectorsTypes sector, MapObjectintTypes kind,
    const std::vector<std::function<bool(const IMapObject&)>>& tests) const {
    const MapObjects* list = FindSectorListByKind(sector, kind);
    if (list == nullptr) {
        return nullptr;
    }
    for (const auto& test : tests) {
        for (const auto& object : *list) {
            if (object != nullptr && test(*object)) {
                // The first accepted object ends the search, so the result is null if that object
                // has no view, even when a later one would match too.
                return GetMapObjectView(object);
            }
        }
    }
    return nullptr;
}

// Prefers the exact instance and falls back to the first object of the type. An index of 0 is
// compared like any other number here, whereas in the overload with a level it matches every
// instance.
MapObjectView* GameManager::FindMapObjectViewOnMapByInstance(BusinessSectorsTypes sector,
                                                             MapObjectintTypes kind, int typeId,
                                                             int instanceIndex) const {
    return FirstViewOf(sector, kind,
                       {[=](const IMapObject& object) {
                            return HasTypeId(object, typeId) && object.InstanceIndex() == instanceIndex;
                        },
                        [=](const IMapObject& object) { return HasTypeId(object, typeId); }});
}

// The first test needs the level and, unless the index is 0, the instance as well. The fallback
// drops both: asking for type 5 at level 3 when only level 1 stands on the map gives the level 1
// object.
MapObjectView* GameManager::FindMapObjectViewOnMapByInstance(BusinessSectorsTypes sector,
                                                             MapObjectintTypes kind, int typeId,
                                                             int instanceIndex, int level) const {
    return FirstViewOf(sector, kind,
                       {[=](const IMapObject& object) {
                            return HasTypeId(object, typeId) && object.Level() == level &&
                                   (instanceIndex == 0 || object.InstanceIndex() == instanceIndex);
                        },
                        [=](const IMapObject& object) { return HasTypeId(object, typeId); }});
}

// Blocked objects are refused by the fallback too, so the result is null when every object of the
// type is blocked.
MapObjectView* GameManager::FindMapObjectViewOnMapByInstanceIgnoreBlocked(BusinessSectorsTypes sector,
                                                                          MapObjectintTypes kind, int typeId,
                                                                          int instanceIndex,
                                                                          int level) const {
    return FirstViewOf(
        sector, kind,
        {[=](const IMapObject& object) {
             return !object.IsBlocked() && HasTypeId(object, typeId) && object.Level() == level &&
                    (instanceIndex == 0 || object.InstanceIndex() == instanceIndex);
         },
         [=](const IMapObject& object) { return !object.IsBlocked() && HasTypeId(object, typeId); }});
}

// Null means that there is no map or that the map gave no list. The list is not the caller's to
// free or to keep, since it belongs to the map's side.
const IGameManager::MapObjects* GameManager::FindSectorListByKind(BusinessSectorsTypes sector,
                                                                  MapObjectintTypes kind) const {
    if (sector == BusinessSectorsTypes::Global) {
        const IGlobalCityMap* global = GlobalCityMap();
        return global != nullptr ? global->FindAllMapObjects(kind) : nullptr;
    }
    const ICityMap* map = SectorMap(sector);
    return map != nullptr ? map->FindAllMapObjects(kind) : nullptr;
}

// Global2 is searched as Town. If the sector has no map or its map returns no list, the global map
// is asked instead, so a search in Farm can return objects of the global map. A list that exists
// but is empty is returned as it is, without that second attempt.
const IGameManager::MapObjects* GameManager::FindSectorListByTypeId(BusinessSectorsTypes sector,
                                                                    int typeId) const {
    if (sector == BusinessSectorsTypes::Global2) {
        sector = BusinessSectorsTypes::Town;
    }
    const IGlobalCityMap* global = GlobalCityMap();
    if (sector != BusinessSectorsTypes::Global) {
        if (const ICityMap* map = SectorMap(sector)) {
            if (const MapObjects* list = map->FindAllMapObjects(Id_IMapObjectType(typeId))) {
                return list;
            }
        }
    }
    return global != nullptr ? global->FindAllMapObjects(Id_IMapObjectType(typeId)) : nullptr;
}

// No value means that no sectors were asked for; an empty list means that they were searched and
// nothing matched. Level 0 accepts every level. A sector named twice adds its objects twice, and
// here Global2 is not read as Town and adds nothing. There is no fallback to the global map
// either.
std::optional<IGameManager::MapObjects> GameManager::FindAllOnSectorsByTypeId(
    const std::vector<BusinessSectorsTypes>& sectors, int typeId, int level) const {
    if (sectors.empty()) {
        return std::nullopt;
    }
    MapObjects found;
    for (BusinessSectorsTypes sector : sectors) {
        const MapObjects* list = nullptr;
        if (sector == BusinessSectorsTypes::Global) {
            const IGlobalCityMap* global = GlobalCityMap();
            list = global != nullptr ? global->FindAllMapObjects(Id_IMapObjectType(typeId)) : nullptr;
        } else if (const ICityMap* map = SectorMap(sector)) {
            list = map->FindAllMapObjects(Id_IMapObjectType(typeId));
        }
        // A sector without a map or a list adds nothing and does not stop the others.
        if (list == nullptr) {
            continue;
        }
        for (const auto& object : *list) {
            if (object != nullptr && (level == 0 || object->Level() == level)) {
                found.push_back(object);
            }
        }
    }
    return found;
}

// Puts the global map's objects first and then those of the city's sector maps, which are scanned
// object by object. The sector maps come from the user city here, so without a current city the
// result is empty.
std::vector<std::shared_ptr<IMapObject>> GameManager::FindAllMapObjectsOnMapByType(
    MapObjectintTypes kind) const {
    MapObjects found;
    if (const IGlobalCityMap* global = GlobalCityMap()) {
        if (const MapObjects* list = global->FindAllMapObjects(kind)) {
            found = *list;
        }
    }
    if (m_currentUserCity != nullptr) {
        for (const auto& map : m_currentUserCity->CityMaps()) {
            for (const auto& object : map->GetMapObjects()) {
                if (object != nullptr && object->MapObjectType() == kind) {
                    found.push_back(object);
                }
            }
        }
    }
    return found;
}

// Asks each loaded map, in the order of the handover, and then the global map for its object of
// the kind. The predicate sees one object per map, the one that FindMapObject returns; if it
// refuses, the search moves to the next map and not to another object of the same one.
std::shared_ptr<IMapObject> GameManager::FindMapObjectByType(
    MapObjectintTypes kind, const std::function<bool(const IMapObject&)>& accepts) const {
    for (const auto& [sector, map] : m_loadedCityMaps) {
        auto object = map->FindMapObject(kind);
        if (object != nullptr && accepts(*object)) {
            return object;
        }
    }
    if (const IGlobalCityMap* global = GlobalCityMap()) {
        auto object = global->FindMapObject(kind);
        if (object != nullptr && accepts(*object)) {
            return object;
        }
    }
    return nullptr;
}

// The same walk as FindMapObjectByType with a type id as the key, again with one candidate per
// map.
std::shared_ptr<IMapObject> GameManager::FindMapObjectByTypeId(
    int typeId, const std::function<bool(const IMapObject&)>& accepts) const {
    for (const auto& [sector, map] : m_loadedCityMaps) {
        auto object = map->FindMapObject(Id_IMapObjectType(typeId));
        if (object != nullptr && accepts(*object)) {
            return object;
        }
    }
    if (const IGlobalCityMap* global = GlobalCityMap()) {
        auto object = global->FindMapObject(Id_IMapObjectType(typeId));
        if (object != nullptr && accepts(*object)) {
            return object;
        }
    }
    return nullptr;
}

// Takes the first object with the id, looking in the loaded maps before the global one, and only
// then checks what it is. A refused object ends the search with null and an error in the log. The
// type name is used for that message alone.
std::shared_ptr<IMapObject> GameManager::GetMapObjectByMapId(
    Id_IMapObject mapId, const std::function<bool(const IMapObject&)>& accepts,
    std::string_view typeName) const {
    std::shared_ptr<IMapObject> found;
    for (const auto& [sector, map] : m_loadedCityMaps) {
        found = map->GetMapObjectById(mapId);
        if (found != nullptr) {
            break;
        }
    }
    if (found == nullptr) {
        if (const IGlobalCityMap* global = GlobalCityMap()) {
            found = global->FindMapObject(mapId);
        }
    }
    if (found != nullptr && !accepts(*found)) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[GameManager] Map object " + std::to_string(mapId.Value()) +
                                                " is not a " + std::string(typeName) + "; none is returned");
        return nullptr;
    }
    return found;
}

// Renames the object on every loaded map that has the old id, not only on the first one found. The
// lookup beforehand keeps maps without it out of the change, and the global map is not touched.
void GameManager::ChangeMapObjectMapId(int oldId, int newId) {
    for (const auto& [sector, map] : m_loadedCityMaps) {
        if (map->GetMapObjectById(Id_IMapObject(oldId)) != nullptr) {
            map->ChangeBuildingId(oldId, newId);
        }
    }
}

// The number is matched against the objects' type id, not their map id. Only the sector maps of
// the user city are searched, so objects of the global map are missing from the result and from
// the count below.
IGameManager::MapObjects GameManager::GetMapObjectsById(int typeId) const {
    MapObjects found;
    if (m_currentUserCity == nullptr) {
        return found;
    }
    for (const auto& map : m_currentUserCity->CityMaps()) {
        for (const auto& object : map->GetMapObjects()) {
            if (object != nullptr && object->ObjectTypeID().Value() == typeId) {
                found.push_back(object);
            }
        }
    }
    return found;
}

// Collects the whole list to take its size, so each call scans every object of the city's sector
// maps.
int GameManager::GetMapObjectsCountInCity(int typeId) const {
    return static_cast<int>(GetMapObjectsById(typeId).size());
}

// The first view of a sector stays and a later one is ignored. The order list grows only when the
// map took the entry, so both hold the same sectors; GetMapAt depends on that order. Only the
// address is kept, so the view has to live as long as the manager may use it.
void GameManager::RegisterMapView(BusinessSectorsTypes sector, CityMapView& view) {
    if (m_cityMapViews.emplace(sector, &view).second) {
        m_cityMapViewOrder.emplace_back(sector, &view);
    }
}

// Clears what is shown but keeps the maps and the loaded list, from which RestoreCityMapFromServer
// reads its sectors right afterwards.
void GameManager::ClearMapsView() {
    for (const auto& [sector, map] : m_loadedCityMaps) {
        map->ClearMapView();
    }
    jBuildingAttentionsController->RemoveAllStatesAttentionView();
}

// Empties the maps as well as their views. Once the loaded list is empty, FinishSequence accepts
// every sector again instead of reporting it as handed over twice. The current user city and the
// registered sector views stay in place.
void GameManager::ClearAll() {
    for (const auto& [sector, map] : m_loadedCityMaps) {
        map->ClearMapView();
        map->ClearMap();
    }
    m_loadedCityMaps.clear();
    if (m_globalCityMapView != nullptr) {
        m_globalCityMapView->Objects().clear();
    }
    if (IGlobalCityMap* global = GlobalCityMap()) {
        global->Clear();
    }
}

// The city map views hold no road or tile grid yet, so the road refreshes have nothing to deselect
// or update in them; they run on every registered view once the views carry their grids.
void GameManager::DeselectRoads() {}

void GameManager::UpdateRoads() {
    for (const auto& entry : m_cityMapViewOrder) {
        UpdateRoadsOf(entry.first);
    }
}

void GameManager::RefreshAdornments() {
    DeselectRoads();
    UpdateRoads();
}

void GameManager::UpdateRoadsOf(BusinessSectorsTypes /*sector*/) {}

void GameManager::RestoreCityMapFromServer() {
    ClearMapsView();
    // A shared copy of the sector list, because the answers may come after this method has
    // returned. Changes to the loaded list in the meantime do not alter which sectors are
    // restored.
    auto sectors = std::make_shared<std::vector<BusinessSectorsTypes>>();
    for (const auto& [sector, map] : m_loadedCityMaps) {
        sectors->push_back(sector);
    }
    if (sectors->empty()) {
        // Only the layout editing restores, after the city has loaded; with no map there is
        // nothing to wait for.
        FD_LOG_WARNING(LoggingChannel::Debug, "[GameManager] No sector map is loaded: nothing to restore");
        jSignalOnFinishRestoreCity->Dispatch();
        return;
    }
    RestoreSector(sectors, 0);
}

// Handles the sector at the index and goes on with index + 1 from the callbacks, so one sector is
// restored before the next is requested. With Town and Farm, index 0 loads Town, 1 loads Farm, and
// 2 is past the end and dispatches the finish signal once.
void GameManager::RestoreSector(std::shared_ptr<std::vector<BusinessSectorsTypes>> sectors,
                                std::size_t index) {
    if (index >= sectors->size()) {
        // The city gifts are loaded again here once the gift service exists.
        jSignalOnFinishRestoreCity->Dispatch();
        return;
    }
    LoadCityMapResponseModel model;
    // The profile id the city map load set is the player's own.
    model.UserId = m_currentProfileId;
    model.BusinessSectorId = (*sectors)[index];
    model.SuccessCallback = [this, sectors, index](Id<IUserCity>, std::shared_ptr<ICityMap> loaded,
                                                   Id<IPlayerProfile>, BusinessSectorsTypes sector) {
        // The map is looked up by the sector named in the answer, while the index alone decides
        // which sector comes next.
        ICityMap* map = GetMap(sector);
        if (map == nullptr || loaded == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Debug, "[GameManager] Sector " +
                                                    std::to_string(static_cast<int>(sector)) +
                                                    " has no map to restore; the restore goes on");
            RestoreSector(sectors, index + 1);
            return;
        }
        // The loaded map only supplies its objects; the city's own map object stays, so pointers
        // to it remain valid. The objects are set before RestoreMap starts, and the next sector
        // waits for its callback.
        map->SetMapObjects(loaded->GetMapObjects());
        map->RestoreMap([this, sectors, index, sector] {
            UpdateRoadsOf(sector);
            RestoreSector(sectors, index + 1);
        });
    };
    jCityMapEndpoints->LoadBusinessSectorMap(model);
}

// Keeps the selected view and its model in step. A deselection counts only for the view that is
// currently selected: if B is selected before A reports its deselection, B stays. Selecting a null
// view clears both members.
void GameManager::OnChangedSelect(MapObjectView* view, bool active) {
    if (active) {
        m_currentSelectedObjectView = view;
        m_currentSelectedMapObject = view != nullptr ? view->MapObjectModel() : nullptr;
    } else if (view == m_currentSelectedObjectView) {
        m_currentSelectedObjectView = nullptr;
        m_currentSelectedMapObject = nullptr;
    }
}

}  // namespace fd
