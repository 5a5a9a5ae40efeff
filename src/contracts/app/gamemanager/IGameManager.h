#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "contracts/city/mapobjects/IMapObject.h"
#include "platform/engine/Vector3.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

class CityMapView;
class ICityMapView;
class IBusinessSector;
class ICityMap;
class IGlobalCityMap;
class IPlayerProfile;
class IGameCameraModel;
class GlobalCityMapView;
class MapObjectView;
class IUserCity;

// The one shared model that holds the running city together: the player's city, its sector maps
// and their views, the selection and the application flags. Declared as far as the code built so
// far uses it. Main thread only.
class IGameManager {
public:
    IGameManager() = default;
    IGameManager(const IGameManager&) = delete;
    IGameManager& operator=(const IGameManager&) = delete;
    virtual ~IGameManager() = default;

    // The player's city now played; null before the profile names one.
    virtual IUserCity* CurrentUserCity() const = 0;

    // The registered view of the global map; null before one registers.
    virtual fd::GlobalCityMapView* GlobalCityMapView() const = 0;
    // The registered city map view of `sector`; null when the sector has none.
    virtual CityMapView* GetMapView(BusinessSectorsTypes sector) const = 0;

    // The first map object of `kind` that is a T: each loaded sector map's first object of the
    // kind, in the order the maps were loaded (a map whose first one is not a T is passed over),
    // then the global map's first one; null when none is a T.
    template <typename T>
    std::shared_ptr<T> FindMapObjectByType(MapObjectintTypes kind) const {
        return std::dynamic_pointer_cast<T>(FindMapObjectByType(kind, Accepts<T>()));
    }
    // The same walk, taking the first object of the kind that `accepts` takes.
    virtual std::shared_ptr<IMapObject> FindMapObjectByType(
        MapObjectintTypes kind, const std::function<bool(const IMapObject&)>& accepts) const = 0;

    // Empties the loaded sector maps (their view state, then their objects) and the global map and
    // its view; the registered views, the selection and the current city stay. A reload empties the
    // game this way before the scene is loaded again.
    virtual void ClearAll() = 0;

    // A new list of every map object of `kind`: the global map's first, then each city map's of
    // the current city in the city's order; empty when there is none.
    virtual std::vector<std::shared_ptr<IMapObject>> FindAllMapObjectsOnMapByType(
        MapObjectintTypes kind) const = 0;

    // The number of map objects of building type `typeId` on every map of the city.
    virtual int GetMapObjectsCountInCity(int typeId) const = 0;
    // The loaded map of `sector`; null when none is loaded.
    virtual ICityMap* GetMap(BusinessSectorsTypes sector) const = 0;
    // The view that shows the map object; none for none and while no registered map view shows it.
    virtual MapObjectView* GetMapObjectView(const std::shared_ptr<IMapObject>& /*mapObject*/) const {
        return nullptr;
    }
    // The same, but only a view that exists now: a map object waiting for its view (outside the
    // camera's window of its map) has none, and is not given one. For what only refreshes a look.
    virtual MapObjectView* GetShownMapObjectView(const std::shared_ptr<IMapObject>& mapObject) const {
        return GetMapObjectView(mapObject);
    }

    // The members below are answered by the game manager of the running game; the defaults serve
    // doubles that do not need them.

    using MapObjects = std::vector<std::shared_ptr<IMapObject>>;
    using MapViews = std::map<BusinessSectorsTypes, CityMapView*>;

    // Names the player's city now played; the city map load sets it.
    void CurrentUserCity(const std::shared_ptr<IUserCity>& value) { SetCurrentUserCity(value); }
    // The player's profile id, set by the city map load.
    virtual Id<IPlayerProfile> CurrentProfileId() const { return {}; }
    virtual void CurrentProfileId(Id<IPlayerProfile> /*value*/) {}
    // The registered city map views by sector (never emptied).
    virtual const MapViews& CityMapViews() const {
        static const MapViews none;
        return none;
    }
    // The current city's global map; null without a city or global map.
    virtual IGlobalCityMap* GlobalCityMap() const { return nullptr; }
    virtual bool IsMapObjectSelectEnable() const { return true; }
    virtual void IsMapObjectSelectEnable(bool /*value*/) {}
    // True once the start-up has finished.
    virtual bool IsApplicationLoaded() const { return false; }

    // The sector map given by a business sector id (the id holds the sector's number).
    ICityMap* GetMap(Id<IBusinessSector> sector) const {
        return GetMap(static_cast<BusinessSectorsTypes>(sector.Value()));
    }
    CityMapView* GetMapView(Id<IBusinessSector> sector) const {
        return GetMapView(static_cast<BusinessSectorsTypes>(sector.Value()));
    }
    // GetMapView's view as the view components below the map views reach it (they may not name
    // the class); null when the sector has none.
    virtual ICityMapView* GetCityMapView(BusinessSectorsTypes /*sector*/) const { return nullptr; }

