/*
 * Searches the city's sector maps for a map or an object and reads the city's own values from
 * JSON. The searches go through the map list in order and do not consult the separately held
 * global map; ReadJson fills neither of the two.
 */
#include "city/map/MUserCity.h"

#include "city/map/CityRecordsJson.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

namespace {

// The first accepted object in map order, then object order, wins. Null maps and null entries are
// skipped, so the predicate may take a reference.
template <typename Accept>
std::shared_ptr<IMapObject> FirstInCity(const IUserCity::CityMapList& maps, Accept&& accept) {
    for (const std::shared_ptr<ICityMap>& map : maps) {
        if (map == nullptr) {
            continue;
        }
        for (const std::shared_ptr<IMapObject>& object : map->GetMapObjects()) {
            if (object != nullptr && accept(*object)) {
                return object;
            }
        }
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<ICityMap> MUserCity::GetBusinessSectorById(int id) const {
    for (const std::shared_ptr<ICityMap>& map : m_cityMaps) {
        if (map != nullptr && static_cast<int>(map->BusinessSector()) == id) {
            return map;
        }
    }
    return nullptr;
}

std::shared_ptr<IMapObject> MUserCity::GetMapObjectInCityByID(Id_IMapObject mapObjectId) const {
    return FirstInCity(m_cityMaps,
                       [mapObjectId](const IMapObject& object) { return object.MapID() == mapObjectId; });
}

std::shared_ptr<IMapObject> MUserCity::GetMapObjectInCityByType(MapObjectintTypes kind) const {
    return FirstInCity(m_cityMaps,
                       [kind](const IMapObject& object) { return object.MapObjectType() == kind; });
}

void MUserCity::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    ReadMember(json, "name", m_cityName);
    ReadMember(json, "id", m_id);
    // The only member here that is read with the context, which is handed on for the nested
    // record.
    ReadMember(json, "stat", m_statistics, context);
    ReadMember(json, "happiness", m_happiness);
}

}  // namespace fd
