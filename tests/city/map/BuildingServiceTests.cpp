#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "city/map/BuildingConstructor.h"
#include "city/map/BuildingService.h"
#include "city/map/EditModeRecords.h"
#include "city/map/MUserCity.h"
#include "city/map/TempMapIdCounter.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/player/BalanceRecords.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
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

#include <gtest/gtest.h>

namespace fd::test {
namespace building_service_tests {

constexpr int kHouse = 12;

// A building that keeps what the service sets on it.
class Building : public StubMapBuilding {
public:
    using StubMapBuilding::IsRemovedBuilding;
    using StubMapBuilding::MapObjectType;
    using StubMapBuilding::MaxConstructionTime;
    using StubMapBuilding::ObjectTypeID;
    using StubMapBuilding::RestoredBuilding;
    using StubMapBuilding::SectorId;
    Id_IMapObjectType ObjectTypeID() const override { return typeId; }
    int Level() const override { return level; }
    void Level(int value) override { level = value; }
    MapObjectintTypes MapObjectType() const override { return kind; }
    int InstanceIndex() const override { return instanceIndex; }
    void InstanceIndex(int value) override { instanceIndex = value; }
    Id_IMapObject MapID() const override { return mapId; }
    void MapID(Id_IMapObject value) override { mapId = value; }
    void CommitBuilding(Id_IMapObject value) override { mapId = value; }
    fd::Id<IBusinessSector> SectorId() const override { return sector; }
    Vector2F MapPosition() const override { return position; }
    void MapPosition(Vector2F value) override { position = value; }
    bool RestoredBuilding() const override { return restored; }
    bool IsRemovedBuilding() const override { return removed; }
    bool IsVerificated() const override { return verified; }
    void IsVerificated(bool value) override { verified = value; }
    int CurrentConstructTime() const override { return buildTime.value_or(0); }
    void StartConstruction(int seconds) override { buildTime = seconds; }
    int MaxConstructionTime() const override { return maxConstructionTime; }
    int ExperienceUp() const override { return experienceUp; }

    Id_IMapObjectType typeId = kHouse;
    int level = 1;
    MapObjectintTypes kind = MapObjectintTypes::Factory;
    int instanceIndex = 0;
    Id_IMapObject mapId;
    fd::Id<IBusinessSector> sector = static_cast<int>(BusinessSectorsTypes::Town);
    Vector2F position{4.7f, 9.2f};
    bool restored = false;
    bool removed = false;
    bool verified = true;
    std::optional<int> buildTime;
    int maxConstructionTime = 0;
    int experienceUp = 0;
};

// Road and adornment pieces as the service tells them apart.
class Road final : public Building, public IRoad {};
class Adornment final : public Building, public IAdornment {};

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
    const MapObjects* FindAllMapObjects(Id_IMapObjectType typeId) const override {
        MapObjects& found = m_byType[typeId.Value()];
        found.clear();
        std::copy_if(objects.begin(), objects.end(), std::back_inserter(found),
                     [typeId](const auto& object) { return object->ObjectTypeID() == typeId; });
        return &found;
    }
    void RemoveMapObject(const std::shared_ptr<IMapObject>& mapObject) override {
        std::erase(objects, mapObject);
    }

private:
    mutable std::map<int, MapObjects> m_byType;
};

// The building endpoints the service calls, keeping their answer handlers.
class Endpoints final : public BuildingEndpointsStub<IBuildingEndpoints> {
public:
    struct Construct {
        int sectorId = 0;
        int buildingId = 0;
        engine::Vector2Int cell;
        int level = 0;
        int isFree = 0;
        std::function<void(SuccessfulBuildResponse)> onSuccess;
    };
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