    // The loaded city map whose view contains the world point; null when none does.
    virtual ICityMap* GetMapAt(const engine::Vector3& /*worldPoint*/) const { return nullptr; }
    // The loaded city map under the centre of the screen (a ground ray from the main camera); null
    // when the ray hits no ground or the point lies on no map.
    virtual ICityMap* GetCurrentMapByCameraPosition() const { return nullptr; }
    // The map object view selected at the moment (kept from SignalOnMapObjectChangedSelect), or none.
    virtual MapObjectView* CurrentSelectedObjectView() const { return nullptr; }
    // The game camera's model, whose position is the camera's world position; null without one.
    virtual IGameCameraModel* CurrentGameCamera() const { return nullptr; }

    // Single-sector lookups: `Global` is the current city's global map, `Town`, `HeavyIndustry` and
    // `Farm` their loaded maps; any other sector and a missing map answer null.
    // The first object of `kind` on the sector's map.
    virtual std::shared_ptr<IMapObject> FindMapObjectOnMapByType(BusinessSectorsTypes /*sector*/,
                                                                 MapObjectintTypes /*kind*/) const {
        return nullptr;
    }
    // The first object of `kind` on the sector's map whose building type id is `typeId`.
    virtual std::shared_ptr<IMapObject> FindMapObjectOnMapByType(BusinessSectorsTypes /*sector*/,
                                                                 MapObjectintTypes /*kind*/,
                                                                 int /*typeId*/) const {
        return nullptr;
    }
    // The views of the two lookups above.
    virtual MapObjectView* FindMapObjectViewOnMapByType(BusinessSectorsTypes /*sector*/,
                                                        MapObjectintTypes /*kind*/) const {
        return nullptr;
    }
    virtual MapObjectView* FindMapObjectViewOnMapByType(BusinessSectorsTypes /*sector*/,
                                                        MapObjectintTypes /*kind*/, int /*typeId*/) const {
        return nullptr;
    }
    // The view of the first object of `kind` and `typeId` with that instance index; else of the
    // first one of the type id.
    virtual MapObjectView* FindMapObjectViewOnMapByInstance(BusinessSectorsTypes /*sector*/,
                                                            MapObjectintTypes /*kind*/, int /*typeId*/,
                                                            int /*instanceIndex*/) const {
        return nullptr;
    }
    // The same with the level too (an instance index of 0 matches any instance); the fallback is
    // the first object of the type id, whatever its level and instance.
    virtual MapObjectView* FindMapObjectViewOnMapByInstance(BusinessSectorsTypes /*sector*/,
                                                            MapObjectintTypes /*kind*/, int /*typeId*/,
                                                            int /*instanceIndex*/, int /*level*/) const {
        return nullptr;
    }
    // The previous lookup taking only objects that are not blocked, the fallback included.
    virtual MapObjectView* FindMapObjectViewOnMapByInstanceIgnoreBlocked(BusinessSectorsTypes /*sector*/,
                                                                         MapObjectintTypes /*kind*/,
                                                                         int /*typeId*/,
                                                                         int /*instanceIndex*/,
                                                                         int /*level*/) const {
        return nullptr;
    }

    // The sector map's own list of `kind` (not a copy; callers only read it), or null.
    const MapObjects* FindAllMapObjectsOnMapByType(BusinessSectorsTypes sector,
                                                   MapObjectintTypes kind) const {
        return FindSectorListByKind(sector, kind);
    }
    // The sector map's own list of the type id (`Global2` read as `Town`); where the sector has
    // none, the global map's list of it; null without either.
    const MapObjects* FindAllMapObjectsOnMapByType(BusinessSectorsTypes sector, int typeId) const {
        return FindSectorListByTypeId(sector, typeId);
    }
    // The previous list's objects of that level (level 0 selects level 0); an empty or missing
    // list is answered as it is.
    std::optional<MapObjects> FindAllMapObjectsOnMapByType(BusinessSectorsTypes sector, int typeId,
                                                           int level) const;
    // The objects of the type id on each listed sector's map in turn (a level of 0 takes every
    // level); nullopt for no sectors.
    std::optional<MapObjects> FindAllMapObjectsOnMapByTypes(const std::vector<BusinessSectorsTypes>& sectors,
                                                            int typeId, int level) const {
        return FindAllOnSectorsByTypeId(sectors, typeId, level);
    }

