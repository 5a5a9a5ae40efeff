/*
 * Runs a BuildingService against hand-written doubles that record what it asks for and keep the
 * callbacks it passes. A test plays the server by calling a kept callback when it chooses, so it
 * can check the state before the answer, after it, and after something changed in between. The
 * base fixture owns the doubles and points the service's members at them; derived fixtures add
 * swap or unlock data, and parameterized ones turn a table of rows into cases. The signals are
 * real objects shared by the service and the tests, so firing one drives the service just as an
 * answer does. Order matters throughout: catalogue entries, swaps and tutorial steps are set
 * first, then the service is called, then answers and signals are played.
 */
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "city/map/BuildingConstructor.h"
#include "city/map/BuildingService.h"
#include "city/map/CityMapServices.h"
#include "city/map/EditModeRecords.h"
#include "city/map/MCityGrid.h"
#include "city/map/MUserCity.h"
#include "city/map/TempMapIdCounter.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/Product.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/player/BalanceRecords.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/triggers/IConditionTrigger.h"
#include "contracts/triggers/ITriggersService.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "player/ISwapData.h"
#include "server/ServerEndpointStubs.h"
#include "support/BuildingShopServiceStub.h"
#include "support/BuildingsUnlockFakes.h"
#include "support/CityMapStubs.h"
#include "support/EditModeServiceStub.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"
#include "support/QueltAnalyticsStub.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace building_service_tests {

// The type a Building has unless a test changes it. AddPrototype files its entries under the same
// id, so a default building finds its prototype by type and level alone.
constexpr int kHouse = 12;

// A building that keeps what the service sets on it.
class Building : public StubMapBuilding {
public:
    using StubMapBuilding::CharacterId;
    using StubMapBuilding::Discoverable;
    using StubMapBuilding::InstantiateInvisibleView;
    using StubMapBuilding::IsRemovedBuilding;
    using StubMapBuilding::LockedSectorId;
    using StubMapBuilding::MapObjectType;
    using StubMapBuilding::MaxConstructionTime;
    using StubMapBuilding::ObjectTypeID;
    using StubMapBuilding::RestoredBuilding;
    using StubMapBuilding::SectorId;
    using StubMapBuilding::SectorIds;
    using StubMapBuilding::SetData;
    // The getters read public fields, so a test can change a building after the service has taken
    // it and play something that happened between a request and its answer.
    Id_IMapObjectType ObjectTypeID() const override { return typeId; }
    // Put together at each call, so a later change of typeId or level shows in the id. Make is
    // given the level last, while the brace form in the reward test, MapObjectId{kHouse, 2, 0},
    // has it second.
    MapObjectId Id() override { return MapObjectId::Make(typeId.Value(), 0, level); }
    int Level() const override { return level; }
    void Level(int value) override { level = value; }
    MapObjectintTypes MapObjectType() const override { return kind; }
    int InstanceIndex() const override { return instanceIndex; }
    void InstanceIndex(int value) override { instanceIndex = value; }
    Id_IMapObject MapID() const override { return mapId; }
    void MapID(Id_IMapObject value) override { mapId = value; }
    // Stores the id just as the MapID setter does, so a test reads mapId whichever of the two the
    // service used.
    void CommitBuilding(Id_IMapObject value) override { mapId = value; }
    fd::Id<IBusinessSector> SectorId() const override { return sector; }
    Vector2F MapPosition() const override { return position; }
    void MapPosition(Vector2F value) override { position = value; }
    bool RestoredBuilding() const override { return restored; }
    bool IsRemovedBuilding() const override { return removed; }
    bool IsVerificated() const override { return verified; }
    void IsVerificated(bool value) override { verified = value; }
    // A construction that was not started and one started with 0 seconds both read as 0 here;
    // tests that must tell them apart look at buildTime instead.
    int CurrentConstructTime() const override { return buildTime.value_or(0); }
    // Keeps the seconds and runs no clock. The time stays at, say, 60 until a test writes
    // buildTime = 0 to play a finished construction.
    void StartConstruction(int seconds) override { buildTime = seconds; }
    int MaxConstructionTime() const override { return maxConstructionTime; }
    int ExperienceUp() const override { return experienceUp; }
    int CharacterId() const override { return characterId; }
    void CharacterId(int value) override { characterId = value; }
    bool Discoverable() const override { return discoverable; }
    void Discoverable(bool value) override { discoverable = value; }
    std::string LockedSectorId() const override { return lockedSectorId; }
    void LockedSectorId(std::string value) override { lockedSectorId = std::move(value); }
    bool InstantiateInvisibleView() const override { return invisible; }
    void InstantiateInvisibleView(bool value) override { invisible = value; }
    std::shared_ptr<std::vector<BusinessSectorsTypes>> SectorIds() const override { return sectorIds; }
    // What a model takes over from the record it is made from.
    void SetData(IMapObject& record, fd::Id<IBusinessSector> sectorId) override {
        // Type, level and kind are left out: ModelGenerator has already set type and level on the
        // new model. A statue made from a fountain's record therefore stays a statue while it
        // takes over the record's id, place, locked sector and instance index.
        mapId = record.MapID();
        sector = sectorId;
        position = record.MapPosition();
        lockedSectorId = record.LockedSectorId();
        instanceIndex = record.InstanceIndex();
    }

    Id_IMapObjectType typeId = kHouse;
    int level = 1;
    MapObjectintTypes kind = MapObjectintTypes::Factory;
    int instanceIndex = 0;
    Id_IMapObject mapId;
    fd::Id<IBusinessSector> sector = static_cast<int>(BusinessSectorsTypes::Town);
    // Lies inside cell (4, 9), the cell the construct and restore requests are expected to name.
    // The fractions show that the cell is cut down and not rounded: 4.7 gives 4, not 5.
    Vector2F position{4.7f, 9.2f};
    bool restored = false;
    bool removed = false;
    // Starts true so that a test can see the service clear it; with false as the start, the checks
    // after a construction, a sync or a finalization would pass without the service doing
    // anything.
    bool verified = true;
    // Empty until StartConstruction is called. Comparing it with 0 therefore proves that a
    // construction was started with 0 seconds, because an empty optional does not equal 0.
    std::optional<int> buildTime;
    int maxConstructionTime = 0;
    int experienceUp = 0;
    // The value -1 means no character. The swap tests treat 0 as a configuration error and not as
    // a second way to say none, so this default must stay -1 for ordinary buildings to be swapped
    // without a log line.
    int characterId = -1;
    bool discoverable = false;
    std::string lockedSectorId;
    bool invisible = false;
    std::shared_ptr<std::vector<BusinessSectorsTypes>> sectorIds;
};

// A catalogue level the merges can reach.
class MergeableBuilding final : public Building, public IMergeable {
public:
    bool MergeIsEnabled() const override { return true; }
};

// Road and adornment pieces as the service tells them apart.
class Road final : public Building, public IRoad {};
class Adornment final : public Building, public IAdornment {};
// A wall or a tile: a road piece that is laid as an adornment.
class PavingPiece final : public Building, public IRoad, public IAdornment {};

// Type, id and position keep the defaults of Building, so two results differ only in what is
// passed here. Tests set the other fields on the returned object.
std::shared_ptr<Building> MakeBuilding(int level, MapObjectintTypes kind = MapObjectintTypes::Factory) {
    auto building = std::make_shared<Building>();
    building->level = level;
    building->kind = kind;
    return building;
}

// A sector map with a type lookup over its objects.
class TypedMap final : public StubCityMap {
public:
    using StubCityMap::FindAllMapObjects;
    // Refills the list kept for this type and returns its address, so the result is an empty list
    // and not null when nothing matches. The next call for the same type overwrites it. Removing
    // an object from the map does not touch a list already returned, so a caller may remove
    // objects while it walks one.
    const MapObjects* FindAllMapObjects(Id_IMapObjectType typeId) const override {
        MapObjects& found = m_byType[typeId.Value()];
        found.clear();
        std::copy_if(objects.begin(), objects.end(), std::back_inserter(found),
                     [typeId](const auto& object) { return object->ObjectTypeID() == typeId; });
        return &found;
    }
    // Takes out each entry that points to this object and does nothing when there is none, so a
    // second removal of the same building goes unnoticed here.
    void RemoveMapObject(const std::shared_ptr<IMapObject>& mapObject) override {
        std::erase(objects, mapObject);
    }
    // Appends without looking for the object first: mounting the same building twice would leave
    // it in the list twice and raise the counts the tests check.
    void CacheMapObject(const std::shared_ptr<IMapObject>& mapObject) override {
        objects.push_back(mapObject);
    }
    using StubCityMap::CityGrid;
    ICityGrid& CityGrid() override { return *grid; }

    // A real grid, made anew for each map by the lambda when the map is constructed. Its 40 by 40
    // cells cover the places the swap tests use, such as (3, 4) and (20, 21).
    std::shared_ptr<MCityGrid> grid = [] {
        auto made = std::make_shared<MCityGrid>();
        made->CreateGrid(40, 40);
        return made;
    }();

private:
    // Mutable because the lookup that fills it is const. A std::map keeps its elements in place
    // when others are added, so a list returned for one type survives a lookup of another.
    mutable std::map<int, MapObjects> m_byType;
};

// The building endpoints the service calls, keeping their answer handlers.
class Endpoints final : public BuildingEndpointsStub<IBuildingEndpoints> {
public:
    // Filled by position in ConstructMapObject below, where the callback comes before the level
    // and the free flag. The members here have it last, so a change of their order must be made in
    // that push_back too.
    struct Construct {
        int sectorId = 0;
        int buildingId = 0;
        engine::Vector2Int cell;
        int level = 0;
        int isFree = 0;
        std::function<void(SuccessfulBuildResponse)> onSuccess;
    };
    // Ordinary and tutorial restores share one list and differ by the flag, so an index tells the
    // order of sending across both endpoints.
    struct Restore {
        bool tutorial = false;
        int sectorId = 0;
        engine::Vector2Int cell;
        int mapId = 0;
        std::function<void(int)> onSuccess;
    };
    std::vector<Construct> constructs;
    std::vector<Restore> restores;
    std::vector<std::pair<std::string, std::function<void(bool)>>> removals;
    std::vector<std::pair<int, SyncCallback>> syncs;
    std::vector<std::function<void(std::vector<SwappedPlayerBuildingsData>)>> swapRequests;