    void GetSwappedBuildings(std::function<void(std::vector<SwappedPlayerBuildingsData>)> callback) override {
        swapRequests.push_back(std::move(callback));
    }
    void BuildingRemove(const std::string& mapId, std::function<void(bool)> onSuccess) override {
        removals.emplace_back(mapId, std::move(onSuccess));
    }
    void SyncBuilding(int mapId, engine::Vector2Int, MapObjectintTypes, int, Id<IBusinessSector>,
                      SyncCallback onSuccess) override {
        syncs.emplace_back(mapId, std::move(onSuccess));
    }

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
    void Record(const char* what, int sector, int type, const Cells& cells, OnSuccess onSuccess) {
        std::string line = std::string(what) + " " + std::to_string(sector) + " " + std::to_string(type);
        for (const engine::Vector2Int cell : cells) {
            line += " " + std::to_string(cell.x) + "," + std::to_string(cell.y);
        }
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
        added.push_back({positions, sector, std::move(onComplete)});
    }
    struct Added {
        std::vector<engine::Vector2Int> positions;
        BusinessSectorsTypes sector;
        std::function<void(const EditModeCreateRoadResponse&)> onComplete;
    };
    std::vector<Added> added;
};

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
    bool GetNextAvailableInstancesCount(int, int& count, int& level) const override {
        count = nextInstance ? 1 : 0;
        level = nextInstance ? nextPlayerLevel : 0;
        return nextInstance;
    }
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

class BuildingServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logging::ActiveChannels(LoggingChannel::All);
        town->sector = BusinessSectorsTypes::Town;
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
        service.jEditModeService = &editModeOff;
        service.jBuildingConstructor = &cellFinder;
        service.jSwapData = &swapBalance;
    }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    // A building put on the town map and handed to the service, as the map does when it mounts it.
    std::shared_ptr<Building> Mount(std::shared_ptr<Building> building) {
        town->objects.push_back(building);
        service.ConstructMapObject(building, nullptr);
        return building;
    }
    void AddPrototype(int level, int maxConstructionTime, int experienceUp = 0) {
        auto prototype = MakeBuilding(level);
        prototype->maxConstructionTime = maxConstructionTime;
        prototype->experienceUp = experienceUp;
        catalogue.entries[{kHouse, level}] = prototype;
    }
    int LogCount(const std::string& text) const {
        const auto messages = log.Messages();
        return static_cast<int>(std::count_if(
            messages.begin(), messages.end(),
            [&](const std::string& message) { return message.find(text) != std::string::npos; }));
    }

    engine::ScopedLogCapture log;
    TempMapIdCounter constructor;
    Endpoints endpoints;
    RoadEndpoints roadEndpoints;
    UnlockTables unlocks;
    StubMapObjectsData catalogue;
    Tutorial tutorial;
    SignalOnBuildStared buildStarted;
    SignalOnBuildStartedVerified buildVerified;
    OnUpdateBuildingShopDataSignal shopUpdated;
    CurrentTutorialStepFinishSignal stepFinished;
    SignalOnMapObjectBuildFinished buildFinished;
    MapObjectAddedSignal objectAdded;
    StubMapObjectsGenerator generator;
    fd::testing::BuildingShopServiceStub shop;
    fd::testing::EditModeServiceStub editModeOff;
    BuildingConstructor cellFinder;  // not asked: no test constructs a building without its cell
    std::shared_ptr<TypedMap> town = std::make_shared<TypedMap>();
    std::shared_ptr<MUserCity> city = std::make_shared<MUserCity>();
    SwapBalance swapBalance;
    BuildingService service;
};

// Loading the swaps: the start-up goes on before the answer; the answer's swaps are done (listed
// twice, the first is kept and the second logged), and the balance's swaps whose source is not
// among them wait. What a reward naming a type names follows the done swap's rules.
TEST_F(BuildingServiceTest, TheSwapsDoneComeFromTheAnswerAndRedirectRewardsByTheirRules) {
    using Object = SwapObjectType;
    using Rule = SwapRuleType;
    swapBalance.swaps = {{10, 11, {}, {}}, {20, 21, {}, {}}, {30, 0, {}, {}}};
    bool completed = false;
    service.InitSwapBuildingsData([&completed] { completed = true; });
    EXPECT_TRUE(completed) << "the start-up does not wait for the answer";
    ASSERT_EQ(endpoints.swapRequests.size(), 1u);
    EXPECT_EQ(service.GetSwapRuleByWorthId(10), -1) << "nothing is done before the answer";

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
    other->typeId = kHouse + 1;
    town->objects.push_back(other);

    const auto building = Mount(MakeBuilding(1));
    EXPECT_EQ(building->instanceIndex, 5);
    EXPECT_EQ(service.GetInstanceIdByObjectTypeId(kHouse), 6) << "standing, the new one counts";
}

// Temporary ids come from one counter, whoever draws them.
TEST_F(BuildingServiceTest, TemporaryIdsComeFromOneCounter) {
    const auto first = Mount(MakeBuilding(1));
    const int drawnElsewhere = constructor.GetTempMapId().Value();
    const auto third = Mount(MakeBuilding(1));
    EXPECT_EQ(first->mapId.Value(), -1);
    EXPECT_EQ(drawnElsewhere, -2);
    EXPECT_EQ(third->mapId.Value(), -3);
}

