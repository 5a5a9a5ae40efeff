#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vocabulary/Id.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

class ICityMap;
class IGlobalCityMap;
class IMapObject;
struct CityStatistics;

// The player's city as the profile's "city" describes it: its id (sent with several requests),
// name, statistics and happiness, one map per loaded business sector and the global map. One per
// context; the profile's answer is read into it and the city map load gives it its maps. Main
// thread only.
class IUserCity {
public:
    using CityMapList = std::vector<std::shared_ptr<ICityMap>>;

    IUserCity() = default;
    IUserCity(const IUserCity&) = delete;
    IUserCity& operator=(const IUserCity&) = delete;
    virtual ~IUserCity() = default;

    virtual const std::string& CityName() const = 0;
    virtual void CityName(std::string value) = 0;
    virtual fd::Id<IUserCity> Id() const = 0;
    virtual void Id(fd::Id<IUserCity> value) = 0;
    virtual fd::CityStatistics& CityStatistics() = 0;
    virtual const fd::CityStatistics& CityStatistics() const = 0;
    // The city's happiness in percent; written only by the happiness data.
    virtual int Happiness() const = 0;
    virtual void Happiness(int value) = 0;
    // One map per loaded business sector, in the order they were added.
    virtual CityMapList& CityMaps() = 0;
    virtual const CityMapList& CityMaps() const = 0;
    virtual void CityMaps(CityMapList value) = 0;
    // The global map; null until the city map load sets it.
    virtual const std::shared_ptr<IGlobalCityMap>& GlobalCityMap() const = 0;
    virtual void GlobalCityMap(std::shared_ptr<IGlobalCityMap> value) = 0;

    // The first map (in CityMaps order) of that business sector id; null when none.
    virtual std::shared_ptr<ICityMap> GetBusinessSectorById(int id) const = 0;
    // The first object with that map id in the maps' object lists (in map order, then list order;
    // objects that are not cached are found too); null when none.
    virtual std::shared_ptr<IMapObject> GetMapObjectInCityByID(Id_IMapObject mapObjectId) const = 0;
    // The same walk for the first object of that kind.
    virtual std::shared_ptr<IMapObject> GetMapObjectInCityByType(MapObjectintTypes kind) const = 0;
};

}  // namespace fd
