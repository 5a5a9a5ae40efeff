#pragma once

#include <memory>
#include <vector>

#include "vocabulary/Id.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

class IBusinessSector;
class IMapObject;
class IPlayerProfile;
class IUserCity;

// The map objects of the global map: the part of the city that belongs to no business sector. No
// grid, only lookups by map id, kind and type id. One per context; read from the global sector's
// map record ("map_buildings"), then initialised by the city map load. Main thread only.
class IGlobalCityMap {
public:
    using MapObjects = std::vector<std::shared_ptr<IMapObject>>;

    IGlobalCityMap() = default;
    IGlobalCityMap(const IGlobalCityMap&) = delete;
    IGlobalCityMap& operator=(const IGlobalCityMap&) = delete;
    virtual ~IGlobalCityMap() = default;

    virtual MapObjects& GetMapObjects() = 0;
    virtual const MapObjects& GetMapObjects() const = 0;
    virtual Id<IPlayerProfile> UserId() const = 0;
    virtual Id<IUserCity> UserCityId() const = 0;
    virtual Id<IBusinessSector> BusinessSectorId() const = 0;

    // Stores the ids, keeps one warehouse (moved to the end), initialises every object, fills the
    // lookups and dispatches SignalOnInitGlobalCityMap.
    virtual void Init(Id<IPlayerProfile> userId, Id<IUserCity> userCityId,
                      Id<IBusinessSector> businessSectorId) = 0;
    // Upgrades the object under that map id and tells the view; an unknown id is logged.
    virtual void UpgradeObject(Id_IMapObject mapId) = 0;

    virtual std::shared_ptr<IMapObject> FindMapObject(Id_IMapObject mapId) const = 0;
    virtual std::shared_ptr<IMapObject> FindMapObject(MapObjectintTypes kind) const = 0;
    virtual std::shared_ptr<IMapObject> FindMapObject(Id_IMapObjectType typeId) const = 0;
    // The lookup's own list, or null.
    virtual const MapObjects* FindAllMapObjects(MapObjectintTypes kind) const = 0;
    virtual const MapObjects* FindAllMapObjects(Id_IMapObjectType typeId) const = 0;

    // Every object removes itself; the list and the lookups are emptied.
    virtual void Clear() = 0;
};

}  // namespace fd
