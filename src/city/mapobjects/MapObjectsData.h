#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/data/IGameBalanceData.h"
#include "data/serialization/IJsonReadable.h"
#include "vocabulary/BuildingsCategories.h"

namespace fd {

class IMapObjectsGenerator;
namespace ioc {
class Injector;
}
namespace localization {
class TranslationTable;
}

// The building catalogue (see IMapObjectsData), one per context. LoadData asks the facade for
// "/v1/game/building"; the answer's converter ("MapObjectsDataConverter") reads its "buildings"
// into this very object on a worker, each entry through the map object converter (an entry that
// cannot be read is logged and left out, the others load). Back on the main thread the read
// entries become the catalogue's (Cache), each is handed to the map object factory as the
// prototype of a pool, in catalogue order, and the loader is called back.
//
// Lookups index the entries by type id (sorted by level, stable, so that of two entries of one
// level the one listed first wins), kind, sector and type id's shop categories. Warnings go to the
// Map channel. Main thread only, except ReadJson.
class MapObjectsData final : public IMapObjectsData, public IGameBalanceData, public IJsonReadable {
public:
    struct CategoryType {
        std::vector<BuildingsCategories> Categories;
        BuildingSubCategories SubCategory = BuildingSubCategories::None;
    };

    void Inject(ioc::Injector& in);

    const EntryList& MapObjects() const override { return m_mapObjects; }
    bool DataWasUpdated() const override { return m_dataWasUpdated; }
    void DataWasUpdated(bool value) override { m_dataWasUpdated = value; }

    bool IsPresentBuildingIdAndLevel(int buildingId, int level) override;
    Entry GetByBuildingIdAndLevel(int buildingId, int level) override;
    Entry GetByBuildingId(int buildingId) override;
    Entry GetByBuildingType(MapObjectintTypes kind) override;
    Entry GetByBuildingTypeAndLevel(MapObjectintTypes kind, int level) override;
    Entry GetByBuildingTypeAndSubCategory(MapObjectintTypes kind, BuildingSubCategories subCategory) override;
    const EntryList* GetAllMapObjectsForSector(int sectorId) override;
    const EntryList* GetAllMapObjectsById(int buildingId) override;
    const EntryList* GetAllMapObjectsByBuildingType(MapObjectintTypes kind) override;
    BuildingSubCategories GetSubCategoryByBuildingId(int buildingId) override;
    bool HasNextLevel(const IMapObject& building) override;
    std::string GetNextBuildingLevelString(const IMapObject& mergeable) override;
    // 0, with the balance-id warning, for a type id the catalogue lacks.
    int GetLastLevelByBuildingId(int buildingId) override;
    Entry GetBuildingLastLevelByBuildingId(int buildingId) override;

    const std::string& DataHash() const override { return m_dataHash; }
    void DataHash(std::string value) override { m_dataHash = std::move(value); }
    void LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager& localDataManager,
                  LoadedCallback callback) override;

    // Reads "buildings" (absent or null: nothing read); may run on a worker, and keeps what it read
    // aside until the catalogue caches it on the main thread.
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;
    // Takes `entries` as the catalogue and rebuilds the sector, kind and type-id indexes; category
    // records of type ids seen before are updated in place.
    void Cache(EntryList entries);
    // Caches what `loaded` holds (this catalogue's own read, or another catalogue's entries), hands
    // every entry to the factory and calls the loader back.
    void OnLoadedMapObjects(const std::shared_ptr<IMapObjectsData>& loaded);

    IMapObjectsGenerator* jMapObjectsGenerator = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;

private:
    Entry FindByLevel(const EntryList& list, int level) const;
    const EntryList* FindTypeList(int buildingId) const;
    std::string Localized(std::string_view key) const;

    EntryList m_mapObjects;
    std::unordered_map<int, EntryList> m_mapObjectsBySectorId;
    std::map<MapObjectintTypes, EntryList> m_mapObjectsByTypes;
    std::unordered_map<int, EntryList> m_mapObjectsByBalanceId;
    std::unordered_map<int, CategoryType> m_mapObjectsByCategory;
    bool m_dataWasUpdated = false;
    std::string m_dataHash;
    LoadedCallback m_gameBalanceUpdateCallback;

    std::mutex m_readMutex;
    std::optional<EntryList> m_read;  // what ReadJson read, until it is cached
};

}  // namespace fd
