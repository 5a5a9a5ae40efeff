/*
 * Keeps the objects of the global city map and finds them by map id, by kind or by type id.
 * ReadJson fills only the list; Init must follow, because it builds the three lookups from that
 * list, fits out each object and then dispatches the init signal. The finders read the lookups and
 * not the list, so an object put in through GetMapObjects stays unfound until the next Init. List
 * and lookups share ownership of the objects, and Clear empties both.
 */
#include "city/map/MGlobalCityMap.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "city/map/BusinessSectorExtensions.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/logging/IDebug.h"
#include "core/logging/Logging.h"
#include "data/prefs/SecretMask.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/SerializationConvertersJson.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {
namespace {

constexpr std::size_t kMaxQuotedEntry = 200;

// An unknown key and a known key with an empty list both give null, so callers have one case to
// test. Among several objects under one key the earliest in list order wins, as Init appends them
// in that order.
template <typename Key, typename Lookup>
std::shared_ptr<IMapObject> FirstOf(const Lookup& lookup, const Key& key) {
    const auto found = lookup.find(key);
    if (found == lookup.end() || found->second.empty()) {
        return nullptr;
    }
    return found->second.front();
}

// The pointer leads into the lookup itself, not to a copy. It stays valid while other keys are
// added, but ClearLookups, and so the next Init or Clear, leaves it dangling.
template <typename Key, typename Lookup>
const IGlobalCityMap::MapObjects* AllOf(const Lookup& lookup, const Key& key) {
    const auto found = lookup.find(key);
    return found != lookup.end() ? &found->second : nullptr;
}

}  // namespace

void MGlobalCityMap::Inject(ioc::Injector& in) {
    in(jMapObjectsGenerator)(jSignalOnInitGlobalCityMap)(jSignalOnMapObjectUpgradedOnMap)(jDebug);
}

void MGlobalCityMap::Init(Id<IPlayerProfile> userId, Id<IUserCity> userCityId,
                          Id<IBusinessSector> businessSectorId) {
    m_userId = userId;
    m_userCityId = userCityId;
    m_businessSectorId = businessSectorId;
    // Init may run again on the same map: without this the lists by kind and by type id would
    // gather each object twice.
    ClearLookups();
    // Has to come before the walk, so that dropped warehouses never enter the lookups.
    KeepOneWarehouse();
    for (std::size_t index = 0; index < m_mapObjects.size(); ++index) {
        const std::shared_ptr<IMapObject>& object = m_mapObjects[index];
        if (object == nullptr) {
            Warn("Error retrieving map object " + std::to_string(index) + " from global city map!");
            continue;
        }
        InitFromCatalogue(*object);
        m_mapObjectsByType[object->MapObjectType()].push_back(object);
        m_mapObjectsByTypeId[object->ObjectTypeID()].push_back(object);
        // With a duplicate map id the later object replaces the earlier one here, while the lists
        // by kind and by type id keep both.
        m_mapObjectsById[object->MapID()] = object;
    }
    // A copy: an object's post-initialisation may not change the list under the walk.
    const MapObjects initialised = m_mapObjects;
    // A second pass, so that an object's post-initialisation can already find every other object
    // through the complete lookups.
    for (const std::shared_ptr<IMapObject>& object : initialised) {
        if (object != nullptr) {
            object->OnPostInitObject();
        }
    }
    if (jSignalOnInitGlobalCityMap != nullptr) {
        // The container's own handle of its single instance; a map that no shared pointer holds
        // (made on the stack) hands out one that does not own it.
        std::shared_ptr<IGlobalCityMap> self = weak_from_this().lock();
        if (self == nullptr) {
            self = std::shared_ptr<IGlobalCityMap>(std::shared_ptr<IGlobalCityMap>{}, this);
        }
        jSignalOnInitGlobalCityMap->Dispatch(self);
    }
}

// Keeps the first warehouse, drops the others and moves the kept one to the end: A, W1, B, W2
// becomes A, B, W1. Null entries don't match and stay in the list.
void MGlobalCityMap::KeepOneWarehouse() {
    const auto isWarehouse = [](const std::shared_ptr<IMapObject>& object) {
        return object != nullptr && object->Id().Id == kWarehouseId;
    };
    const auto first = std::find_if(m_mapObjects.begin(), m_mapObjects.end(), isWarehouse);
    if (first == m_mapObjects.end()) {
        return;
    }
    // Copied before the erase, which invalidates the iterator and drops the list's own reference.
    std::shared_ptr<IMapObject> kept = *first;
    std::erase_if(m_mapObjects, isWarehouse);
    m_mapObjects.push_back(std::move(kept));
}