    // Keeps the callback and returns without calling it. This gap lets a test check what the
    // service does while the server's list is still to come; answering here would hide it.
    void GetSwappedBuildings(std::function<void(std::vector<SwappedPlayerBuildingsData>)> callback) override {
        swapRequests.push_back(std::move(callback));
    }
    // One entry per call, not per building, so the size of released tells how often the server was
    // told of a swap, while buildings holds what was handed over with it.
    struct Released {
        int source = 0;
        int target = 0;
        std::vector<ItemBuildingModel> buildings;
    };
    std::vector<Released> released;
    void SendSwappedBuilding(int sourceId, int targetId,
                             const std::vector<ItemBuildingModel>& hidden) override {
        released.push_back({sourceId, targetId, hidden});
    }
    std::vector<std::function<void(std::map<int, std::vector<ConditionStatus>>)>> conditionRequests;
    void BuildingsConditionStatus(
        std::function<void(std::map<int, std::vector<ConditionStatus>>)> onComplete) override {
        conditionRequests.push_back(std::move(onComplete));
    }
    // The id arrives as text and is kept that way, so a test sees exactly what would be sent,
    // including whether a minus sign was dropped.
    void BuildingRemove(const std::string& mapId, std::function<void(bool)> onSuccess) override {
        removals.emplace_back(mapId, std::move(onSuccess));
    }
    void SyncBuilding(int mapId, engine::Vector2Int, MapObjectintTypes, int, Id<IBusinessSector>,
                      SyncCallback onSuccess) override {
        syncs.emplace_back(mapId, std::move(onSuccess));
    }

    // The answer is held back with the request. A test can thus change the building, for instance
    // mark it removed, before it calls onSuccess with the server's id.
    void ConstructMapObject(int sectorId, int buildingId, engine::Vector2Int cell,
                            std::function<void(SuccessfulBuildResponse)> onSuccess, int level,
                            int isFree) override {
        constructs.push_back({sectorId, buildingId, cell, level, isFree, std::move(onSuccess)});
    }
    void BuildingRestore(int sectorId, engine::Vector2Int cell, int mapId,
                         std::function<void(int)> onSuccess) override {
        restores.push_back({false, sectorId, cell, mapId, std::move(onSuccess)});
    }
    void BuildingTutorialRestore(int sectorId, engine::Vector2Int cell, int mapId,
                                 std::function<void(int)> onSuccess) override {
        restores.push_back({true, sectorId, cell, mapId, std::move(onSuccess)});
    }
};

// The road and adornment requests, as "<path> sector type cells" lines, keeping their handlers.
class RoadEndpoints final : public CityMapEndpointsStub<> {
public:
    using Cells = std::vector<engine::Vector2Int>;
    using OnSuccess = std::function<void(CreateRoadResponse)>;
    std::vector<std::string> sent;
    std::vector<OnSuccess> handlers;
    // Filled by the two road requests alone, since adornment requests carry no old ids. Its
    // indexes therefore do not match those of sent and handlers once adornments are recorded.
    std::vector<std::vector<int>> oldMapIds;

    void ConstructRoad(int sector, int type, const std::vector<int>& old, const Cells& cells,
                       OnSuccess onSuccess) override {
        Record("road", sector, type, cells, std::move(onSuccess));
        oldMapIds.push_back(old);
    }
    void ConstructTutorialRoad(int sector, int type, const std::vector<int>& old, const Cells& cells,
                               OnSuccess onSuccess) override {
        Record("tutorial road", sector, type, cells, std::move(onSuccess));
        oldMapIds.push_back(old);
    }
    void ConstructAdornment(int sector, int type, const Cells& cells, OnSuccess onSuccess) override {
        Record("adornment", sector, type, cells, std::move(onSuccess));
    }
    void ConstructTutorialAdornment(int sector, int type, const Cells& cells, OnSuccess onSuccess) override {
        Record("tutorial adornment", sector, type, cells, std::move(onSuccess));
    }

private:
    // Turns a request into one line that tables can compare. A road in sector 1 of type 6 over
    // cells (3, 7) and (4, 7) with a completion gives "road 1 6 3,7 4,7 answered".
    void Record(const char* what, int sector, int type, const Cells& cells, OnSuccess onSuccess) {
        std::string line = std::string(what) + " " + std::to_string(sector) + " " + std::to_string(type);
        for (const engine::Vector2Int cell : cells) {
            line += " " + std::to_string(cell.x) + "," + std::to_string(cell.y);
        }
        // The suffix says whether the request carried a completion. It must be worked out before
        // the next line moves the handler away, because a std::function that was moved from has no
        // specified content.
        sent.push_back(line + (onSuccess ? " answered" : ""));
        handlers.push_back(std::move(onSuccess));
    }
};

// An edit mode that is on and keeps the roads added to its layout.
class EditModeOn final : public fd::testing::EditModeServiceStub {
public:
    bool IsEditModeEnable() const override { return true; }
    void AddRoad(const std::vector<engine::Vector2Int>& positions, BusinessSectorsTypes sector,
                 std::function<void(const EditModeCreateRoadResponse&)> onComplete) override {
        // Holds the completion as well as the cells, so the layout's answer arrives when the test
        // calls it and not inside AddRoad.
        added.push_back({positions, sector, std::move(onComplete)});
    }
    struct Added {
        std::vector<engine::Vector2Int> positions;
        BusinessSectorsTypes sector;
        std::function<void(const EditModeCreateRoadResponse&)> onComplete;
    };
    std::vector<Added> added;
};

// Stands for the tutorial by its current step alone. With step left null no tutorial step is
// running; setting it before a building or road is handed to the service leads to the tutorial
// requests.
class Tutorial final : public IGeneralTutorial {
public:
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return step; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return false; }
    void NeedDisableHighlightSector(bool) override {}
    bool NeedDisableHighlightProductForSector() const override { return false; }
    void NeedDisableHighlightProductForSector(bool) override {}
    std::shared_ptr<ActionStep> step;
};

// The unlock tables a test sets: construction times, limits, levels and prices.
class UnlockTables final : public StubBuildingsUnlockService {
public:
    // Empty stands for a missing record, which differs from a record of 0 seconds:
    // ConstructionTimeTest expects a fallback to the catalogue's time for the first.
    std::optional<int> constructionTime;
    int playerLevel = 5;
    int unlockLevel = 3;
    int maxInstances = 2;
    bool nextInstance = false;
    int nextPlayerLevel = 0;

    std::optional<int> GetBuildingConstructionTime(int, int, int) const override { return constructionTime; }
    int CurrentPlayerLevel() const override { return playerLevel; }
    int GetBuildingUnlockLevel(int) const override { return unlockLevel; }
    int GetMaxAvailableInstancesCount(int, int) const override { return maxInstances; }
    // Writes both outputs even when it returns false, so a caller reads zeros and not leftovers.
    // With nextInstance set it offers one more instance at nextPlayerLevel.
    bool GetNextAvailableInstancesCount(int, int& count, int& level) const override {
        count = nextInstance ? 1 : 0;
        level = nextInstance ? nextPlayerLevel : 0;
        return nextInstance;
    }
    // Gives a price for any building, so a shop entry without a price got none because of the
    // service's decision and not because the tables lack it.
    std::optional<Price> GetNewBuildingInstancePrice(int) const override { return Price{}; }
};

// The balance's swaps, as set by the test.
class SwapBalance final : public ISwapData {
public:
    std::vector<SwapGameBuildingsData> swaps;

    std::vector<SwapGameBuildingsData> GetSwapDataList() const override { return swaps; }
    const std::string& DataHash() const override { return m_hash; }
    void DataHash(std::string value) override { m_hash = std::move(value); }
    void LoadData(IServerCommunicator&, ILocalDataManager&, LoadedCallback) override {}

private:
    std::string m_hash;
};

// A trigger the test fires by hand, as a met condition does: it hands itself to the signal.
class Trigger final : public IConditionTrigger, public std::enable_shared_from_this<Trigger> {
public:
    // Takes the condition by value and keeps it, so what the service later changes in its own data
    // does not reach the trigger. The signal is kept by reference and must outlive the trigger.
    Trigger(fd::ConditionData data, ConditionTriggeredSignal& fired)
        : m_data(std::move(data)), m_fired(fired) {}
    void Activate() override { active = true; }
    void Deactivate() override { active = false; }
    void IsCompleteOnActivatePub() override {}
    // No condition is met in advance, so a swap or an unlock in these tests comes from a call to
    // Fire.
    bool IsCompleted() override { return false; }
    bool IsActivated() const override { return active; }
    fd::ConditionData& ConditionData() override { return m_data; }
    const fd::ConditionData& ConditionData() const override { return m_data; }
    std::string_view ClassName() const override { return "Trigger"; }
    // Sends itself whether or not it is active, which lets a test fire a trigger the service has
    // already deactivated. shared_from_this needs the trigger to be owned by a shared_ptr, as
    // CreateConditionTrigger makes it; on a plain local object it would throw.
    void Fire() { m_fired.Dispatch(shared_from_this()); }

    bool active = false;

private:
    fd::ConditionData m_data;
    ConditionTriggeredSignal& m_fired;
};

// Makes the test's triggers and files them by source, as the triggers service does.
class Triggers final : public ITriggersService {
public:
    explicit Triggers(ConditionTriggeredSignal& fired) : m_fired(fired) {}
    std::shared_ptr<IConditionTrigger> CreateConditionTrigger(fd::ConditionData& data,
                                                              ConditionSource source) override {
        // Must come before the trigger is made: the trigger copies the data, and Of later selects
        // by the source in that copy. Set afterwards, the source would be missing there and Of
        // would not find the trigger.
        data.ConditionSource = source;
        auto trigger = std::make_shared<Trigger>(data, m_fired);
        // The same trigger goes into two places: made keeps the creation order and the concrete
        // type, which tests need for Fire and active, while filed serves the service through the
        // interface.
        made.push_back(trigger);
        filed[source].push_back(trigger);
        return trigger;
    }
    std::shared_ptr<IConditionsGroup> CreateGroup(ConditionSource, int, int) override { return nullptr; }
    // Returns null when no trigger of that source was filed. Looking it up with find avoids adding
    // an empty list, which would turn the null into an empty result for later callers.
    TriggerList* GetConditionsList(ConditionSource source) override {
        const auto found = filed.find(source);
        return found != filed.end() ? &found->second : nullptr;
    }
    void ActivateHintTriggers(ConditionSource source) override {
        // Indexing with a source that has no triggers adds an empty list for it, after which
        // GetConditionsList returns that list instead of null.
        for (const auto& trigger : filed[source]) {
            trigger->Activate();
        }
    }
    void DeactivateHintTriggers(ConditionSource) override {}
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}

    // The triggers made from the conditions of that source, in order.
    std::vector<std::shared_ptr<Trigger>> Of(ConditionSource source) const {
        // Returns a list of its own, so a test can keep it and index it by creation order even if
        // the service makes more triggers later.
        std::vector<std::shared_ptr<Trigger>> list;
        for (const auto& trigger : made) {
            if (trigger->ConditionData().ConditionSource == source) {
                list.push_back(trigger);
            }
        }
        return list;
    }

    std::vector<std::shared_ptr<Trigger>> made;
    std::map<ConditionSource, TriggerList> filed;

private:
    ConditionTriggeredSignal& m_fired;
};