// The server gets the sector, the type, the cell and the level parameter (0 for level 1); the
// answer commits the server id and verifies a building that still builds.
TEST_F(BuildingServiceTest, TheServersAnswerCommitsItsIdAndVerifiesTheBuilding) {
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
    EXPECT_EQ(verifiedIds, std::vector<int>{41});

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
    building->removed = true;
    int answered = 0;
    endpoints.constructs[0].onSuccess(SuccessfulBuildResponse{41, nullptr});
    service.ConstructMapObject(nullptr, [&](int) { ++answered; });

    EXPECT_EQ(building->mapId.Value(), -1);
    EXPECT_FALSE(building->verified);
    EXPECT_EQ(verifiedCount, 0);
    EXPECT_EQ(LogCount("came after it was removed"), 1);
}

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
    AddPrototype(1, 300);
    unlocks.constructionTime = c.unlockTime;
    const auto building = Mount(MakeBuilding(1, c.kind));
    EXPECT_EQ(building->buildTime, c.expected);
    EXPECT_EQ(LogCount("WRONG CONFIG!"), c.wrongConfig ? 1 : 0);
}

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
    EXPECT_EQ(stored->mapId.Value(), -1);

    stepFinished.Dispatch(3);
    EXPECT_EQ(endpoints.restores.size(), 1u) << "the temporary id -1 would name building 1";

    endpoints.restores[0].onSuccess(27);
    EXPECT_EQ(stored->mapId.Value(), 27);
    EXPECT_EQ(shop.removed, (std::vector<int>{27})) << "the restored building leaves the shop's storage";
    ASSERT_EQ(endpoints.restores.size(), 2u);
    EXPECT_FALSE(endpoints.restores[1].tutorial);
    EXPECT_EQ(endpoints.restores[1].mapId, 27);
    EXPECT_EQ(endpoints.restores[1].cell, (engine::Vector2Int{4, 9}));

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
    endpoints.restores[0].onSuccess(27);
    EXPECT_EQ(endpoints.restores.size(), 1u);
    stepFinished.Dispatch(3);
    ASSERT_EQ(endpoints.restores.size(), 2u);
    EXPECT_EQ(endpoints.restores[1].mapId, 27);

    tutorial.step = nullptr;
    auto other = MakeBuilding(1);
    other->restored = true;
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
    IBuildingService::SpawnedBuildings buildings{{{3, 5}, spawned}};
    auto matching = MakeBuilding(1);
    matching->position = {3.5f, 5.9f};
    matching->mapId = 77;
    auto unmatched = MakeBuilding(1);
    unmatched->position = {8.0f, 1.0f};
    unmatched->mapId = 78;

    service.SyncBuildings(buildings, {MapObjectData{unmatched}, MapObjectData{matching}});
    EXPECT_EQ(spawned->mapId.Value(), 77);
    EXPECT_EQ(LogCount("[SyncBuildings] Can't find mapObject at position"), 1);
}