void MGlobalCityMap::InitFromCatalogue(IMapObject& object) {
    // Set before the generator is looked at, so that an object gets the Global sector even when
    // there are no prototypes.
    object.SectorId(BusinessSectorExtensions::GetBusinessSectorId(BusinessSectorsTypes::Global));
    if (jMapObjectsGenerator == nullptr) {
        return;
    }
    // The generator logs a missing prototype; the object keeps what it read.
    if (const std::shared_ptr<IMapObject> prototype =
            jMapObjectsGenerator->GetMapObjectModel(object.ObjectTypeID(), object.Level())) {
        object.OnInitOnMap(*prototype);
    }
}

void MGlobalCityMap::UpgradeObject(Id_IMapObject mapId) {
    const auto found = m_mapObjectsById.find(mapId);
    if (found == m_mapObjectsById.end() || found->second == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Map,
                     "Failed to upgrade object in global city map by id: " + std::to_string(mapId.Value()));
        return;
    }
    // Own reference: the object stays alive through the upgrade and the signal, even if a handler
    // clears the lookups.
    const std::shared_ptr<IMapObject> object = found->second;
    object->UpgradeMapObject();
    // Runs after the upgrade, since the prototype is chosen by the level the object reports now.
    InitFromCatalogue(*object);
    if (jSignalOnMapObjectUpgradedOnMap != nullptr) {
        jSignalOnMapObjectUpgradedOnMap->Dispatch(object);
    }
}

std::shared_ptr<IMapObject> MGlobalCityMap::FindMapObject(Id_IMapObject mapId) const {
    const auto found = m_mapObjectsById.find(mapId);
    return found != m_mapObjectsById.end() ? found->second : nullptr;
}

std::shared_ptr<IMapObject> MGlobalCityMap::FindMapObject(MapObjectintTypes kind) const {
    return FirstOf(m_mapObjectsByType, kind);
}

std::shared_ptr<IMapObject> MGlobalCityMap::FindMapObject(Id_IMapObjectType typeId) const {
    return FirstOf(m_mapObjectsByTypeId, typeId);
}

const IGlobalCityMap::MapObjects* MGlobalCityMap::FindAllMapObjects(MapObjectintTypes kind) const {
    return AllOf(m_mapObjectsByType, kind);
}

const IGlobalCityMap::MapObjects* MGlobalCityMap::FindAllMapObjects(Id_IMapObjectType typeId) const {
    return AllOf(m_mapObjectsByTypeId, typeId);
}

void MGlobalCityMap::Clear() {
    // A copy: an object's removal may reach back into the map.
    const MapObjects objects = std::exchange(m_mapObjects, {});
    for (const std::shared_ptr<IMapObject>& object : objects) {
        if (object != nullptr) {
            object->RemoveMapObject();
        }
    }
    // Cleared last, so that an object being removed can still be found by map id, kind or type id,
    // although the list is already empty.
    ClearLookups();
}

void MGlobalCityMap::ClearLookups() {
    m_mapObjectsById.clear();
    m_mapObjectsByType.clear();
    m_mapObjectsByTypeId.clear();
}

void MGlobalCityMap::Warn(const std::string& message) const {
    // A map made without injection (a conversion without a context) has no debug service.
    if (jDebug != nullptr) {
        jDebug->LogWarning(message);
    } else {
        FD_LOG_WARNING(LoggingChannel::Debug, message);
    }
}

void MGlobalCityMap::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    const auto list = json.find("map_buildings");
    if (list == json.end() || list->is_null()) {
        return;
    }
    if (!list->is_array()) {
        throw JsonSerializationError("\"map_buildings\" is not a list");
    }
    // Read into a local list that replaces the old one only at the end. A missing or null member
    // returns earlier and leaves the current objects alone.
    MapObjects read;
    read.reserve(list->size());
    for (const nlohmann::json& record : *list) {
        std::shared_ptr<IMapObject> object;
        if (!record.is_null()) {
            try {
                object = std::static_pointer_cast<IMapObject>(
                    SerializationConverters::Read(record, typeid(IMapObject), "IMapObject", context));
            } catch (const std::exception& error) {
                context.Log(ConversionLog::Level::Error, LoggingChannel::Map,
                            "[GlobalCityMap] A map object was not read: " +
                                SecretMask::MaskedDump(record, kMaxQuotedEntry) + ": " + error.what());
            }
        }
        // Also reached after a failed read, so places match the JSON: good, bad, good gives
        // object, null, object.
        read.push_back(std::move(object));
    }
    m_mapObjects = std::move(read);
}

}  // namespace fd