// The buildings hidden under locked sectors, as a list.
class HiddenBuildings final : public IUnlockSectorService {
public:
    void AddToHiddenBuildingList(const std::shared_ptr<IMapObject>& mapObject) override {
        hidden.push_back(mapObject);
    }
    void RemoveToHiddenBuildingList(const std::shared_ptr<IMapObject>& mapObject) override {
        // Erases the first match and ignores an object that is not listed. The check against end()
        // is needed because erasing end() is undefined.
        if (const auto found = std::ranges::find(hidden, mapObject); found != hidden.end()) {
            hidden.erase(found);
        }
    }
    // Returns a new list, so the caller may add to or remove from the hidden buildings while it
    // walks the result. An unknown sector gives an empty list.
    MapObjectList GetHiddenBuildingByLockedSector(std::string_view lockedSectorId) const override {
        MapObjectList list;
        std::ranges::copy_if(hidden, std::back_inserter(list),
                             [&](const auto& record) { return record->LockedSectorId() == lockedSectorId; });
        return list;
    }
    MapObjectList GetHiddenBuildingById(int typeId) const override {
        MapObjectList list;
        std::ranges::copy_if(hidden, std::back_inserter(list),
                             [&](const auto& record) { return record->ObjectTypeID().Value() == typeId; });
        return list;
    }
    MapObjectList hidden;
};

// Products by the building type that makes them.
class ProductsByBuilding final : public IProductsData {
public:
    void Add(int id, int buildingId) {
        auto product = std::make_shared<Product>();
        product->ProductTypeID = IntValue(id);
        product->BuildingData = BuildingForProductData{buildingId, 1};
        m_all.push_back(product);
    }
    const std::vector<std::shared_ptr<Product>>& Products() const override { return m_all; }
    // The check for BuildingData comes first because a product may have none, and reading through
    // an empty one would be undefined.
    std::vector<std::shared_ptr<Product>> GetAllProductIdByBuildingId(int buildingId) const override {
        std::vector<std::shared_ptr<Product>> list;
        std::ranges::copy_if(m_all, std::back_inserter(list), [buildingId](const auto& product) {
            return product->BuildingData && product->BuildingData->BuildingId == buildingId;
        });
        return list;
    }
    std::shared_ptr<Product> GetProduct(Id<Product>) const override { return nullptr; }
    std::shared_ptr<Product> GetProduct(int) const override { return nullptr; }
    std::shared_ptr<Product> GetProductByBuildingIdAndLevel(int, int) const override { return nullptr; }
    int GetProductIdByBuildingIdAndLevel(int, int) const override { return 0; }

private:
    std::vector<std::shared_ptr<Product>> m_all;
};

// A warehouse of product counts.
class Warehouse final : public FakePlayerResources {
public:
    using FakePlayerResources::GetProductCount;
    std::map<int, int> stock;
    // Looks up with find, so asking for a product that is not in stock gives 0 without adding an
    // entry.
    int GetProductCount(Id<Product> productId) const override {
        const auto found = stock.find(productId.Value());
        return found != stock.end() ? found->second : 0;
    }
    // Does not stop at zero. Taking 7 from a stock of 7 leaves 0, but taking it twice would leave
    // -7, so the checks for 0 also catch a withdrawal that is repeated.
    void RemoveProduct(Id<Product> productId, int count) override { stock[productId.Value()] -= count; }
};

// Puts the warehouse behind the player's profile, the way the service reaches the stock. Tests set
// and read warehouse.stock directly.
class WarehouseProfile final : public FakePlayerProfile {
public:
    IPlayerResources& PlayerResources() override { return warehouse; }
    Warehouse warehouse;
};

// Makes a model of the asked type and level, as the generator does from its prototypes.
class ModelGenerator final : public StubMapObjectsGenerator {
public:
    // Makes a model for whatever type and level it is asked for, without looking in the catalogue.
    // When a swap to an unknown target puts nothing on the map, that is therefore the service's
    // doing. The kind stays at the default of Building.
    std::shared_ptr<IMapObject> GetMapObjectModel(Id_IMapObjectType typeId, int level) override {
        auto model = std::make_shared<Building>();
        model->typeId = typeId;
        model->level = level;
        return model;
    }
};

class AnalyticsRecord final : public fd::testing::QueltAnalyticsStub {
public:
    void BuildingDiscovered(int buildingId, int level) override {
        discovered.emplace_back(buildingId, level);
    }
    std::vector<std::pair<int, int>> discovered;
};

// The catalogue with the lookups the swaps and the unlock conditions use: by kind (the entries'
// kinds) and the last level of a type.
class Catalogue final : public StubMapObjectsData {
public:
    using StubMapObjectsData::GetAllMapObjectsByBuildingType;
    // Works like TypedMap's lookup: the list for the kind is refilled at each call, its address
    // stays the same, and a kind without entries gives an empty list. Entries without an object
    // are skipped because their kind cannot be read.
    const EntryList* GetAllMapObjectsByBuildingType(MapObjectintTypes kind) override {
        EntryList& list = m_byKind[kind];
        list.clear();
        for (const auto& [key, entry] : entries) {
            if (entry != nullptr && entry->MapObjectType() == kind) {
                list.push_back(entry);
            }
        }
        return &list;
    }
    // Takes the highest level filed for the type, whatever the order of the entries, and gives 0
    // for an unknown type. With statue levels 1 to 3 the result is 3.
    int GetLastLevelByBuildingId(int buildingId) override {
        int last = 0;
        for (const auto& [key, entry] : entries) {
            if (key.first == buildingId) {
                last = std::max(last, key.second);
            }
        }
        return last;
    }

private:
    std::map<MapObjectintTypes, EntryList> m_byKind;
};

// Builds a service with its doubles for one test. Nothing is shared between tests except the
// logging channels, which SetUp and TearDown switch. A test adjusts the doubles, or swaps one of
// the service's pointers, before the call it examines.
class BuildingServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Log messages are part of what the tests check through LogCount, so the channels must be
        // open before the service does anything. The setting is global, which is why TearDown
        // closes it again.
        Logging::ActiveChannels(LoggingChannel::All);
        town->sector = BusinessSectorsTypes::Town;
        // The service finds standing buildings through the city's maps, so the town must be listed
        // there before a test counts, numbers or swaps anything.
        city->CityMaps().push_back(town);
        service.jBaseConstructor = &constructor;
        service.jBuildingEndpoints = &endpoints;
        service.jCityMapEndpoints = &roadEndpoints;
        service.jSignalOnMapObjectBuildFinished = &buildFinished;
        service.jBuildingsUnlockService = &unlocks;
        service.jUserCity = city.get();
        service.jMapObjectsData = &catalogue;
        service.jGeneralTutorial = &tutorial;
        service.jSignalOnBuildStared = &buildStarted;
        service.jSignalOnBuildStartedVerified = &buildVerified;
        service.jOnUpdateBuildingShopDataSignal = &shopUpdated;
        service.jCurrentTutorialStepFinishSignal = &stepFinished;
        service.jMapObjectAddedSignal = &objectAdded;
        service.jMapObjectsGenerator = &generator;
        service.jBuildingShopService = &shop;
        // Edit mode is off by default. The test of the layout points this member at an EditModeOn
        // instead, before it hands over a run.
        service.jEditModeService = &editModeOff;
        service.jBuildingConstructor = &cellFinder;
        service.jSwapData = &swapBalance;
        service.jTriggersService = &triggers;
        service.jConditionTriggeredSignal = &triggered;
        service.jUnlockSectorService = &hiddenBuildings;
        service.jProductsData = &products;
        // The profile is not given to the service directly: it is bound in the container that
        // profileFinder was built with, and the service gets that finder below. Without this
        // binding there would be no stock to withdraw products from.
        services.Bind<IPlayerProfile>().ToValue(profile);
        service.jCityMapServices = &profileFinder;
        service.jQueltAnalytics = &analytics;
        service.jSignalSwapBuilding = &swapSignal;
        service.jSignalSwappedBuildingData = &swappedSignal;
    }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    // A building put on the town map and handed to the service, as the map does when it mounts it.
    std::shared_ptr<Building> Mount(std::shared_ptr<Building> building) {
        // The building goes on the map before the service hears of it, so the service finds it
        // already standing when it counts its type. The numbering test relies on this to show that
        // a new building does not count itself.
        town->objects.push_back(building);
        service.ConstructMapObject(building, nullptr);
        return building;
    }
    // Files a level of the default house type alone. Its time and experience are what the service
    // should read from the catalogue, so tests give them values that differ from those in the
    // unlock tables.
    void AddPrototype(int level, int maxConstructionTime, int experienceUp = 0) {
        auto prototype = MakeBuilding(level);
        prototype->maxConstructionTime = maxConstructionTime;
        prototype->experienceUp = experienceUp;
        catalogue.entries[{kHouse, level}] = prototype;
    }
    // Counts the messages that contain the text, not the times it occurs. Tests compare with an
    // exact number, so a message logged twice fails as well as one that is missing.
    int LogCount(const std::string& text) const {
        const auto messages = log.Messages();
        return static_cast<int>(std::count_if(
            messages.begin(), messages.end(),
            [&](const std::string& message) { return message.find(text) != std::string::npos; }));
    }

    engine::ScopedLogCapture log;
    // Shared by the service and the tests, so an id drawn by either moves the other's next one on.
    TempMapIdCounter constructor;
    Endpoints endpoints;
    RoadEndpoints roadEndpoints;
    UnlockTables unlocks;
    Catalogue catalogue;
    Tutorial tutorial;
    SignalOnBuildStared buildStarted;
    SignalOnBuildStartedVerified buildVerified;
    OnUpdateBuildingShopDataSignal shopUpdated;
    CurrentTutorialStepFinishSignal stepFinished;
    SignalOnMapObjectBuildFinished buildFinished;
    MapObjectAddedSignal objectAdded;
    ModelGenerator generator;
    fd::testing::BuildingShopServiceStub shop;
    fd::testing::EditModeServiceStub editModeOff;
    BuildingConstructor cellFinder;  // not asked: no test constructs a building without its cell
    std::shared_ptr<TypedMap> town = std::make_shared<TypedMap>();
    std::shared_ptr<MUserCity> city = std::make_shared<MUserCity>();
    SwapBalance swapBalance;
    ConditionTriggeredSignal triggered;
    // Keeps a reference to the signal declared just above, the same one the service listens to;
    // with another signal, Fire would reach nobody.
    Triggers triggers{triggered};
    HiddenBuildings hiddenBuildings;
    ProductsByBuilding products;
    WarehouseProfile profile;
    ioc::InjectionBinder services;
    // Works on the container declared before it. Members are built in the order they are declared,
    // so the container already exists when its reference is taken.
    CityMapServices profileFinder{services};
    AnalyticsRecord analytics;
    SignalSwapBuilding swapSignal;
    SignalSwappedBuildingData swappedSignal;
    // As the last member it is destroyed first, while the doubles its pointers name still exist. A
    // double declared after it would be gone by the time the service is destroyed.
    BuildingService service;
};

