#pragma once

// Doubles of the map objects and neighbour services that the service building tests read.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/data/IGameConfigData.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/data/shop/BuildingSectorData.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "support/GameConfigStub.h"
#include "support/MapObjectStubs.h"

namespace fd::test {

// A map object or catalogue record with a type id, a level and a kind.
class RecordDouble : public StubMapBuilding {
public:
    RecordDouble(int typeId, int level, MapObjectintTypes kind)
        : m_typeId(typeId), m_level(level), m_kind(kind) {}
    using StubMapBuilding::Level;
    using StubMapBuilding::MapObjectType;
    using StubMapBuilding::ObjectTypeID;
    Id_IMapObjectType ObjectTypeID() const override { return m_typeId; }
    int Level() const override { return m_level; }
    MapObjectintTypes MapObjectType() const override { return m_kind; }

private:
    int m_typeId;
    int m_level;
    MapObjectintTypes m_kind;
};

// A service building on the map.
class ServiceBuildingDouble final : public RecordDouble, public IServiceBuildingMapObject {
public:
    ServiceBuildingDouble(MapObjectintTypes kind, int populationLimited) : RecordDouble(100, 1, kind) {
        m_populationLimited = populationLimited;
    }
    using StubMapBuilding::IsConnectedToGeneralRoad;
    int PopulationLimited() const override { return m_populationLimited; }
    void PopulationLimited(int value) override { m_populationLimited = value; }
    bool IsConstructed() const override { return constructed; }
    bool IsConnectedToGeneralRoad() const override { return connected; }
    bool IsFunctional() const override { return functional; }
    bool HaveProductsForUpgrade() const override { return readyForUpgrade; }

    bool constructed = true;
    bool connected = true;
    bool functional = true;
    bool readyForUpgrade = false;

private:
    int m_populationLimited = 0;
};

// A catalogue whose kind index lists the entries of each kind in the order they were added.
class KindCatalogue final : public StubMapObjectsData {
public:
    std::shared_ptr<IMapObject> Add(int typeId, int level, MapObjectintTypes kind) {
        auto entry = std::make_shared<RecordDouble>(typeId, level, kind);
        entries[{typeId, level}] = entry;
        byKind[kind].push_back(entry);
        bySector.push_back(entry);
        return entry;
    }
    const EntryList* GetAllMapObjectsByBuildingType(MapObjectintTypes kind) override {
        const auto found = byKind.find(kind);
        return found != byKind.end() ? &found->second : nullptr;
    }
    // Every entry is a farm record here.
    const EntryList* GetAllMapObjectsForSector(int sectorId) override {
        return sectorId == static_cast<int>(BusinessSectorsTypes::Farm) && !bySector.empty() ? &bySector
                                                                                             : nullptr;
    }

    std::map<MapObjectintTypes, EntryList> byKind;
    EntryList bySector;
};

class ConfigDouble final : public GameConfigStub {};

class ShopDouble final : public IBuildingShopService {
public:
    bool BuildingShopUpdated() const override { return true; }
    const BuildingItemDataList* GetBuildingDataListById(int buildingId) const override {
        const auto found = items.find(buildingId);
        return found != items.end() ? &found->second : nullptr;
    }
    // Offers the type `id` as one item.
    void Offer(int id, bool available) {
        auto item = std::make_shared<BuildingItemData>();
        item->Id = id;
        item->IsAvailable = available;
        items[id] = {item};
    }
    std::map<int, BuildingItemDataList> items;
};

// A generator that counts the models taken from its pools.
class CountingObjectsGenerator final : public StubMapObjectsGenerator {
public:
    std::shared_ptr<IMapObject> GetMapObjectModel(Id_IMapObjectType, int) override {
        ++taken;
        return nullptr;
    }
    int taken = 0;
};

}  // namespace fd::test
