#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "city/mapobjects/IMapObject.h"
#include "platform/engine/Vector3.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

class CityMapView;
class ICityMap;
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
        return std::dynamic_pointer_cast<T>(FindMapObjectByType(kind, [](const IMapObject& object) {
            // Every map object is an IMapObject: comparing that cast with null tests nothing.
            if constexpr (std::is_base_of_v<T, IMapObject>) {
                return true;
            } else {
                return dynamic_cast<const T*>(&object) != nullptr;
            }
        }));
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

    // The members below are answered by the game manager of the running game; the defaults serve
    // doubles that do not need them.

    // The loaded city map whose view contains the world point; null when none does.
    virtual ICityMap* GetMapAt(const engine::Vector3& /*worldPoint*/) const { return nullptr; }
    // The map object view selected at the moment (kept from SignalOnMapObjectChangedSelect), or none.
    virtual MapObjectView* CurrentSelectedObjectView() const { return nullptr; }
    // The game camera's model, whose position is the camera's world position; null without one.
    virtual IGameCameraModel* CurrentGameCamera() const { return nullptr; }
    // Clears the views of every loaded city map and removes the building state attention views.
    virtual void ClearMapsView() {}
    // Makes every registered city map view update its roads.
    virtual void UpdateRoads() {}
    // Clears the map views, reloads each loaded sector map from the server in turn, restores it and
    // updates its roads, then dispatches SignalOnFinishRestoreCity.
    virtual void RestoreCityMapFromServer() {}
};

}  // namespace fd
