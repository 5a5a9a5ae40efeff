#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>

#include "contracts/city/map/IGlobalCityMap.h"
#include "data/serialization/IJsonReadable.h"

namespace fd {

namespace ioc {
class Injector;
}

class IDebug;
class IMapObjectsGenerator;
class SignalOnInitGlobalCityMap;
class SignalOnMapObjectUpgradedOnMap;

// The global map (see IGlobalCityMap), the context's single instance. JSON: "map_buildings", a
// list of map objects read by kind; an entry that cannot be read is logged and kept as an empty
// entry, so that Init names its place. Main thread only, but for the reading. Made without
// injection (a conversion without a context), it initialises its objects without prototypes and
// tells nobody.
class MGlobalCityMap final : public IGlobalCityMap,
                             public IJsonReadable,
                             public std::enable_shared_from_this<MGlobalCityMap> {
public:
    // The catalogue id of the warehouse, of which the global map keeps one.
    static constexpr int kWarehouseId = 27;

    void Inject(ioc::Injector& in);

    MapObjects& GetMapObjects() override { return m_mapObjects; }
    const MapObjects& GetMapObjects() const override { return m_mapObjects; }
    Id<IPlayerProfile> UserId() const override { return m_userId; }
    Id<IUserCity> UserCityId() const override { return m_userCityId; }
    Id<IBusinessSector> BusinessSectorId() const override { return m_businessSectorId; }

    void Init(Id<IPlayerProfile> userId, Id<IUserCity> userCityId,
              Id<IBusinessSector> businessSectorId) override;
    void UpgradeObject(Id_IMapObject mapId) override;

    std::shared_ptr<IMapObject> FindMapObject(Id_IMapObject mapId) const override;
    std::shared_ptr<IMapObject> FindMapObject(MapObjectintTypes kind) const override;
    std::shared_ptr<IMapObject> FindMapObject(Id_IMapObjectType typeId) const override;
    const MapObjects* FindAllMapObjects(MapObjectintTypes kind) const override;
    const MapObjects* FindAllMapObjects(Id_IMapObjectType typeId) const override;

    void Clear() override;

    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    // Null only in a map made without injection; its warnings go to the engine log's Debug channel.
    IDebug* jDebug = nullptr;
    IMapObjectsGenerator* jMapObjectsGenerator = nullptr;
    SignalOnInitGlobalCityMap* jSignalOnInitGlobalCityMap = nullptr;
    SignalOnMapObjectUpgradedOnMap* jSignalOnMapObjectUpgradedOnMap = nullptr;

private:
    void KeepOneWarehouse();
    // Gives the object the Global sector and the catalogue prototype of its type id and level.
    void InitFromCatalogue(IMapObject& object);
    void ClearLookups();
    void Warn(const std::string& message) const;

    std::unordered_map<Id_IMapObject, std::shared_ptr<IMapObject>> m_mapObjectsById;
    std::map<MapObjectintTypes, MapObjects> m_mapObjectsByType;
    std::unordered_map<Id_IMapObjectType, MapObjects> m_mapObjectsByTypeId;
    MapObjects m_mapObjects;
    Id<IPlayerProfile> m_userId;
    Id<IUserCity> m_userCityId;
    Id<IBusinessSector> m_businessSectorId;
};

}  // namespace fd