// Loading the swaps: the start-up goes on before the answer; the answer's swaps are done (listed
// twice, the first is kept and the second logged), and the balance's swaps whose source is not
// among them wait. What a reward naming a type names follows the done swap's rules.
TEST_F(BuildingServiceTest, TheSwapsDoneComeFromTheAnswerAndRedirectRewardsByTheirRules) {
    using Object = SwapObjectType;
    using Rule = SwapRuleType;
    // Three swaps of the balance: 10 will be in the server's list, while 20 and 30 will not, one
    // with a target and one without. Both kinds must go on waiting.
    swapBalance.swaps = {{10, 11, {}, {}}, {20, 21, {}, {}}, {30, 0, {}, {}}};
    bool completed = false;
    service.InitSwapBuildingsData([&completed] { completed = true; });
    EXPECT_TRUE(completed) << "the start-up does not wait for the answer";
    ASSERT_EQ(endpoints.swapRequests.size(), 1u);
    EXPECT_EQ(service.GetSwapRuleByWorthId(10), -1) << "nothing is done before the answer";

    // Covers each way a reward can be treated: 10 has no rules, 40 replaces in rewards, 50 removes
    // there, and 60 has a rule for the map but none for rewards. The last entry lists 10 again
    // with another target and must lose to the first.
    endpoints.swapRequests[0]({
        {10, 11, {}},
        {40, 41, {{Object::ObjectsOnMap, Rule::RemoveObject}, {Object::ObjectInReward, Rule::ReplaceObject}}},
        {50, 51, {{Object::ObjectsOnMap, Rule::ReplaceObject}, {Object::ObjectInReward, Rule::RemoveObject}}},
        {60, 61, {{Object::ObjectsOnMap, Rule::ReplaceObject}}},
        {10, 12, {{Object::ObjectInReward, Rule::RemoveObject}}},
    });
    EXPECT_EQ(LogCount("The swap of building 10 is listed twice"), 1);

    struct Row {
        int buildingId;
        int redirectedTo;
        bool swapped;
    };
    // Three kinds of result appear: the new type, 0 for a reward that is dropped, and -1 for a
    // building without a done swap. For example, 10 without rules gives its target 11, but 60,
    // which has rules and none for rewards, gives 0.
    for (const Row& row : {Row{10, 11, true}, Row{40, 41, true}, Row{50, 0, true}, Row{60, 0, true},
                           Row{20, -1, false}, Row{30, -1, false}, Row{99, -1, false}}) {
        SCOPED_TRACE(row.buildingId);
        EXPECT_EQ(service.GetSwapRuleByWorthId(row.buildingId), row.redirectedTo);
        EXPECT_EQ(service.IsSwapMapBuilding(row.buildingId), row.swapped);
    }
    std::vector<int> waiting;
    for (const SwapGameBuildingsData& swap : service.SwapBuildingsData()) {
        waiting.push_back(swap.SourceBuildingId);
    }
    EXPECT_EQ(waiting, (std::vector<int>{20, 30}));
    // Five swaps were answered and the second one for 10 was left out, which leaves four. From the
    // balance, 10 has gone and 20 and 30 wait.
    EXPECT_EQ(service.SwappedBuildingsData().size(), 4u);
    EXPECT_FALSE(service.IsRemovedSwapBuildingProduct(1)) << "only a swap done here withdraws products";
}

// Two level-1 houses and one level-2 house count as four: the next one is instance 5, and the
// new building does not count itself.
TEST_F(BuildingServiceTest, ANewBuildingIsNumberedByTheLevelsOfItsTypeInTheCity) {
    for (const int level : {1, 1, 2}) {
        town->objects.push_back(MakeBuilding(level));
    }
    auto other = MakeBuilding(3);
    // A building of another type at level 3. If it were counted as well, the sum would be 7 and
    // the new house would be numbered 8 instead of 5.
    other->typeId = kHouse + 1;
    town->objects.push_back(other);

    const auto building = Mount(MakeBuilding(1));
    EXPECT_EQ(building->instanceIndex, 5);
    // The levels now add up to 1 + 1 + 2 + 1 = 5, so the next house would be instance 6.
    EXPECT_EQ(service.GetInstanceIdByObjectTypeId(kHouse), 6) << "standing, the new one counts";
}

// Temporary ids come from one counter, whoever draws them.
TEST_F(BuildingServiceTest, TemporaryIdsComeFromOneCounter) {
    const auto first = Mount(MakeBuilding(1));
    // Drawn between two constructions. If the service had a counter of its own, the building
    // mounted next would get -2 a second time, and two objects would share a temporary id.
    const int drawnElsewhere = constructor.GetTempMapId().Value();
    const auto third = Mount(MakeBuilding(1));
    EXPECT_EQ(first->mapId.Value(), -1);
    EXPECT_EQ(drawnElsewhere, -2);
    EXPECT_EQ(third->mapId.Value(), -3);
}

// The server gets the sector, the type, the cell and the level parameter (0 for level 1); the
// answer commits the server id and verifies a building that still builds.
TEST_F(BuildingServiceTest, TheServersAnswerCommitsItsIdAndVerifiesTheBuilding) {
    // Gives the buildings time left to build. The answer marks a building verified only while it
    // is under construction, so with 0 seconds the check on levelOne would fail.
    unlocks.constructionTime = 60;
    int started = 0;
    std::vector<int> verifiedIds;
    const auto startedConnection =
        buildStarted.AddListener([&](const std::shared_ptr<IMapObject>&) { ++started; });
    const auto verifiedConnection = buildVerified.AddListener(
        [&](const std::shared_ptr<IMapObject>& object) { verifiedIds.push_back(object->MapID().Value()); });
    const auto levelOne = Mount(MakeBuilding(1));
    const auto levelTwo = Mount(MakeBuilding(2));
    const auto levelZero = Mount(MakeBuilding(0));

    ASSERT_EQ(endpoints.constructs.size(), 3u);
    const auto& sent = endpoints.constructs[0];
    EXPECT_EQ(sent.sectorId, static_cast<int>(BusinessSectorsTypes::Town));
    EXPECT_EQ(sent.buildingId, kHouse);
    // The building stands at (4.7, 9.2), and the request names the whole cell it lies in.
    EXPECT_EQ(sent.cell, (engine::Vector2Int{4, 9}));
    EXPECT_EQ(sent.isFree, 0);
    EXPECT_EQ(endpoints.constructs[0].level, 0);
    EXPECT_EQ(endpoints.constructs[1].level, 2);
    EXPECT_EQ(endpoints.constructs[2].level, 0);
    EXPECT_EQ(levelZero->level, 1) << "a level-0 building becomes level 1";
    EXPECT_EQ(started, 3);
    EXPECT_FALSE(levelOne->verified);
    EXPECT_EQ(levelOne->buildTime, 60);

    endpoints.constructs[0].onSuccess(SuccessfulBuildResponse{41, nullptr});
    EXPECT_EQ(levelOne->mapId.Value(), 41);
    EXPECT_TRUE(levelOne->verified);
    // The listener reads the id during the signal. Seeing 41 there, and not -1, shows that the
    // server's id is set before the signal goes out, which its listeners depend on.
    EXPECT_EQ(verifiedIds, std::vector<int>{41});

    // Plays a construction whose timer ran out before the answer came. The id must still be taken
    // over, otherwise the finished building would keep its temporary one.
    levelTwo->buildTime = 0;
    endpoints.constructs[1].onSuccess(SuccessfulBuildResponse{42, nullptr});
    EXPECT_EQ(levelTwo->mapId.Value(), 42);
    EXPECT_FALSE(levelTwo->verified) << "a finished building is not marked verified";
}

// An answer for a building removed meanwhile is logged and changes nothing.
TEST_F(BuildingServiceTest, AnAnswerForARemovedBuildingChangesNothing) {
    int verifiedCount = 0;
    const auto connection =
        buildVerified.AddListener([&](const std::shared_ptr<IMapObject>&) { ++verifiedCount; });
    unlocks.constructionTime = 60;
    const auto building = Mount(MakeBuilding(1));
    // Removed after the request was sent and before the answer, the only moment in which such an
    // answer can arrive.
    building->removed = true;
    int answered = 0;
    endpoints.constructs[0].onSuccess(SuccessfulBuildResponse{41, nullptr});
    service.ConstructMapObject(nullptr, [&](int) { ++answered; });

    // The building keeps the temporary id it drew when it was mounted; 41 is not taken over.
    EXPECT_EQ(building->mapId.Value(), -1);
    EXPECT_FALSE(building->verified);
    EXPECT_EQ(verifiedCount, 0);
    EXPECT_EQ(LogCount("came after it was removed"), 1);
}

// One kind of building with its record in the unlock tables. An empty unlockTime means that there
// is no record, and wrongConfig whether that must be logged.
struct TimeCase {
    const char* name;
    MapObjectintTypes kind;
    std::optional<int> unlockTime;
    int expected;
    bool wrongConfig;
};

class ConstructionTimeTest : public BuildingServiceTest, public ::testing::WithParamInterface<TimeCase> {};

// Dwellings and decorations are timed by the catalogue, the others by their instance's record; a
// missing record is logged and timed by the catalogue, never as an instant build.
TEST_P(ConstructionTimeTest, StartsTheTimerWithTheRightTime) {
    const TimeCase& c = GetParam();
    // The catalogue's 300 differs from the record's 45, so the resulting time shows which source
    // was used.
    AddPrototype(1, 300);
    unlocks.constructionTime = c.unlockTime;
    const auto building = Mount(MakeBuilding(1, c.kind));
    EXPECT_EQ(building->buildTime, c.expected);
    EXPECT_EQ(LogCount("WRONG CONFIG!"), c.wrongConfig ? 1 : 0);
}

// The dwelling has a record of 45 and must still take 300, and the decoration may lack a record
// without a log line. For a factory the record wins with 45; without one it falls back to 300, and
// the missing record is reported.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ConstructionTimeTest,
    ::testing::Values(TimeCase{"Dwelling", MapObjectintTypes::DwellingHouse, 45, 300, false},
                      TimeCase{"Decoration", MapObjectintTypes::Decoration, std::nullopt, 300, false},
                      TimeCase{"Factory", MapObjectintTypes::Factory, 45, 45, false},
                      TimeCase{"FactoryWithoutRecord", MapObjectintTypes::Factory, std::nullopt, 300, true}),
    [](const auto& test) { return std::string(test.param.name); });

// The progress bar's time: the next level for an ordinary building; 0 with a warning without a
// prototype. The reward is the prototype's experience.
TEST_F(BuildingServiceTest, StandingBuildingsAreTimedByTheirNextLevel) {
    AddPrototype(2, 120, 7);
    auto standing = MakeBuilding(1);
    standing->mapId = 15;
    town->objects.push_back(standing);
    // Building 15 is at level 1, and the catalogue holds level 2 alone. The 120 can therefore only
    // come from the level after the building's own.
    EXPECT_EQ(service.GetBuildingConstructionTime(Id_IMapObject(15)), 120);
    EXPECT_EQ(service.GetBuildingConstructionTime(Id_IMapObject(16)), 0);
    EXPECT_EQ(LogCount("Can not retrieve construction time from a null building with MapId: 16"), 1);
    EXPECT_EQ(service.GetBuildingConstructionReward(MapObjectId{kHouse, 2, 0}), 7);
    EXPECT_EQ(service.GetBuildingConstructionReward(MapObjectId{kHouse, 3, 0}), 0);
}

