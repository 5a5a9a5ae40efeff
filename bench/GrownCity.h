#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "support/CityMapStubs.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectId.h"
#include "vocabulary/MapObjectintTypes.h"

// The pieces of a grown city for the benchmarks that judge one: buildings of a few ids and levels,
// sector maps with the city map's lookup lists by type id, and a game manager that hands them out.
namespace fd::bench {

// A building of one id, level and sector, blocked or not: a decoration unless another kind is given.
class GrownCityBuilding final : public test::StubMapBuilding {
public:
    GrownCityBuilding(int typeId, int level, bool blocked, BusinessSectorsTypes sector,
                      MapObjectintTypes kind = MapObjectintTypes::Decoration)
        : m_typeId(typeId),
          m_level(level),
          m_blocked(blocked),
          m_kind(kind),
          m_sectors(std::make_shared<std::vector<BusinessSectorsTypes>>(1, sector)) {}
    using StubMapBuilding::Level;
    using StubMapBuilding::MapObjectType;
    using StubMapBuilding::ObjectTypeID;
    using StubMapBuilding::SectorIds;
    MapObjectId Id() override { return MapObjectId::Make(m_typeId, 0, m_level); }
    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(m_typeId); }
    int Level() const override { return m_level; }
    MapObjectintTypes MapObjectType() const override { return m_kind; }
    std::shared_ptr<std::vector<BusinessSectorsTypes>> SectorIds() const override { return m_sectors; }
    bool IsBlocked() const override { return m_blocked; }

private:
    int m_typeId;
    int m_level;
    bool m_blocked;
    MapObjectintTypes m_kind;
    std::shared_ptr<std::vector<BusinessSectorsTypes>> m_sectors;
};

// A sector map with the city map's lookup lists by type id and by kind.
class GrownCityMap final : public test::StubCityMap {
public:
    explicit GrownCityMap(BusinessSectorsTypes mapSector) { sector = mapSector; }
    using StubCityMap::FindAllMapObjects;
    void Add(const std::shared_ptr<IMapObject>& object) {
        objects.push_back(object);
        m_byId[object->ObjectTypeID().Value()].push_back(object);
        m_byKind[object->MapObjectType()].push_back(object);
    }
    // Takes away the objects added last, from the map and from its lists.
    void RemoveLast(std::size_t count) {
        for (std::size_t i = 0; i < count && !objects.empty(); ++i) {
            const std::shared_ptr<IMapObject> object = objects.back();
            objects.pop_back();
            m_byId[object->ObjectTypeID().Value()].pop_back();
            m_byKind[object->MapObjectType()].pop_back();
        }
    }
    const MapObjects* FindAllMapObjects(Id_IMapObjectType typeId) const override {
        const auto found = m_byId.find(typeId.Value());
        return found != m_byId.end() ? &found->second : nullptr;
    }
    const MapObjects* FindAllMapObjects(MapObjectintTypes kind) const override {
        const auto found = m_byKind.find(kind);
        return found != m_byKind.end() ? &found->second : nullptr;
    }

private:
    std::map<int, MapObjects> m_byId;
    std::map<MapObjectintTypes, MapObjects> m_byKind;
};

// Hands out the maps by sector, and their lists by type id.
class GrownCityGameManager final : public testing::GameManagerStub {
public:
    ICityMap* GetMap(BusinessSectorsTypes sector) const override {
        const auto found = maps.find(sector);
        return found != maps.end() ? found->second.get() : nullptr;
    }
    std::map<BusinessSectorsTypes, std::shared_ptr<GrownCityMap>> maps;

protected:
    const MapObjects* FindSectorListByTypeId(BusinessSectorsTypes sector, int typeId) const override {
        const auto found = maps.find(sector);
        return found != maps.end() ? found->second->FindAllMapObjects(Id_IMapObjectType(typeId)) : nullptr;
    }
};

}  // namespace fd::bench
