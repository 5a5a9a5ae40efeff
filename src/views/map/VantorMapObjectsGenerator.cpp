#include "views/map/VantorMapObjectsGenerator.h"

#include <algorithm>
#include <optional>
#include <string>

#include "city/mapobjects/IMapBuilding.h"
#include "city/mapobjects/IMapObject.h"
#include "core/logging/Logging.h"
#include "views/map/MapObjectModelsPull.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

namespace {

// Pools and prototypes are many: room for a catalogue without regrowing.
constexpr std::size_t kInitialCapacity = 300;
// City halls show at most this visual level.
constexpr int kCityHallMaxVisualLevel = 3;

}  // namespace

VantorMapObjectsGenerator::VantorMapObjectsGenerator() {
    m_objectModelsPulls.reserve(kInitialCapacity);
}

VantorMapObjectsGenerator::~VantorMapObjectsGenerator() = default;

MapObjectModelsPull* VantorMapObjectsGenerator::FindModelPull(Id_IMapObjectType id, int level) const {
    for (const auto& [typeId, pull] : m_objectModelsPulls) {
        if (typeId == id && pull->Level() == level) {
            return pull.get();
        }
    }
    return nullptr;
}

std::shared_ptr<IMapObject> VantorMapObjectsGenerator::GetMapObjectModel(Id_IMapObjectType id, int level) {
    MapObjectModelsPull* pull = FindModelPull(id, level);
    if (pull == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Map, "MapObject with id:" + id.ToString() +
                                              " and level:" + std::to_string(level) + " was not found!");
        return nullptr;
    }
    return pull->Pop();
}

void VantorMapObjectsGenerator::AddObjectModel(std::shared_ptr<IMapObject> prototype) {
    if (prototype == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Map, "[MapObjectsGenerator] A missing prototype was not added.");
        return;
    }
    const MapObjectId key = prototype->Id();
    if (m_objectModelsPrototypes.contains(key)) {
        FD_LOG_ERROR(LoggingChannel::Map, "WRONG CONFIG! A second prototype of " + key.ToString() +
                                              " is left out; the first one stays.");
        return;
    }
    auto pull = std::make_shared<MapObjectModelsPull>();
    pull->Level(prototype->Level());
    pull->InstanitePull(prototype, 0);
    const Id_IMapObjectType typeId = prototype->ObjectTypeID();
    m_objectModelsPrototypes.emplace(key, std::move(prototype));
    m_objectModelsPulls.emplace_back(typeId, std::move(pull));
}

int VantorMapObjectsGenerator::GetMaxLevel(const IMapBuilding& building) {
    std::optional<int> maxLevel;
    for (const auto& [key, prototype] : m_objectModelsPrototypes) {
        if (prototype->MapObjectType() == building.MapObjectType() &&
            prototype->ObjectTypeID() == building.ObjectTypeID()) {
            maxLevel = std::max(maxLevel.value_or(prototype->Level()), prototype->Level());
        }
    }
    return maxLevel.value_or(0);
}

void VantorMapObjectsGenerator::Clear() {
    m_objectModelsPrototypes.clear();
    ModelPulls pulls = std::move(m_objectModelsPulls);
    m_objectModelsPulls.clear();
    m_objectModelsPulls.reserve(kInitialCapacity);
    for (const auto& entry : pulls) {
        entry.second->ClearPull();
    }
}

void VantorMapObjectsGenerator::RemoveObjectModel(const std::shared_ptr<IMapObject>& prototype) {
    if (prototype == nullptr) {
        return;
    }
    const auto found = m_objectModelsPrototypes.find(prototype->Id());
    if (found == m_objectModelsPrototypes.end() || found->second != prototype) {
        return;
    }
    m_objectModelsPrototypes.erase(found);
    const Id_IMapObjectType typeId = prototype->ObjectTypeID();
    const int level = prototype->Level();
    std::erase_if(m_objectModelsPulls,
                  [&](const auto& entry) { return entry.first == typeId && entry.second->Level() == level; });
}

MapObjectId VantorMapObjectsGenerator::CalculateBuildingVisualStyleLevel(IMapObject* mapObject) {
    if (mapObject == nullptr) {
        return {};
    }
    return CalculateBuildingVisualStyleLevel(mapObject->Id());
}

MapObjectId VantorMapObjectsGenerator::CalculateBuildingVisualStyleLevel(const MapObjectId& id) {
    const auto found = m_objectModelsPrototypes.find(id);
    if (found == m_objectModelsPrototypes.end()) {
        return {};
    }
    const IMapObject& prototype = *found->second;
    int level = id.Level;
    int artId = id.ArtId;
    if (const std::shared_ptr<const ArtLevelData> art = prototype.Art()) {
        if (id.ArtId != art->ArtId) {
            FD_LOG_WARNING(LoggingChannel::Debug,
                           "[CalculateBuildingVisualStyleLevel] Possible wrong art id for " + id.ToString() +
                               ". Old ArtId: " + std::to_string(id.ArtId) +
                               ", New ArtId: " + std::to_string(art->ArtId));
        }
        level = art->ArtLevel;
        artId = art->ArtId;
    } else {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "[CalculateBuildingVisualStyleLevel] No Art Object found in " + id.ToString());
    }
    switch (prototype.MapObjectType()) {
        case MapObjectintTypes::CityHall: level = std::min(level, kCityHallMaxVisualLevel); break;
        case MapObjectintTypes::None:
            FD_LOG_ERROR(LoggingChannel::Debug, "Invalid Map Object Type for " + id.ToString());
            level = 0;
            break;
        default: break;
    }
    return MapObjectId{id.Id, level, artId};
}

}  // namespace fd