// The debug removal names the building by its absolute id and takes it off its map on the answer;
// a sync verifies the building again on its answer, unless it was removed meanwhile.
TEST_F(BuildingServiceTest, RemovalsAndSyncsActOnTheAnswer) {
    auto standing = MakeBuilding(1);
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
    EXPECT_FALSE(synced->verified);
    ASSERT_EQ(endpoints.syncs.size(), 2u);
    EXPECT_EQ(endpoints.syncs[0].first, 30);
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
    std::shared_ptr<Building> piece;
    if (kind == "road") {
        piece = std::make_shared<Road>();
    } else if (kind == "adornment") {
        piece = std::make_shared<Adornment>();
    } else {
        piece = std::make_shared<Building>();
    }
    piece->position = position;
    return piece;
}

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

    EXPECT_EQ(first->buildTime, 0);
    EXPECT_EQ(last->buildTime, 0);
    EXPECT_EQ(finished, (std::vector<std::shared_ptr<IMapObject>>{last}));
    EXPECT_EQ(roadEndpoints.sent, c.sent);
    if (!roadEndpoints.handlers.empty() && roadEndpoints.handlers[0]) {
        roadEndpoints.handlers[0](CreateRoadResponse{{Id_IMapObject(1201), Id_IMapObject(1202)}, {}, {}});
        EXPECT_EQ(answeredRoads, (std::vector<int>{1201, 1202}));
    }

    stepFinished.Dispatch(3);
    stepFinished.Dispatch(4);
    std::vector<std::string> expected = c.sent;
    expected.insert(expected.end(), c.afterStep.begin(), c.afterStep.end());
    EXPECT_EQ(roadEndpoints.sent, expected) << "the ordinary request goes once";
    for (const std::vector<int>& old : roadEndpoints.oldMapIds) {
        EXPECT_EQ(old, (std::vector<int>{31, 32}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RoadRunTest,
    ::testing::Values(RunCase{"Road", "road", false, {"road 1 6 3,7 4,7 answered"}, {}},
                      RunCase{"RoadDuringATutorialStep",
                              "road",
                              true,
                              {"tutorial road 1 6 3,7 4,7 answered"},
                              {"road 1 6 3,7 4,7"}},
                      RunCase{"Adornment", "adornment", false, {"adornment 1 6 3,7 4,7 answered"}, {}},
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
    service.jEditModeService = &editMode;
    const auto first = MakePiece("road", {2.0f, 5.0f});
    const auto second = MakePiece("road", {3.0f, 5.0f});
    std::vector<std::map<int, int>> answers;
    service.ConstructRoad(static_cast<int>(BusinessSectorsTypes::Farm), 6, {first, second}, {},
                          [&](const CreateRoadResponse& answer) { answers.push_back(answer.FreeBuildings); });

    EXPECT_TRUE(roadEndpoints.sent.empty());
    EXPECT_EQ(first->buildTime, 0);
    ASSERT_EQ(editMode.added.size(), 1u);
    EXPECT_EQ(editMode.added[0].positions, (std::vector<engine::Vector2Int>{{2, 5}, {3, 5}}));
    EXPECT_EQ(editMode.added[0].sector, BusinessSectorsTypes::Farm);
    EditModeCreateRoadResponse answer;
    answer.FreeBuildings = {{6, 1}};
    editMode.added[0].onComplete(answer);
    EXPECT_EQ(answers, (std::vector<std::map<int, int>>{{{6, 1}}}));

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
    const std::size_t listeners = buildVerified.ListenerCount();
    int called = 0;
    service.FinalizeMapObjectConstruction(*building, [&](const SyncBuildingResponse&) { ++called; });
    service.FinalizeMapObjectConstruction(*building, [&](const SyncBuildingResponse&) { ++called; });

    EXPECT_FALSE(building->verified);
    EXPECT_TRUE(endpoints.constructs.empty() && endpoints.restores.empty() && endpoints.syncs.empty());
    EXPECT_TRUE(roadEndpoints.sent.empty());
    EXPECT_EQ(buildVerified.ListenerCount(), listeners + (c.waits ? 1 : 0));

    buildVerified.Dispatch(MakeBuilding(1));
    EXPECT_EQ(buildVerified.ListenerCount(), listeners + (c.waits ? 1 : 0)) << "another building's";
    buildVerified.Dispatch(building);
    EXPECT_EQ(buildVerified.ListenerCount(), listeners);
    EXPECT_EQ(called, 0);
}

INSTANTIATE_TEST_SUITE_P(Buildings, FinalizeTest,
                         ::testing::Values(FinalizeCase{"TemporaryId", -3, false, true},
                                           FinalizeCase{"NoIdYet", 0, false, true},
                                           FinalizeCase{"Restored", 27, true, true},
                                           FinalizeCase{"Confirmed", 27, false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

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

TEST_P(ShopStateTest, TellsTheShopWhetherOneMoreCanBeBuilt) {
    const ShopCase& c = GetParam();
    unlocks.playerLevel = c.playerLevel;
    unlocks.unlockLevel = 3;
    unlocks.maxInstances = c.maxInstances;
    unlocks.nextInstance = c.nextInstance;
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

INSTANTIATE_TEST_SUITE_P(
    States, ShopStateTest,
    ::testing::Values(ShopCase{"BelowTheUnlockLevel", 2, 2, 0, false, BuildingState::UnlockAt, 3, false},
                      ShopCase{"NoInstanceOpen", 5, 0, 0, false, BuildingState::Locked, 3, false},
                      ShopCase{"RoomForOneMore", 5, 2, 1, false, BuildingState::CanBeBuild, 3, true},
                      ShopCase{"FullWithALaterInstance", 5, 2, 2, true, BuildingState::UnlockAt, 9, false},
                      ShopCase{"Full", 5, 2, 3, false, BuildingState::MaxCount, 3, false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace building_service_tests
}  // namespace fd::test