// A building restored during a tutorial step is restored through the tutorial first; the
// ordinary restore follows once the step finished and the server's id is back, and names it.
TEST_F(BuildingServiceTest, ARestoreDuringATutorialStepWaitsForTheStepAndTheServersId) {
    tutorial.step = std::make_shared<ActionStep>();
    auto stored = MakeBuilding(1);
    stored->restored = true;
    stored->mapId = 27;
    Mount(stored);
    ASSERT_EQ(endpoints.restores.size(), 1u);
    EXPECT_TRUE(endpoints.restores[0].tutorial);
    EXPECT_EQ(endpoints.restores[0].mapId, 27);
    // The stored id 27 went into the request, and the building itself now carries a temporary id.
    // Until the server answers, the building cannot be named to it by its own id.
    EXPECT_EQ(stored->mapId.Value(), -1);

    // The step ends before the answer. This alone must not send the ordinary restore, since the id
    // it would have to name is not back yet.
    stepFinished.Dispatch(3);
    EXPECT_EQ(endpoints.restores.size(), 1u) << "the temporary id -1 would name building 1";

    // The second of the two conditions is met here, and the ordinary restore leaves from within
    // the answer, with the id the server returned.
    endpoints.restores[0].onSuccess(27);
    EXPECT_EQ(stored->mapId.Value(), 27);
    EXPECT_EQ(shop.removed, (std::vector<int>{27})) << "the restored building leaves the shop's storage";
    ASSERT_EQ(endpoints.restores.size(), 2u);
    EXPECT_FALSE(endpoints.restores[1].tutorial);
    EXPECT_EQ(endpoints.restores[1].mapId, 27);
    EXPECT_EQ(endpoints.restores[1].cell, (engine::Vector2Int{4, 9}));

    // A later step must not send the restore again, so the service has to stop waiting once the
    // request has gone.
    stepFinished.Dispatch(4);
    EXPECT_EQ(endpoints.restores.size(), 2u) << "sent once";
}

// Answered before the step finished, the ordinary restore leaves with the step; without a
// tutorial step the ordinary restore goes at once.
TEST_F(BuildingServiceTest, ARestoreAnsweredBeforeTheStepEndsLeavesWithTheStep) {
    tutorial.step = std::make_shared<ActionStep>();
    auto stored = MakeBuilding(1);
    stored->restored = true;
    stored->mapId = 27;
    Mount(stored);
    // The same two events in the other order: the id is back first, and the request must wait for
    // the step to end.
    endpoints.restores[0].onSuccess(27);
    EXPECT_EQ(endpoints.restores.size(), 1u);
    stepFinished.Dispatch(3);
    ASSERT_EQ(endpoints.restores.size(), 2u);
    EXPECT_EQ(endpoints.restores[1].mapId, 27);

    tutorial.step = nullptr;
    auto other = MakeBuilding(1);
    other->restored = true;
    // A stored building may carry a negative id. The request names it by its absolute value, 8,
    // while the building itself gets a new temporary id.
    other->mapId = -8;
    Mount(other);
    ASSERT_EQ(endpoints.restores.size(), 3u);
    EXPECT_FALSE(endpoints.restores[2].tutorial);
    EXPECT_EQ(endpoints.restores[2].mapId, 8);
    EXPECT_TRUE(endpoints.constructs.empty()) << "restored buildings are not constructed anew";
}

// Server records commit their ids to the buildings spawned at their cells; a record without one
// is logged once and skipped.
TEST_F(BuildingServiceTest, SyncBuildingsCommitsByCellAndLogsAMissingOne) {
    auto spawned = MakeBuilding(1);
    spawned->mapId = -4;
    // The cell is the key: the service looks for a record's building by the cell of the record's
    // position, not by id or type.
    IBuildingService::SpawnedBuildings buildings{{{3, 5}, spawned}};
    auto matching = MakeBuilding(1);
    // Lies inside cell (3, 5). Rounding would give (4, 6) and miss the building, so this also
    // fixes how a position becomes a cell.
    matching->position = {3.5f, 5.9f};
    matching->mapId = 77;
    auto unmatched = MakeBuilding(1);
    unmatched->position = {8.0f, 1.0f};
    unmatched->mapId = 78;

    // The record without a building comes first. That the second one still commits id 77 shows
    // that the loop goes on after the logged miss.
    service.SyncBuildings(buildings, {MapObjectData{unmatched}, MapObjectData{matching}});
    EXPECT_EQ(spawned->mapId.Value(), 77);
    EXPECT_EQ(LogCount("[SyncBuildings] Can't find mapObject at position"), 1);
}

// The debug removal names the building by its absolute id and takes it off its map on the answer;
// a sync verifies the building again on its answer, unless it was removed meanwhile.
TEST_F(BuildingServiceTest, RemovalsAndSyncsActOnTheAnswer) {
    auto standing = MakeBuilding(1);
    // A temporary id, to show that the sign is dropped: the request must say "6".
    standing->mapId = -6;
    town->objects.push_back(standing);
    int removedCalls = 0;
    service.DebugRemoveBuilding(standing, [&] { ++removedCalls; });
    ASSERT_EQ(endpoints.removals.size(), 1u);
    EXPECT_EQ(endpoints.removals[0].first, "6");
    EXPECT_EQ(town->objects.size(), 1u) << "nothing changes before the answer";
    endpoints.removals[0].second(true);
    EXPECT_TRUE(town->objects.empty());
    EXPECT_EQ(removedCalls, 1);

    auto synced = MakeBuilding(1);
    synced->mapId = 30;
    auto gone = MakeBuilding(1);
    gone->mapId = 31;
    int answers = 0;
    service.SyncBuilding(*synced, [&](const SyncBuildingResponse&) { ++answers; });
    service.SyncBuilding(*gone, [&](const SyncBuildingResponse&) { ++answers; });
    // The flag is cleared as soon as the sync is sent, so until the answer the building counts as
    // not confirmed.
    EXPECT_FALSE(synced->verified);
    ASSERT_EQ(endpoints.syncs.size(), 2u);
    EXPECT_EQ(endpoints.syncs[0].first, 30);
    // Removed between its request and its answer, while the other building stays. Both answers are
    // then played, and only the one for the standing building may verify it and run the callback.
    gone->removed = true;
    endpoints.syncs[0].second(SyncBuildingResponse{});
    endpoints.syncs[1].second(SyncBuildingResponse{});
    EXPECT_TRUE(synced->verified);
    EXPECT_FALSE(gone->verified);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(LogCount("came after it was removed"), 1);
}

// A piece of a run of the given kind at a cell.
std::shared_ptr<Building> MakePiece(const std::string& kind, Vector2F position) {
    // The kinds differ only in the interfaces their classes have, since the service tells them
    // apart by these. A kind that is not listed gives a plain building, neither road nor
    // adornment, for the run that must send nothing.
    std::shared_ptr<Building> piece;
    if (kind == "road") {
        piece = std::make_shared<Road>();
    } else if (kind == "adornment") {
        piece = std::make_shared<Adornment>();
    } else if (kind == "paving") {
        piece = std::make_shared<PavingPiece>();
    } else {
        piece = std::make_shared<Building>();
    }
    piece->position = position;
    return piece;
}

// The expected lines are split by time: sent is what leaves at once, and afterStep what the end of
// a tutorial step adds. An ordinary run has nothing in the second list.
struct RunCase {
    const char* name;
    std::string kind;
    bool tutorialStep;
    std::vector<std::string> sent;       // at once
    std::vector<std::string> afterStep;  // added at the next finished tutorial step
};

class RoadRunTest : public BuildingServiceTest, public ::testing::WithParamInterface<RunCase> {};

// A run is finished at once (construction time 0, the finished signal for its last piece) and sent
// by the kind of its first piece: during a tutorial step through the tutorial first, and the
// ordinary request without a completion once the step finished.
TEST_P(RoadRunTest, SendsTheRunByTheKindOfItsFirstPiece) {
    const RunCase& c = GetParam();
    if (c.tutorialStep) {
        tutorial.step = std::make_shared<ActionStep>();
    }
    // The position (3.9, 7.2) belongs to cell (3, 7), next to the last piece at (4, 7). Rounding
    // would put both pieces on the same cell.
    const auto first = MakePiece(c.kind, {3.9f, 7.2f});
    const auto last = MakePiece(c.kind, {4.0f, 7.0f});
    std::vector<std::shared_ptr<IMapObject>> finished;
    const auto connection = buildFinished.AddListener(
        [&](const std::shared_ptr<IMapObject>& piece) { finished.push_back(piece); });
    std::vector<int> answeredRoads;
    service.ConstructRoad(1, 6, {first, last}, {31, 32}, [&](const CreateRoadResponse& answer) {
        for (const Id_IMapObject id : answer.Roads) {
            answeredRoads.push_back(id.Value());
        }
    });

    // The pieces' build times start empty, so 0 here means that the service started and ended
    // their construction at once, whatever the server says later.
    EXPECT_EQ(first->buildTime, 0);
    EXPECT_EQ(last->buildTime, 0);
    EXPECT_EQ(finished, (std::vector<std::shared_ptr<IMapObject>>{last}));
    EXPECT_EQ(roadEndpoints.sent, c.sent);
    // A run of another kind sends nothing and has no handler to call. For the others the first
    // request carries the completion, and calling it must pass the server's ids on to the caller.
    if (!roadEndpoints.handlers.empty() && roadEndpoints.handlers[0]) {
        roadEndpoints.handlers[0](CreateRoadResponse{{Id_IMapObject(1201), Id_IMapObject(1202)}, {}, {}});
        EXPECT_EQ(answeredRoads, (std::vector<int>{1201, 1202}));
    }

    // Two steps end one after the other. The first may release the ordinary request; the second
    // must add nothing, so the list is compared after both.
    stepFinished.Dispatch(3);
    stepFinished.Dispatch(4);
    std::vector<std::string> expected = c.sent;
    expected.insert(expected.end(), c.afterStep.begin(), c.afterStep.end());
    EXPECT_EQ(roadEndpoints.sent, expected) << "the ordinary request goes once";
    // Holds for the tutorial and the ordinary road request alike: both must name the pieces that
    // the new road replaces. For adornments the list is empty and nothing is compared.
    for (const std::vector<int>& old : roadEndpoints.oldMapIds) {
        EXPECT_EQ(old, (std::vector<int>{31, 32}));
    }
}