    // The first object of building type `typeId` that is a T, walking the maps as
    // FindMapObjectByType does; null when none is.
    template <typename T>
    std::shared_ptr<T> FindMapObjectByTypeId(int typeId) const {
        return std::dynamic_pointer_cast<T>(FindMapObjectByTypeId(typeId, Accepts<T>()));
    }
    virtual std::shared_ptr<IMapObject> FindMapObjectByTypeId(
        int /*typeId*/, const std::function<bool(const IMapObject&)>& /*accepts*/) const {
        return nullptr;
    }
    // The object with that map id (the loaded sector maps first, then the global map). A found
    // object that is not a T is the caller's mistake: logged as an error, answered null.
    template <typename T>
    std::shared_ptr<T> GetMapObjectByMapId(Id_IMapObject mapId) const {
        return std::dynamic_pointer_cast<T>(GetMapObjectByMapId(mapId, Accepts<T>(), typeid(T).name()));
    }
    virtual std::shared_ptr<IMapObject> GetMapObjectByMapId(
        Id_IMapObject /*mapId*/, const std::function<bool(const IMapObject&)>& /*accepts*/,
        std::string_view /*typeName*/) const {
        return nullptr;
    }
    // What FindMapObjectOnMapByObjectTypeAndId looks for.
    enum class ObjectType : std::int32_t { None = 0, Building = 1, Character = 2 };
    // For Building the view of the object whose map id is `id` (GetMapObjectView of
    // GetMapObjectByMapId), for Character the view of the map character `id`; none for None and
    // when nothing is found.
    MapObjectView* FindMapObjectOnMapByObjectTypeAndId(ObjectType type, int id) const {
        switch (type) {
            case ObjectType::Building:
                return GetMapObjectView(GetMapObjectByMapId<IMapObject>(Id_IMapObject(id)));
            case ObjectType::Character: return GetMapCharacterView(id);
            case ObjectType::None: break;
        }
        return nullptr;
    }
    // The view of the map character `characterId` that the scene holds; none when there is none.
    virtual MapObjectView* GetMapCharacterView(int /*characterId*/) const { return nullptr; }
    // The view of the locked area `id` on the map view of `sector` (a map object view whose model is
    // the area's locked sector); none when there is none.
    virtual MapObjectView* GetLockedSectorView(BusinessSectorsTypes /*sector*/, int /*id*/) const {
        return nullptr;
    }

    // The view of FindMapObjectByType<IMapObject>(kind) when that view is a T.
    template <typename T>
    T* FindMapObjectView(MapObjectintTypes kind) const {
        return dynamic_cast<T*>(GetMapObjectView(FindMapObjectByType<IMapObject>(kind)));
    }

    // Re-keys the object of `oldId` on every loaded sector map that holds one (not the global map).
    virtual void ChangeMapObjectMapId(int /*oldId*/, int /*newId*/) {}
    // A new list of the objects of building type `typeId` on the city's maps (not the global map).
    virtual MapObjects GetMapObjectsById(int /*typeId*/) const { return {}; }

    // The city map view of `sector` registers itself; a sector keeps its first view.
    virtual void RegisterMapView(BusinessSectorsTypes /*sector*/, CityMapView& /*view*/) {}
    // The global map view registers itself (replacing any before).
    virtual void RegisterGlobalCityMapView(fd::GlobalCityMapView* /*view*/) {}

    // Clears the views of every loaded city map and removes the building state attention views.
    virtual void ClearMapsView() {}
    // Deselects, updates or refreshes the roads of every registered city map view.
    virtual void DeselectRoads() {}
    virtual void UpdateRoads() {}
    virtual void RefreshAdornments() {}
    // Clears the map views, reloads each loaded sector map from the server in turn, restores it and
    // updates its roads, then dispatches SignalOnFinishRestoreCity.
    virtual void RestoreCityMapFromServer() {}

protected:
    // What CurrentUserCity(value) does (a double that never plays a city keeps none).
    virtual void SetCurrentUserCity(const std::shared_ptr<IUserCity>& /*value*/) {}

    template <typename T>
    static std::function<bool(const IMapObject&)> Accepts() {
        return [](const IMapObject& object) {
            // Every map object is an IMapObject: comparing that cast with null tests nothing.
            if constexpr (std::is_base_of_v<T, IMapObject>) {
                return true;
            } else {
                return dynamic_cast<const T*>(&object) != nullptr;
            }
        };
    }

    // The list lookups behind the overloads above (overloads that doubles would hide otherwise).
    virtual const MapObjects* FindSectorListByKind(BusinessSectorsTypes /*sector*/,
                                                   MapObjectintTypes /*kind*/) const {
        return nullptr;
    }
    virtual const MapObjects* FindSectorListByTypeId(BusinessSectorsTypes /*sector*/, int /*typeId*/) const {
        return nullptr;
    }
    virtual std::optional<MapObjects> FindAllOnSectorsByTypeId(
        const std::vector<BusinessSectorsTypes>& /*sectors*/, int /*typeId*/, int /*level*/) const {
        return std::nullopt;
    }
};

inline std::optional<IGameManager::MapObjects> IGameManager::FindAllMapObjectsOnMapByType(
    BusinessSectorsTypes sector, int typeId, int level) const {
    const MapObjects* list = FindSectorListByTypeId(sector, typeId);
    if (list == nullptr) {
        return std::nullopt;
    }
    MapObjects found;
    for (const auto& object : *list) {
        if (object != nullptr && object->Level() == level) {
            found.push_back(object);
        }
    }
    return list->empty() ? *list : found;
}

}  // namespace fd