// A wall or tile is both a road and an adornment, and its row expects the adornment request, so
// the service has to ask for the adornment first. In the tutorial rows only the first request is
// marked as answered, so the caller hears back once.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RoadRunTest,
    ::testing::Values(RunCase{"Road", "road", false, {"road 1 6 3,7 4,7 answered"}, {}},
                      RunCase{"RoadDuringATutorialStep",
                              "road",
                              true,
                              {"tutorial road 1 6 3,7 4,7 answered"},
                              {"road 1 6 3,7 4,7"}},
                      RunCase{"Adornment", "adornment", false, {"adornment 1 6 3,7 4,7 answered"}, {}},
                      RunCase{"WallOrTile", "paving", false, {"adornment 1 6 3,7 4,7 answered"}, {}},
                      RunCase{"AdornmentDuringATutorialStep",
                              "adornment",
                              true,
                              {"tutorial adornment 1 6 3,7 4,7 answered"},
                              {"adornment 1 6 3,7 4,7"}},
                      RunCase{"OtherKind", "building", false, {}, {}}),
    [](const auto& test) { return std::string(test.param.name); });

// In edit mode the run goes to the layout with its cells and sector, and to the server not at
// all; the layout's answer reaches the completion.
TEST_F(BuildingServiceTest, InEditModeARunGoesToTheLayoutOnly) {
    EditModeOn editMode;
    // Replaces the fixture's service for edit mode, which is off. It has to happen before
    // ConstructRoad, where the service chooses between the layout and the server.
    service.jEditModeService = &editMode;
    const auto first = MakePiece("road", {2.0f, 5.0f});
    const auto second = MakePiece("road", {3.0f, 5.0f});
    std::vector<std::map<int, int>> answers;
    service.ConstructRoad(static_cast<int>(BusinessSectorsTypes::Farm), 6, {first, second}, {},
                          [&](const CreateRoadResponse& answer) { answers.push_back(answer.FreeBuildings); });

    EXPECT_TRUE(roadEndpoints.sent.empty());
    // The pieces are finished at once in edit mode too, although no request is sent for them.
    EXPECT_EQ(first->buildTime, 0);
    ASSERT_EQ(editMode.added.size(), 1u);
    EXPECT_EQ(editMode.added[0].positions, (std::vector<engine::Vector2Int>{{2, 5}, {3, 5}}));
    EXPECT_EQ(editMode.added[0].sector, BusinessSectorsTypes::Farm);
    EditModeCreateRoadResponse answer;
    answer.FreeBuildings = {{6, 1}};
    // Plays the layout's answer. Its free buildings must come out in the response type that the
    // caller's completion takes, the same one a server answer uses.
    editMode.added[0].onComplete(answer);
    EXPECT_EQ(answers, (std::vector<std::map<int, int>>{{{6, 1}}}));

    // Outside edit mode the end of a step can release a waiting request. Here there must be none,
    // or the run would reach the server after all.
    stepFinished.Dispatch(3);
    EXPECT_TRUE(roadEndpoints.sent.empty());
}

struct FinalizeCase {
    const char* name;
    int mapId;
    bool restored;
    bool waits;
};

class FinalizeTest : public BuildingServiceTest, public ::testing::WithParamInterface<FinalizeCase> {};

// A finished construction clears the verified flag and sends nothing; one the server has not
// confirmed yet (a temporary id, or a restore) listens for its verification until it comes for
// this building.
TEST_P(FinalizeTest, AFinishedConstructionWaitsForItsVerificationWhenUnconfirmed) {
    const FinalizeCase& c = GetParam();
    auto building = MakeBuilding(1);
    building->mapId = c.mapId;
    building->restored = c.restored;
    // Taken before the calls, because the checks below are about listeners added to the signal and
    // not about their total.
    const std::size_t listeners = buildVerified.ListenerCount();
    int called = 0;
    service.FinalizeMapObjectConstruction(*building, [&](const SyncBuildingResponse&) { ++called; });
    // The second call for the same building must not add a second listener: the count below grows
    // by one, not by two.
    service.FinalizeMapObjectConstruction(*building, [&](const SyncBuildingResponse&) { ++called; });

    EXPECT_FALSE(building->verified);
    EXPECT_TRUE(endpoints.constructs.empty() && endpoints.restores.empty() && endpoints.syncs.empty());
    EXPECT_TRUE(roadEndpoints.sent.empty());
    EXPECT_EQ(buildVerified.ListenerCount(), listeners + (c.waits ? 1 : 0));

    // A signal for some other building must leave the listener in place, or this building's own
    // verification would later go unheard.
    buildVerified.Dispatch(MakeBuilding(1));
    EXPECT_EQ(buildVerified.ListenerCount(), listeners + (c.waits ? 1 : 0)) << "another building's";
    // The building's own verification ends the wait. For the confirmed row nothing was waiting,
    // and the count is the same before and after.
    buildVerified.Dispatch(building);
    EXPECT_EQ(buildVerified.ListenerCount(), listeners);
    // The callbacks passed in are not run, neither by the two calls nor by the verification.
    EXPECT_EQ(called, 0);
}

// The sign of the id does not settle it alone: 27 needs no wait for an ordinary building but does
// for a restored one, whose restore may still be unanswered. An id of 0 waits like a negative one.
INSTANTIATE_TEST_SUITE_P(Buildings, FinalizeTest,
                         ::testing::Values(FinalizeCase{"TemporaryId", -3, false, true},
                                           FinalizeCase{"NoIdYet", 0, false, true},
                                           FinalizeCase{"Restored", 27, true, true},
                                           FinalizeCase{"Confirmed", 27, false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// One situation of the player with the shop entry it must lead to. The unlockLevel is the level
// the entry shows, which is not always the type's own unlock level.
struct ShopCase {
    const char* name;
    int playerLevel;
    int maxInstances;
    int inCity;
    bool nextInstance;
    BuildingState state;
    int unlockLevel;
    bool priced;
};

class ShopStateTest : public BuildingServiceTest, public ::testing::WithParamInterface<ShopCase> {};

// Sets the tables and the number of houses in the town, then asks for the shop entry of a house
// that is not on the map. The state has to follow from the player's level, the limit, the count
// and whether a later instance is announced.
TEST_P(ShopStateTest, TellsTheShopWhetherOneMoreCanBeBuilt) {
    const ShopCase& c = GetParam();
    unlocks.playerLevel = c.playerLevel;
    unlocks.unlockLevel = 3;
    unlocks.maxInstances = c.maxInstances;
    unlocks.nextInstance = c.nextInstance;
    // Set in each case, but the tables hand it out only when nextInstance is true. A 9 in an entry
    // therefore means that the service used the announced next instance.
    unlocks.nextPlayerLevel = 9;
    for (int i = 0; i < c.inCity; ++i) {
        town->objects.push_back(MakeBuilding(1));
    }
    const auto shown = MakeBuilding(1);
    const BuildingsShopItemData data = service.GetBuildingShopItemData(shown);
    EXPECT_EQ(data.MapObjectData, shown);
    EXPECT_EQ(data.BuildingState, c.state);
    EXPECT_EQ(data.UnlockLevel, c.unlockLevel);
    EXPECT_EQ(data.NextInstancePrice.has_value(), c.priced);
    EXPECT_EQ(data.CurrentBuildingsCount, c.inCity);
    EXPECT_EQ(data.LimitBuildingCount, c.maxInstances);
}

// At level 2 of 3 the entry names level 3. With 1 of 2 standing one more can be built, the one
// case with a price. With 2 of 2 the entry names level 9 if another instance follows; with 3 of 2
// and none to follow it is at its maximum.
INSTANTIATE_TEST_SUITE_P(
    States, ShopStateTest,
    ::testing::Values(ShopCase{"BelowTheUnlockLevel", 2, 2, 0, false, BuildingState::UnlockAt, 3, false},
                      ShopCase{"NoInstanceOpen", 5, 0, 0, false, BuildingState::Locked, 3, false},
                      ShopCase{"RoomForOneMore", 5, 2, 1, false, BuildingState::CanBeBuild, 3, true},
                      ShopCase{"FullWithALaterInstance", 5, 2, 2, true, BuildingState::UnlockAt, 9, false},
                      ShopCase{"Full", 5, 2, 3, false, BuildingState::MaxCount, 3, false}),
    [](const auto& test) { return std::string(test.param.name); });

// --- Swaps and unlock conditions ------------------------------------------------------------------

constexpr int kFountain = 22;  // the swapped source, levels 1-5
constexpr int kStatue = 21;    // the target, levels 1-3
constexpr int kWater = 5;      // the fountain's product

class BuildingSwapTest : public BuildingServiceTest {
protected:
    void SetUp() override {
        // The base must run first, since it wires the service to the catalogue and the profile
        // that are filled here.
        BuildingServiceTest::SetUp();
        for (int level = 1; level <= 5; ++level) {
            AddFountainLevel(level);
        }
        // The statue has fewer levels than the fountain. A level-5 fountain thus cannot become a
        // level-5 statue, and the tests can see that the target's last level, 3, is used.
        for (int level = 1; level <= 3; ++level) {
            auto entry = std::make_shared<Building>();
            entry->typeId = kStatue;
            entry->level = level;
            entry->kind = MapObjectintTypes::Decoration;
            catalogue.entries[{kStatue, level}] = entry;
        }
        products.Add(kWater, kFountain);
        products.Add(1, kHouse);
        // Two products in stock: the fountain's, which a swap must withdraw, and the house's,
        // which it must leave alone.
        profile.warehouse.stock = {{kWater, 7}, {1, 3}};
    }

    void AddFountainLevel(int level) {
        auto entry = std::make_shared<Building>();
        entry->typeId = kFountain;
        entry->level = level;
        entry->kind = MapObjectintTypes::Decoration;
        // Written with parentheses to get one element, the Town: a count followed by a value.
        entry->sectorIds = std::make_shared<std::vector<BusinessSectorsTypes>>(1, BusinessSectorsTypes::Town);
        catalogue.entries[{kFountain, level}] = entry;
    }

    // A level-5 fountain standing at (3, 4) of the Town with map id `mapId`.
    std::shared_ptr<Building> PlaceFountain(int mapId, std::string lockedSectorId = {}) {
        auto fountain = std::make_shared<Building>();
        fountain->typeId = kFountain;
        fountain->level = 5;
        fountain->kind = MapObjectintTypes::Decoration;
        fountain->mapId = Id_IMapObject(mapId);
        fountain->position = {3.5f, 4.2f};
        fountain->lockedSectorId = std::move(lockedSectorId);
        // Put on the map directly and not through Mount, so no construction is sent and the
        // building keeps the map id the test gave it.
        town->objects.push_back(fountain);
        return fountain;
    }

    // The balance's swap of the fountain with one condition per id in `conditions`, with the
    // server's list (none done) come and Init run.
    void StartWithSwap(int target, std::vector<SwapRules> rules, std::vector<int> conditions = {1}) {
        std::vector<ConditionData> met;
        for (const int id : conditions) {
            met.emplace_back(id, ConditionTypes{1}, ConditionSource{},
                             std::vector<SerializebleKeyValuePair>{});
        }
        swapBalance.swaps = {{kFountain, target, std::move(rules), std::move(met)}};
        service.InitSwapBuildingsData({});
        // Throws, and so fails the test, if the service did not ask for the list. The empty answer
        // says that no swap was done yet, so the one from the balance stays waiting.
        endpoints.swapRequests.at(0)({});
        // Runs after the answer, so the swap's triggers exist when this helper returns. Buildings
        // must be placed before a trigger is fired, not before this call.
        service.Init();
        service.PostInit();
    }

    // Returns copies of the pointers, so a result taken before a swap still shows the old objects
    // afterwards.
    std::vector<std::shared_ptr<IMapObject>> OfType(int typeId) const {
        std::vector<std::shared_ptr<IMapObject>> found;
        std::ranges::copy_if(town->objects, std::back_inserter(found), [typeId](const auto& object) {
            return object->ObjectTypeID().Value() == typeId;
        });
        return found;
    }
};

using Object = SwapObjectType;
using Rule = SwapRuleType;

// Lets tables with different row types, such as a struct, a bool or a rule, share the swap
// fixture. Each alias names its own instance of the template, which gives each table its own
// suite.
template <typename Row>
class BuildingSwapTable : public BuildingSwapTest, public ::testing::WithParamInterface<Row> {};

// The two flags are independent: a swap can take the building off the map and still redirect
// rewards, or replace it on the map and drop them.
struct SwapOutcome {
    const char* name;
    int target;
    std::vector<SwapRules> rules;
    bool replacedOnMap;
    bool rewardDropped;
};
using SwapOutcomeTest = BuildingSwapTable<SwapOutcome>;

// What a performed swap leaves on the map and makes of rewards, by its target and rules. The placed
// level-5 fountain is removed or becomes a statue at the statue's last level (3) at its cell with its
// map id; the fountain's products leave the warehouse and are refused from then on; the server is
// told once, and a reward naming the fountain is redirected or dropped by the rules.
TEST_P(SwapOutcomeTest, ASwapRemovesOrReplacesThePlacedSourceAndRedirectsOrDropsItsRewards) {
    const SwapOutcome& row = GetParam();
    PlaceFountain(7);
    int swapSignals = 0;
    auto counted = swapSignal.AddListener([&swapSignals] { ++swapSignals; });
    std::vector<SwappedPlayerBuildingsData> recorded;
    auto recording = swappedSignal.AddListener(
        [&recorded](const std::shared_ptr<std::vector<SwappedPlayerBuildingsData>>& records) {
            // Copies the records while the signal is being sent, so the later checks do not depend
            // on what becomes of the shared list.
            recorded.insert(recorded.end(), records->begin(), records->end());
        });
    StartWithSwap(row.target, row.rules);
    const auto swapTriggers = triggers.Of(ConditionSource::SwapBuilding);
    ASSERT_EQ(swapTriggers.size(), 1u);
    EXPECT_TRUE(swapTriggers[0]->active);
    // The trigger carries the type of the swap's source; when the condition is met, this is how a
    // trigger is matched to its swap.
    EXPECT_EQ(swapTriggers[0]->ConditionData().CacheSourceId, kFountain);
    EXPECT_TRUE(endpoints.released.empty()) << "nothing happens before the condition is met";

    swapTriggers[0]->Fire();

    EXPECT_FALSE(swapTriggers[0]->active);
    EXPECT_EQ(swapSignals, 1);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].TargetBuildingId, row.target);
    EXPECT_TRUE(service.IsSwapMapBuilding(kFountain));
    // The swap has moved from the waiting ones to the done ones, so it cannot be performed again.
    EXPECT_TRUE(service.SwapBuildingsData().empty());
    EXPECT_TRUE(OfType(kFountain).empty());
    const auto statues = OfType(kStatue);
    ASSERT_EQ(statues.size(), row.replacedOnMap ? 1u : 0u);
    if (row.replacedOnMap) {
        EXPECT_EQ(statues[0]->Level(), 3);
        // The statue takes over the fountain's map id and its cell. No new id is drawn and no
        // construction is involved.
        EXPECT_EQ(statues[0]->MapID().Value(), 7);
        EXPECT_EQ(CellOf(statues[0]->MapPosition()), (engine::Vector2Int{3, 4}));
    }
    ASSERT_EQ(endpoints.released.size(), 1u);
    EXPECT_EQ(endpoints.released[0].source, kFountain);
    EXPECT_EQ(endpoints.released[0].target, row.target);
    EXPECT_TRUE(endpoints.released[0].buildings.empty()) << "nothing stood in a locked sector";
    EXPECT_EQ(profile.warehouse.stock[kWater], 0);
    EXPECT_EQ(profile.warehouse.stock[1], 3) << "another building's product stays";
    EXPECT_TRUE(service.IsRemovedSwapBuildingProduct(kWater));

    // The reward is passed to be changed: when it is redirected, its type and level are rewritten
    // in place and the call returns false; true means that the caller should drop it. Here level 5
    // of the fountain becomes level 3 of the statue.
    WorthData reward(WorthType::Building, kFountain, 1, 5);
    EXPECT_EQ(service.IsSwapReward(reward), row.rewardDropped);
    if (!row.rewardDropped) {
        EXPECT_EQ(reward.Id, kStatue);
        EXPECT_EQ(reward.Level, 3);
    }
    WorthData water(WorthType::Products, kWater, 2);
    EXPECT_TRUE(service.IsSwapReward(water));
    // Has the same id as the withdrawn product but is a currency. It must pass, so the service has
    // to look at the kind of reward before the id.
    WorthData coins(WorthType::Soft, kWater, 2);
    EXPECT_FALSE(service.IsSwapReward(coins));
    WorthData house(WorthType::Building, kHouse, 1, 1);
    EXPECT_FALSE(service.IsSwapReward(house));
    EXPECT_EQ(house.Id, kHouse);
}

// Without a target the source is just removed. With a target and no rules, it is replaced on the
// map and in rewards. Once there are rules, a missing one for rewards means that they are dropped,
// as the last row shows.
INSTANTIATE_TEST_SUITE_P(Rules, SwapOutcomeTest,
                         ::testing::Values(SwapOutcome{"OnlyRemovedWithoutTarget", 0, {}, false, true},
                                           SwapOutcome{"ReplacedWithoutRules", kStatue, {}, true, false},
                                           SwapOutcome{"RemovedOnTheMapRewardsStillRedirected",
                                                       kStatue,
                                                       {{Object::ObjectsOnMap, Rule::RemoveObject},
                                                        {Object::ObjectInReward, Rule::ReplaceObject}},
                                                       false,
                                                       false},
                                           SwapOutcome{"ReplacedOnTheMapRewardsDropped",
                                                       kStatue,
                                                       {{Object::ObjectsOnMap, Rule::ReplaceObject}},
                                                       true,
                                                       true}),
                         [](const auto& test) { return std::string(test.param.name); });

// A swap whose target the catalogue does not know removes each placed source, logged one by one,
// replaces none and still tells the server of the swap once.
TEST_F(BuildingSwapTest, ASwapTargetWithoutACatalogueEntryIsLoggedForEachSourceAndReplacesNone) {
    // No entry is filed for this type, while the generator would still make a model of it. An
    // empty map after the swap thus shows that the service checked the catalogue.
    constexpr int kUnknownTarget = 999;
    PlaceFountain(7);
    PlaceFountain(8);
    StartWithSwap(kUnknownTarget, {{Object::ObjectsOnMap, Rule::ReplaceObject}});
    const auto swapTriggers = triggers.Of(ConditionSource::SwapBuilding);
    ASSERT_EQ(swapTriggers.size(), 1u);
    swapTriggers[0]->Fire();

    EXPECT_TRUE(OfType(kFountain).empty());
    EXPECT_TRUE(OfType(kUnknownTarget).empty());
    // The message names the building by its map id, so the two fountains give two different lines,
    // each expected once.
    EXPECT_EQ(LogCount("The swap target 999 has no catalogue entry: building 7"), 1);
    EXPECT_EQ(LogCount("The swap target 999 has no catalogue entry: building 8"), 1);
    ASSERT_EQ(endpoints.released.size(), 1u);
    EXPECT_EQ(endpoints.released[0].target, kUnknownTarget);
}

// The swap triggers are made once, when both Init has run and the server's swaps have come,
// whichever is last; a swap the server lists as done gets none. The first condition met swaps; a
// later one finds nothing to do.
using SwapTriggerOrderTest = BuildingSwapTable<bool>;
TEST_P(SwapTriggerOrderTest, SwapTriggersWaitForInitAndTheAnswerAndTheFirstConditionMetSwaps) {
    const bool answerFirst = GetParam();
    PlaceFountain(7);
    std::vector<ConditionData> conditions;
    for (const int id : {1, 2}) {
        conditions.emplace_back(id, ConditionTypes{1}, ConditionSource{},
                                std::vector<SerializebleKeyValuePair>{});
    }
    // Two swaps with the same two conditions. The server's answer lists the one of building 30 as
    // done, so of four conditions only the two of the fountain may get triggers.
    swapBalance.swaps = {{kFountain, kStatue, {}, conditions}, {30, 31, {}, conditions}};
    service.InitSwapBuildingsData({});
    const auto answer = [this] { endpoints.swapRequests.at(0)({{30, 31, {}}}); };
    if (answerFirst) {
        answer();
        EXPECT_TRUE(triggers.Of(ConditionSource::SwapBuilding).empty());
        service.Init();
    } else {
        service.Init();
        EXPECT_TRUE(triggers.Of(ConditionSource::SwapBuilding).empty());
        answer();
    }
    service.PostInit();
    // A second run of Init must not make the triggers again; the count below would then be four.
    service.Init();
    const auto made = triggers.Of(ConditionSource::SwapBuilding);
    ASSERT_EQ(made.size(), 2u) << "one per condition of the swap not done, made once";

    made[0]->Fire();
    // Fires although the swap is already done and the trigger inactive. The service must find no
    // waiting swap for it, so the server is told once and there is one statue, not two.
    made[1]->Fire();
    EXPECT_EQ(endpoints.released.size(), 1u);
    EXPECT_EQ(OfType(kStatue).size(), 1u);
    EXPECT_FALSE(made[1]->active);
}

INSTANTIATE_TEST_SUITE_P(Order, SwapTriggerOrderTest, ::testing::Bool(), [](const auto& test) {
    return std::string(test.param ? "AnswerFirst" : "InitFirst");
});

// A fountain standing in a locked sector is released to the server and its hidden record replaced
// by the new statue; the hidden-building pass then leaves it alone, and treats a hidden fountain not
// on the map as the reward rule says.
using HiddenSwapTest = BuildingSwapTable<Rule>;
TEST_P(HiddenSwapTest, HiddenBuildingsOfTheSourceFollowTheRewardRuleAndTheReleasedOnesAreToldToTheServer) {
    const Rule rewardRule = GetParam();
    const auto placed = PlaceFountain(7, "2");
    // The same object stands on the map and is listed as hidden, so the swap meets it twice: once
    // on the map and once in the hidden buildings. It must be replaced a single time.
    hiddenBuildings.hidden.push_back(placed);
    auto unplaced = std::make_shared<Building>();
    unplaced->typeId = kFountain;
    unplaced->level = 2;
    unplaced->mapId = Id_IMapObject(9);
    unplaced->lockedSectorId = "3";
    unplaced->position = {20.0f, 21.0f};
    // Is listed as hidden and does not stand on the map. It is therefore not released to the
    // server, and the rule for rewards decides about it instead of the rule for the map.
    hiddenBuildings.hidden.push_back(unplaced);

    StartWithSwap(kStatue,
                  {{Object::ObjectsOnMap, Rule::ReplaceObject}, {Object::ObjectInReward, rewardRule}});
    triggers.Of(ConditionSource::SwapBuilding).at(0)->Fire();

    ASSERT_EQ(endpoints.released.size(), 1u);
    ASSERT_EQ(endpoints.released[0].buildings.size(), 1u);
    const ItemBuildingModel& released = endpoints.released[0].buildings[0];
    // Named building_id, but it holds the map id 7 and not the type 22; the level is the
    // fountain's own 5, not the statue's 3.
    EXPECT_EQ(released.building_id, 7);
    EXPECT_EQ(released.building_level, 5);
    EXPECT_EQ(released.bss_id, static_cast<int>(BusinessSectorsTypes::Town));
    EXPECT_EQ(released.x, 3);
    EXPECT_EQ(released.y, 4);

    std::vector<std::string> hidden;
    for (const auto& record : hiddenBuildings.hidden) {
        hidden.push_back(std::to_string(record->ObjectTypeID().Value()) + " id " +
                         std::to_string(record->MapID().Value()) + " level " +
                         std::to_string(record->Level()) + " in " + record->LockedSectorId());
    }
    // The placed fountain's record is expected as a statue under both rules, since the rule for
    // the map replaced it. Only the record with id 9 depends on the row: it becomes a statue or
    // disappears.
    std::vector<std::string> expected{"21 id 7 level 3 in 2"};
    if (rewardRule == Rule::ReplaceObject) {
        // This one keeps its own level 2, unlike the building on the map, which goes to the
        // target's last level 3.
        expected.insert(expected.begin(), "21 id 9 level 2 in 3");
    }
    // Both lists are sorted because the order of the hidden buildings does not matter; without
    // this, a change in how they are replaced would fail the comparison.
    std::ranges::sort(hidden);
    std::ranges::sort(expected);
    EXPECT_EQ(hidden, expected);
    if (rewardRule == Rule::ReplaceObject) {
        // The text lines do not hold the place, so it is checked apart: the statue must be hidden
        // where the fountain was, at (20, 21).
        const auto replaced = std::ranges::find_if(
            hiddenBuildings.hidden, [](const auto& record) { return record->MapID().Value() == 9; });
        ASSERT_NE(replaced, hiddenBuildings.hidden.end());
        EXPECT_EQ(CellOf((*replaced)->MapPosition()), (engine::Vector2Int{20, 21}));
    }
}

INSTANTIATE_TEST_SUITE_P(RewardRule, HiddenSwapTest,
                         ::testing::Values(Rule::ReplaceObject, Rule::RemoveObject), [](const auto& test) {
                             return std::string(test.param == Rule::ReplaceObject ? "Replaced" : "Removed");
                         });

// A building with a character: id 0 is a configuration error, logged, and swapped like -1 when
// its type has a next level; without one (whatever the id) it stays.
struct CharacterRow {
    const char* name;
    int characterId;
    bool nextLevel;
    bool swapped;
    bool logged;
};
using SwapCharacterTest = BuildingSwapTable<CharacterRow>;
TEST_P(SwapCharacterTest, ABuildingWithACharacterIsSwappedOnlyWhenItsTypeHasANextLevel) {
    const CharacterRow& row = GetParam();
    if (row.nextLevel) {
        // The placed fountain is at level 5, the last one in the catalogue. A sixth level gives
        // its type a next one, which decides whether a building with a character may be swapped.
        AddFountainLevel(6);
    }
    PlaceFountain(7)->characterId = row.characterId;
    StartWithSwap(kStatue, {});
    triggers.Of(ConditionSource::SwapBuilding).at(0)->Fire();
    EXPECT_EQ(OfType(kStatue).size(), row.swapped ? 1u : 0u);
    EXPECT_EQ(OfType(kFountain).size(), row.swapped ? 0u : 1u);
    EXPECT_EQ(LogCount("will swap to character with id 0, need to check config. id should be -1"),
              row.logged ? 1 : 0);
}

// Without a character the next level plays no part. An id of 0 is logged whether or not the
// building is then swapped, and it needs a next level just as the real character 8 does.
INSTANTIATE_TEST_SUITE_P(Characters, SwapCharacterTest,
                         ::testing::Values(CharacterRow{"NoCharacter", -1, false, true, false},
                                           CharacterRow{"ZeroWithNextLevel", 0, true, true, true},
                                           CharacterRow{"ZeroWithoutNextLevel", 0, false, false, true},
                                           CharacterRow{"CharacterWithoutNextLevel", 8, false, false, false},
                                           CharacterRow{"CharacterWithNextLevel", 8, true, true, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// Fills the catalogue with levels that have unlock conditions and builds the lists of states the
// server would answer with. Both helpers are used before Init or the answer that reads them.
class UnlockConditionsTest : public BuildingServiceTest {
protected:
    // A mergeable catalogue level of that kind with one group (id 4) of these conditions.
    std::shared_ptr<MergeableBuilding> Level(int typeId, int level, MapObjectintTypes kind,
                                             std::vector<int> conditions) {
        auto entry = std::make_shared<MergeableBuilding>();
        entry->typeId = typeId;
        entry->level = level;
        entry->kind = kind;
        fd::ConditionGroup group;
        group.Id = 4;
        for (const int id : conditions) {
            // The id 0 stands for a broken condition here: it gets the type 0, while the others
            // get 1. The scan has to report it and go on.
            group.ConditionData.emplace_back(id, ConditionTypes{id == 0 ? 0 : 1}, ConditionSource{},
                                             std::vector<SerializebleKeyValuePair>{});
        }
        entry->ConditionGroup().push_back(group);
        // The catalogue holds the same object that is returned, so a test sees the service's
        // change of discoverable on its own pointer.
        catalogue.entries[{typeId, level}] = entry;
        return entry;
    }
    // Makes one status for each number, for the given building and level. The building's id is
    // text in the server's record, so it is converted.
    static std::vector<ConditionStatus> States(int typeId, int level, std::vector<int> states) {
        std::vector<ConditionStatus> list;
        for (const int state : states) {
            ConditionStatus status;
            status.buildingID = std::to_string(typeId);
            status.level = level;
            status.status = state;
            list.push_back(status);
        }
        return list;
    }
};

// A level with three unlock conditions not all achieved becomes discoverable when the third of its
// triggers fires, not before, and is reported once; the answer's lists are keyed by their first
// state's building and level, whatever their own key.
TEST_F(UnlockConditionsTest, ALevelWithThreeConditionsBecomesDiscoverableAtTheThird) {
    const auto fountain = Level(22, 3, MapObjectintTypes::Decoration, {11, 12, 13});
    service.Init();
    ASSERT_EQ(endpoints.conditionRequests.size(), 1u);
    // The key 1 matches neither the type nor the level. The service must read both from the first
    // status in the list, or it would treat level 3 of building 22 as having no states.
    endpoints.conditionRequests[0]({{1, States(22, 3, {4, 0, 0})}});

    const auto made = triggers.Of(ConditionSource::UnlockMergeBuilding);
    // There is one trigger for each of the three conditions, although the first already has a
    // different state from the others. The level therefore opens after three triggers have fired,
    // not two.
    ASSERT_EQ(made.size(), 3u);
    for (const auto& trigger : made) {
        EXPECT_TRUE(trigger->active);
        EXPECT_EQ(trigger->ConditionData().CacheGroupId, 4);
        EXPECT_EQ(trigger->ConditionData().CacheSourceMapObjectId.Id, 22);
        EXPECT_EQ(trigger->ConditionData().CacheSourceMapObjectId.Level, 3);
    }
    // The middle one goes first, so the order of the conditions plays no part. A fired trigger is
    // switched off while the others go on waiting.
    made[1]->Fire();
    EXPECT_FALSE(fountain->discoverable);
    EXPECT_FALSE(made[1]->active);
    made[0]->Fire();
    EXPECT_FALSE(fountain->discoverable) << "two of three conditions met";
    EXPECT_TRUE(analytics.discovered.empty());
    made[2]->Fire();
    EXPECT_TRUE(fountain->discoverable);
    EXPECT_EQ(analytics.discovered, (std::vector<std::pair<int, int>>{{22, 3}}));
}

// Which levels the scan makes discoverable at once, by the states the server holds for them and by
// their kind; a condition without a kind is logged and the scan goes on with the rest.
TEST_F(UnlockConditionsTest, LevelsWithoutStatesOrWithAllAchievedAreDiscoverableAtOnce) {
    const auto noStates = Level(30, 2, MapObjectintTypes::DwellingHouse, {1});
    const auto achieved = Level(31, 2, MapObjectintTypes::RockMapObject, {1, 2});
    const auto waiting = Level(32, 2, MapObjectintTypes::Decoration, {1});
    // Has no states in the answer, like building 30, but its one condition is broken. It must not
    // become discoverable just because there is nothing to wait for.
    const auto broken = Level(33, 2, MapObjectintTypes::Decoration, {0});
    const auto afterBroken = Level(34, 2, MapObjectintTypes::Decoration, {0, 5});
    const auto otherKind = Level(35, 2, MapObjectintTypes::Factory, {1});
    service.Init();
    // The states {4, 4} open building 31 at once, while {4, 1} leaves 32 waiting. The list under
    // key 9 is empty and has no first status to read the building from, so the service must skip
    // it and still take the one after it.
    endpoints.conditionRequests.at(0)(
        {{7, States(31, 2, {4, 4})}, {8, States(32, 2, {4, 1})}, {9, {}}, {10, States(34, 2, {0})}});

    EXPECT_TRUE(noStates->discoverable);
    EXPECT_TRUE(achieved->discoverable);
    EXPECT_FALSE(waiting->discoverable);
    EXPECT_FALSE(broken->discoverable);
    EXPECT_FALSE(afterBroken->discoverable);
    EXPECT_FALSE(otherKind->discoverable) << "only houses, decorations and rocks are scanned";
    // One message for building 33 and one for 34, whose second condition, 5, is still read and
    // watched.
    EXPECT_EQ(LogCount("Invalid building condition data"), 2);
    std::vector<int> watched;
    for (const auto& trigger : triggers.Of(ConditionSource::UnlockMergeBuilding)) {
        watched.push_back(trigger->ConditionData().CacheSourceMapObjectId.Id);
    }
    EXPECT_EQ(watched, (std::vector<int>{32, 34})) << "the scan went on after the invalid condition";
}

}  // namespace building_service_tests
}  // namespace fd::test
