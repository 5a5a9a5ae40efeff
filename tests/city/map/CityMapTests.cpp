/*
 * Runs MCityMap over an MCityGrid while the services and endpoints around it are recording fakes,
 * and checks what the map places, looks up, counts, sends and signals. The fixture wires one map
 * to its fakes, and a test adds the services or signals it is about before initialising. The
 * endpoint fakes store the callbacks they are handed instead of answering, so a test plays the
 * server by calling a stored callback and then looks at the map again. Size and objects are set
 * before InitMap, which fills the grid and the lookups. Where a rule depends on a clean start, the
 * test builds a fresh map for each case.
 */
#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "city/map/CitySectors.h"
#include "city/map/EditModeRecords.h"
#include "city/map/MCityGrid.h"
#include "city/map/MCityMap.h"
#include "city/mapobjects/IPlatformMapObject.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/MapBuilding.h"
#include "city/mapobjects/RoadPieces.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/map/IPlatformsService.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/ActionStep.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "server/ServerEndpointStubs.h"
#include "support/EditModeServiceStub.h"

#include <gtest/gtest.h>

namespace fd {
namespace city_map_tests {

using engine::Vector2Int;

// A building that counts what the map calls on it.
class CountingBuilding : public MapBuilding {
public:
    // These overrides count without calling the base class, so a test sees how often the map made
    // the call and nothing of what MapBuilding itself would do.
    void Init() override { ++inits; }
    void OnPostInitObject() override { ++postInits; }
    void RemoveMapObject() override { ++removals; }
    MapObjectintTypes MapObjectType() const override { return kind; }
    void MapObjectType(MapObjectintTypes value) override { kind = value; }

    // The map groups its objects by this value when it caches them, so a test that wants another
    // kind sets it before initialising the map.
    MapObjectintTypes kind = MapObjectintTypes::DwellingHouse;
    int inits = 0;
    int postInits = 0;
    int removals = 0;
};

// A platform whose taken cells are listed by the test. The map reads the points as offsets from
// the platform's position: at (2, 2) the point {2, 0} takes cell (4, 2).
class FakePlatform final : public CountingBuilding, public IPlatformMapObject {
public:
    std::vector<Vector2Int> Points() const override { return points; }
    // Answers false even for a cell in points, so occupancy in these tests has to come from
    // Points.
    bool ContainsPoint(Vector2Int) const override { return false; }
    std::vector<Vector2Int> points;
};

// Keeps the buildings the map leaves off the grid because their sector is locked, in the order
// they were handed over.
class FakeUnlockSectorService final : public IUnlockSectorService {
public:
    void AddToHiddenBuildingList(const std::shared_ptr<IMapObject>& mapObject) override {
        hidden.push_back(mapObject);
    }
    std::vector<std::shared_ptr<IMapObject>> hidden;
};

// An edit mode that is on as soon as it is attached, because enabled starts as true. It records
// moves and road removals and leaves their completions for the test to run.
class FakeEditMode final : public fd::testing::EditModeServiceStub {
public:
    bool IsEditModeEnable() const override { return enabled; }
    // The move is stored before onMove runs, and onMove runs inside the map's own call. A check in
    // it therefore sees the object exactly as it is when the layout is told, which proves the
    // order of the map's steps.
    void MoveBuilding(const std::shared_ptr<IMapObject>& mapObject,
                      std::function<void()> completion) override {
        moved.push_back(mapObject);
        completions.push_back(std::move(completion));
        if (onMove) {
            onMove(*mapObject);
        }
    }
    // Keeps the latest removal and overwrites an earlier one. Nothing completes until the test
    // calls answerRemoval with a response.
    void RemoveRoad(const std::vector<Id_IMapObject>& roads, BusinessSectorsTypes,
                    std::function<void(const EditModeDeleteRoadResponse&)> onComplete) override {
        removedRoads = roads;
        answerRemoval = std::move(onComplete);
    }
    bool enabled = true;
    std::vector<Id_IMapObject> removedRoads;
    std::function<void(const EditModeDeleteRoadResponse&)> answerRemoval;
    // Optional hook; when it is empty MoveBuilding just records.
    std::function<void(const IMapObject&)> onMove;
    std::vector<std::shared_ptr<IMapObject>> moved;
    std::vector<std::function<void()>> completions;
};

// Membership is the presence of the map id as a key; the stored bool is not read. Both ways of
// setting it ignore which platform the building stands on.
class MapFakePlatforms final : public IPlatformsService {
public:
    bool IsPartOfPlatform(int mapId) const override { return onPlatform.count(mapId) != 0; }
    void SetIsPartOfPlatform(int mapId, const std::shared_ptr<IMapObject>&) override {
        onPlatform[mapId] = true;
    }
    void SetIsPartOfPlatform(const std::shared_ptr<IMapObject>& building,
                             const std::shared_ptr<IMapObject>&) override {
        onPlatform[building->MapID().Value()] = true;
    }
    void ReleaseFromPlatform(int mapId) override { onPlatform.erase(mapId); }
    std::map<int, bool> onPlatform;
};

// The moves the map sends, with every field.
class RecordingMoves final : public test::BuildingEndpointsStub<IBuildingEndpoints> {
public:
    // One sent move. MoveMapObject fills it by position from a brace list, so the order of these
    // fields has to match the order there.
    struct Move {
        int mapId = 0;
        Vector2Int from;
        Vector2Int to;
        MapObjectintTypes type{};
        int level = 0;
        int sector = 0;
        // Stays empty when the map sends a move without a success completion, which the tutorial
        // test checks.
        MoveCallback onSuccess;
        // Calling this plays a refusal by the server, and the map then has to put the object back.
        std::function<void()> notSuccess;
    };
    std::vector<Move> moves;
    struct TutorialMove {
        // A function rather than a number, so the id is worked out when the function is called and
        // not when the move is sent.
        MapIdFunction mapId;
        Vector2F position;
        MoveCallback onSuccess;
    };
    std::vector<TutorialMove> tutorialMoves;

    // Neither callback is run here. The map is left in the state between sending and answer until
    // a test calls one of them.
    void MoveMapObject(int mapId, Vector2Int oldPosition, Vector2Int newPosition, MapObjectintTypes type,
                       int level, Id<IBusinessSector> sector, MoveCallback onSuccess,
                       std::function<void()> notSuccess) override {
        moves.push_back({mapId, oldPosition, newPosition, type, level, sector.Value(), std::move(onSuccess),
                         std::move(notSuccess)});
    }
    void MoveTutorialMapObject(MapIdFunction mapId, Vector2F newPosition, MoveCallback onSuccess) override {
        tutorialMoves.push_back({std::move(mapId), newPosition, std::move(onSuccess)});
    }
};

// The road deletions and decoration removals the map sends.
class RecordingCityMapEndpoints final : public test::CityMapEndpointsStub<> {
public:
    // Drops the callback, so a load started through this fake does not complete.
    void LoadGlobalCityMap(Id<IUserCity>, Id<IPlayerProfile>, int,
                           std::function<void(std::shared_ptr<IGlobalCityMap>)>) override {}
    void DeleteRoad(const std::vector<Vector2F>& positions, int sectorId,
                    std::function<void(DeleteRoadResponse)> onSuccess) override {
        roadDeletions.push_back({positions, sectorId, std::move(onSuccess)});
    }
    // The ids and positions are ignored and just the callback is kept, in the order of the
    // requests, so a test can answer two removals differently.
    void RemoveAdornments(int, int, const std::vector<Vector2F>&,
                          std::function<void(std::map<int, int>)> callback) override {
        adornmentRemovals.push_back(std::move(callback));
    }

    struct RoadDeletion {
        std::vector<Vector2F> positions;
        int sectorId = 0;
        std::function<void(DeleteRoadResponse)> onSuccess;
    };
    std::vector<RoadDeletion> roadDeletions;
    std::vector<std::function<void(std::map<int, int>)>> adornmentRemovals;
};

// Makes a building with the fields the map reads already set. A negative map id stands for a
// temporary one that a later commit replaces. The building is not on the map until a test passes
// it in.
std::shared_ptr<CountingBuilding> Building(int mapId, Vector2F position, Vector2F size = {1, 1},
                                           int typeId = 7, int level = 1) {
    auto building = std::make_shared<CountingBuilding>();
    building->MapID(Id_IMapObject(mapId));
    building->MapPosition(position);
    building->Dimensions(size);
    building->ObjectTypeID(Id_IMapObjectType(typeId));
    building->Level(level);
    return building;
}

// Makes a locked rectangle that starts at (x, y) and covers width by height cells, so Locked(1, 1,
// 3, 3) covers 1..3 on both axes. The bounds are set before Init is called on the sector.
std::shared_ptr<CityLockedSector> Locked(int x, int y, int width, int height) {
    auto sector = std::make_shared<LockedSector>();
    sector->X = x;
    sector->Y = y;
    sector->Width = width;
    sector->Height = height;
    sector->Init();
    auto entry = std::make_shared<CityLockedSector>();
    entry->LockedSector = sector;
    return entry;
}

// The map under test with its grid and fakes. It starts as a Town map without frame hooks, edit
// mode, tutorial, building service or shop; a test that needs one of these sets the pointer
// itself.
class CityMapTest : public ::testing::Test {
protected:
    // The channels are set through a static call and so outlast a single test. They are opened
    // here because several tests look for logged messages, and closed again in TearDown.
    void SetUp() override { Logging::ActiveChannels(LoggingChannel::All); }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    CityMapTest() {
        map->jCityGrid = grid;
        map->fUnlockSectorService = &unlock;
        map->fBuildingEndpoints = &endpoints;
        map->fCityMapEndpoints = &cityEndpoints;
        map->fPlatformsService = &platforms;
        map->fMapObjectAddedSignal = &added;
        map->BusinessSector(BusinessSectorsTypes::Town);
        // Notes each added signal with its cell. The completion is not kept, so this listener does
        // not report a view as finished; the restoration test adds a second listener for that.
        added
            .AddListener([this](Vector2Int cell, std::shared_ptr<IMapObject> object, std::function<void()>) {
                addedCells.push_back({cell, object});
            })
            .Forget();
    }

    // A map of that size whose objects have been put on the grid.
    void InitWith(MapSize size, ICityMap::MapObjects objects) {
        // The size and the objects have to be known before InitMap, since that call creates the
        // grid and places the objects on it.
        map->SetMapSize(size);
        map->SetMapObjects(std::move(objects));
        bool called = false;
        map->InitMap([&called] { called = true; });
        // Without frame hooks InitMap finishes before it returns, so the callback must have run by
        // now. A failed assertion here leaves this helper but not the test that called it.
        ASSERT_TRUE(called);
    }

    // Shared with the map, so a test can also work on the grid directly, as the restoration test
    // does.
    std::shared_ptr<MCityGrid> grid = std::make_shared<MCityGrid>();
    std::shared_ptr<MCityMap> map = std::make_shared<MCityMap>();
    FakeUnlockSectorService unlock;
    RecordingMoves endpoints;
    RecordingCityMapEndpoints cityEndpoints;
    MapFakePlatforms platforms;
    MapObjectAddedSignal added;
    std::vector<std::pair<Vector2Int, std::shared_ptr<IMapObject>>> addedCells;
};

// One object for each way through initialisation: placed, skipped for its position, hidden for its
// locked sector, and a road that is placed in spite of one.
TEST_F(CityMapTest, InitialisationPlacesOpenObjectsKeepsSkippedOnesAndHidesLockedBuildings) {
    const auto placed = Building(1, {2, 3}, {2, 2});
    // Both coordinates are cut towards zero, giving (-10, -10), the position of an object that is
    // off the grid. Rounding would give (-10, -11) and rounding down (-11, -11), so this pair pins
    // the conversion.
    const auto skipped = Building(2, {-10.4f, -10.9f});
    const auto hidden = Building(3, {5, 5});
    // A building that carries a locked sector id goes to the unlock service instead of the grid.
    hidden->LockedSectorId("17");
    const auto road = std::make_shared<MRoad>();
    road->MapID(Id_IMapObject(4));
    road->MapPosition({6, 6});
    road->Dimensions({1, 1});
    road->LockedSectorId("17");

    InitWith({10, 10}, {placed, skipped, hidden, road});

    EXPECT_EQ(map->GetMapObjects().size(), 4u) << "every object stays in the list";
    // The 2 x 2 building at (2, 3) covers X 2..3 and Y 3..4, so this asks for its far corner and
    // shows that the whole footprint was written.
    EXPECT_EQ(map->GetMapObject(Vector2F(3, 4)), placed);
    EXPECT_EQ(map->GetMapObject(Vector2F(6, 6)), road) << "a road in a locked sector is placed";
    EXPECT_EQ(map->GetMapObject(Vector2F(5, 5)), nullptr);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(2)), nullptr) << "(-10, -10) is not cached";
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(3)), nullptr);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(4)), road);
    ASSERT_EQ(unlock.hidden.size(), 1u);
    EXPECT_EQ(unlock.hidden[0], hidden);
    ASSERT_EQ(addedCells.size(), 2u) << "no added signal for the skipped and hidden ones";
    // The signals come in the order of the object list, with the skipped and hidden objects
    // leaving no gap: first the building, then the road.
    EXPECT_EQ(addedCells[0].first, (Vector2Int{2, 3}));
    EXPECT_EQ(addedCells[1].second, road);
    EXPECT_EQ(placed->inits, 1);
    EXPECT_EQ(skipped->inits, 0);
    EXPECT_EQ(hidden->inits, 0);
    // Init is for placed objects, while the step after initialisation runs for those left off the
    // grid too.
    for (const auto& object : {placed, skipped, hidden}) {
        EXPECT_EQ(object->postInits, 1) << object->MapID().Value();
    }
}

// A missing unlock service must not turn a locked building into a placed one. It stays off the
// grid, a message says why, and the step after initialisation still runs for it.
TEST_F(CityMapTest, LockedBuildingWithoutUnlockServiceIsLoggedAndLeftOut) {
    map->fUnlockSectorService = nullptr;
    const auto hidden = Building(3, {5, 5});
    hidden->LockedSectorId("17");
    // Opened before InitWith because the message is written during initialisation.
    engine::ScopedLogCapture log;
    InitWith({10, 10}, {hidden});
    EXPECT_EQ(map->GetMapObject(Vector2F(5, 5)), nullptr);
    EXPECT_EQ(hidden->postInits, 1);
    ASSERT_FALSE(log.PlainMessages().empty());
    EXPECT_NE(log.PlainMessages().back().find("no unlock service"), std::string::npos);
}

TEST_F(CityMapTest, SecondInitCallsBackAtOnceWithoutInitialisingAgain) {
    const auto placed = Building(1, {2, 3});
    InitWith({10, 10}, {placed});
    const auto later = Building(2, {5, 5});
    // Adding an object after initialisation places it and puts it in the list, but neither
    // initialises it nor sends the added signal; the counts below rely on both.
    map->AddObject(later, {5, 5});
    int calls = 0;
    map->InitMap([&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(map->GetMapObject(Vector2F(5, 5)), later) << "the grid was not built again";
    // A second run would have raised this to 2, and would also have initialised the added
    // building.
    EXPECT_EQ(placed->inits, 1);
    EXPECT_EQ(later->inits, 0);
    EXPECT_EQ(addedCells.size(), 1u);

    // After the view is cleared the next initialisation runs again.
    map->ClearMapView();
    // Clearing the view empties the cells but keeps the object list, which is why the next InitMap
    // can place and initialise both buildings again.
    EXPECT_EQ(map->GetMapObject(Vector2F(2, 3)), nullptr);
    // An empty callback is allowed.
    map->InitMap(nullptr);
    EXPECT_EQ(placed->inits, 2);
    EXPECT_EQ(later->inits, 1);
}

// With frame hooks InitMap just schedules the work. Neither the callback nor any placement may
// happen before the first tick, so callers cannot use the grid right after InitMap returns.
TEST_F(CityMapTest, InitRunsInTheNextFrameWhenTheGameRunsFrames) {
    engine::Engine engine;
    map->fFrameHooks = &engine;
    map->SetMapSize({4, 4});
    map->SetMapObjects({Building(1, {1, 1})});
    bool called = false;
    map->InitMap([&called] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(map->GetMapObject(Vector2F(1, 1)), nullptr);
    // One tick is enough, whatever its length; the work waits for a frame and not for a time.
    engine.Tick(0.016);
    EXPECT_TRUE(called);
    EXPECT_NE(map->GetMapObject(Vector2F(1, 1)), nullptr);
}

// Each side must lie in 1..512. The cases try zero, a negative side and one above the limit on
// either axis, then both accepted ends. A refused size must leave a map that can still be
// initialised, queried and changed without a grid.
TEST_F(CityMapTest, MapSizeOutsideTheLimitsIsRefusedAndInitStillCallsBack) {
    struct Case {
        MapSize size;
        bool accepted;
    };
    for (const Case& c :
         {Case{{0, 10}, false}, Case{{10, 0}, false}, Case{{-3, 5}, false},
          Case{{MCityMap::kMaxMapSide + 1, 10}, false}, Case{{10, MCityMap::kMaxMapSide + 1}, false},
          Case{{MCityMap::kMaxMapSide, MCityMap::kMaxMapSide}, true}, Case{{1, 1}, true}}) {
        const auto fresh = std::make_shared<MCityMap>();
        const auto freshGrid = std::make_shared<MCityGrid>();
        fresh->jCityGrid = freshGrid;
        // A new capture for each case, because the number of entries is compared exactly.
        engine::ScopedLogCapture log;
        fresh->SetMapSize(c.size);
        const std::string label = std::to_string(c.size.Width) + " x " + std::to_string(c.size.Height);
        // A refused size is not clamped; the map keeps the default size.
        const MapSize expected = c.accepted ? c.size : MapSize{};
        EXPECT_EQ(fresh->GetMapSize().Width, expected.Width) << label;
        EXPECT_EQ(fresh->GetMapSize().Height, expected.Height) << label;
        const auto building = Building(1, {0, 0});
        fresh->SetMapObjects({building, Building(2, {-10, -10})});  // the second off the grid
        bool called = false;
        fresh->InitMap([&called] { called = true; });
        EXPECT_TRUE(called) << label;
        // Comparing the equality with accepted checks both directions in one line: the building is
        // found on an accepted map and not found on a refused one.
        EXPECT_EQ(fresh->GetMapObject(Vector2F(0, 0)) == building, c.accepted) << label;
        // A refused map is reported once, with its size and the limit, and keeps none of its objects.
        const std::vector<engine::LogEntry> entries = log.Entries();
        if (c.accepted) {
            EXPECT_TRUE(entries.empty()) << label;
            // The object at (-10, -10) counts here although it has no cell, because being off the
            // grid does not take it out of the list.
            EXPECT_EQ(fresh->GetMapObjects().size(), 2U) << label;
        } else {
            ASSERT_EQ(entries.size(), 1U) << label;
            EXPECT_EQ(entries[0].type, engine::LogType::Error);
            EXPECT_NE(entries[0].message.find("The map size " + label), std::string::npos)
                << entries[0].message;
            EXPECT_NE(entries[0].message.find("each side must lie in 1..512; its 2 map objects are left out"),
                      std::string::npos)
                << entries[0].message;
            EXPECT_TRUE(fresh->GetMapObjects().empty()) << label;
        }
        // Frees the single cell of the 1 x 1 map, which HasEmptyCell needs below. On a refused map
        // the same call removes an object that is no longer listed and must do no harm.
        fresh->RemoveMapObject(building);
        EXPECT_EQ(fresh->GetTotalCellsCount(), expected.Width * expected.Height) << label;
        EXPECT_EQ(fresh->HasEmptyCell(), c.accepted) << label;
    }
}

// An instance of level n counts as 2 to the power n - 1, the number of level 1 instances it stands
// for. Levels 1, 2 and 3 give 1 + 2 + 4 = 7. A level below 1 counts as one, so -2 and 1 together
// give 2.
TEST_F(CityMapTest, InstanceCountDoublesPerLevel) {
    struct Case {
        std::vector<int> levels;
        int count;
    };
    for (const Case& c : {Case{{1, 2, 3}, 7}, Case{{0}, 1}, Case{{-2, 1}, 2}, Case{{}, 0}, Case{{4}, 8}}) {
        const auto fresh = std::make_shared<MCityMap>();
        fresh->jCityGrid = std::make_shared<MCityGrid>();
        for (const int level : c.levels) {
            // The id is derived from the level to keep the objects of a case apart. They share
            // cell (0, 0) without conflict, as caching fills the lookups and not the grid.
            fresh->CacheMapObject(Building(100 + level, {0, 0}, {1, 1}, 5, level));
        }
        // A level 3 object of another type, which would add 4 to the count if the types were mixed
        // up.
        fresh->CacheMapObject(Building(99, {0, 0}, {1, 1}, 6, 3));
        EXPECT_EQ(fresh->GetMapInstancesCountById(Id_IMapObjectType(5)), c.count) << c.levels.size();
    }
}

TEST_F(CityMapTest, LookupsByKindAndTypeFollowCachingAndRemoval) {
    const auto first = Building(1, {0, 0}, {1, 1}, 5);
    const auto second = Building(2, {1, 0}, {1, 1}, 5);
    // Set before initialisation, because the lookup by kind is filled when the object is cached.
    second->kind = MapObjectintTypes::Factory;
    InitWith({4, 4}, {first, second});
    // Two objects share type 5, and the one cached first is returned. Once it is removed the
    // second takes its place, so the lookup has to keep both.
    EXPECT_EQ(map->FindMapObject(Id_IMapObjectType(5)), first);
    EXPECT_EQ(map->FindMapObject(MapObjectintTypes::Factory), second);
    EXPECT_EQ(map->GetMapObjectsCountByType(MapObjectintTypes::DwellingHouse), 1);
    // A kind without objects yields null and not an empty list, so callers have to test the
    // pointer before they go through it.
    EXPECT_EQ(map->FindAllMapObjects(MapObjectintTypes::Road), nullptr);
    EXPECT_EQ(map->FindMapObject(MapObjectintTypes::Road), nullptr);

    map->RemoveMapObject(first);
    EXPECT_EQ(map->FindMapObject(Id_IMapObjectType(5)), second);
    EXPECT_EQ(map->GetMapObjectsCountByType(MapObjectintTypes::DwellingHouse), 0);
    EXPECT_EQ(map->GetMapObject(Vector2F(0, 0)), nullptr);
    EXPECT_EQ(map->GetMapObjects().size(), 1u);
    // Removal also reaches the object itself, once, besides clearing its cell, list entry and
    // lookups.
    EXPECT_EQ(first->removals, 1);
}

TEST_F(CityMapTest, RemovingAnObjectMissingFromTheLookupWarnsAndStillRemovesIt) {
    const auto building = Building(5, {1, 1}, {2, 1});
    InitWith({4, 4}, {building});
    // Brings the lookup and the list out of step on purpose: the building is still listed and on
    // the grid but can no longer be found by its id.
    map->RemoveFromMapObjectsDictionary(Id_IMapObject(5));
    engine::ScopedLogCapture log;
    map->RemoveMapObject(building);
    EXPECT_NE(std::find(log.PlainMessages().begin(), log.PlainMessages().end(), "The Key 5 was not found."),
              log.PlainMessages().end());
    EXPECT_TRUE(map->GetMapObjects().empty());
    // The second cell of the 2 x 1 building at (1, 1), so the whole footprint is cleared and not
    // just the starting cell.
    EXPECT_EQ(map->GetMapObject(Vector2F(2, 1)), nullptr);
    EXPECT_EQ(building->removals, 1);

    // Removing none or an empty cell does nothing.
    map->RemoveMapObject(nullptr);
    map->RemoveMapObjectOnCell(Vector2F(3, 3));
    // An id that no object has is ignored in the same way.
    map->RemoveMapObjectById(Id_IMapObject(77));
}

// While an object has a temporary id, the map listens for its commit and moves the lookup entry
// from the old id to the new one. The negative id -3 becomes 42 that way.
TEST_F(CityMapTest, TemporaryIdFollowsItsCommitAndTheListenerEndsAfterAServerId) {
    const auto building = Building(-3, {1, 1});
    InitWith({4, 4}, {building});
    ASSERT_EQ(map->GetMapObjectById(Id_IMapObject(-3)), building);

    building->CommitBuilding(Id_IMapObject(42));
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(-3)), nullptr);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(42)), building);

    // A commit from a server id is followed once more, then the listener ends.
    building->CommitBuilding(Id_IMapObject(43));
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(42)), nullptr);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(43)), building);
    // No listener is left by now, so the object takes id 44 while the lookup still holds it under
    // 43.
    building->CommitBuilding(Id_IMapObject(44));
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(43)), building);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(44)), nullptr);
}

TEST_F(CityMapTest, CommitOfAnObjectThatLeftTheMapDoesNotBringItBack) {
    const auto building = Building(-4, {1, 1});
    InitWith({4, 4}, {building});
    map->RemoveMapObject(building);
    // The building outlives its place on the map and can still be committed. The map must look for
    // the old id first and insert nothing when it is not there; otherwise a removed building would
    // come back under id 50.
    building->CommitBuilding(Id_IMapObject(50));
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(50)), nullptr);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(-4)), nullptr);

    // Nor when it left after its first commit: the commit from a server id finds nothing either.
    const auto second = Building(-9, {2, 2});
    // Objects added after initialisation have their commits followed as well, as the next lookup
    // shows.
    map->AddObject(second, {2, 2});
    second->CommitBuilding(Id_IMapObject(52));
    ASSERT_EQ(map->GetMapObjectById(Id_IMapObject(52)), second);
    map->RemoveMapObject(second);
    second->CommitBuilding(Id_IMapObject(53));
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(53)), nullptr);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(52)), nullptr);
}

TEST_F(CityMapTest, CommitAfterTheMapIsGoneIsHarmless) {
    const auto building = Building(-5, {1, 1});
    InitWith({4, 4}, {building});
    // The fixture gives up its map while the building lives on. The commit must then still set the
    // building's own id and must not reach into the map that is gone.
    map.reset();
    building->CommitBuilding(Id_IMapObject(51));
    EXPECT_EQ(building->MapID().Value(), 51);
}

TEST_F(CityMapTest, ChangeBuildingIdReKeysTheObject) {
    const auto building = Building(-6, {1, 1});
    InitWith({4, 4}, {building});
    // Both the building's own id and the key it is found under have to change together; a lookup
    // by the old id would otherwise still succeed.
    map->ChangeBuildingId(-6, 60);
    EXPECT_EQ(building->MapID().Value(), 60);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(60)), building);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(-6)), nullptr);
    // No object has the id -99, so no entry for 61 may appear.
    map->ChangeBuildingId(-99, 61);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(61)), nullptr);
}

// GetMapObjectById may be called from another thread while the main thread adds and removes
// objects. The results are thrown away, since any answer is valid at that moment; what matters is
// that reading and changing do not disturb each other.
TEST_F(CityMapTest, ByIdLookupServesWorkersWhileTheMainThreadChangesTheMap) {
    InitWith({8, 8}, {});
    // Atomic because the worker reads it while the main thread writes it.
    std::atomic<bool> stop{false};
    std::thread worker([this, &stop] {
        while (!stop.load()) {
            for (int id = 1; id <= 20; ++id) {
                (void)map->GetMapObjectById(Id_IMapObject(id));
            }
        }
    });
    // Ids 1 to 20 go to distinct cells in rows 0 to 2, for example 20 to (4, 2), so no two objects
    // compete for a cell. Removing all of them ends each round with an empty map.
    for (int round = 0; round < 50; ++round) {
        for (int id = 1; id <= 20; ++id) {
            map->AddObject(Building(id, {static_cast<float>(id % 8), static_cast<float>(id / 8)}),
                           {id % 8, id / 8});
        }
        for (int id = 1; id <= 20; ++id) {
            map->RemoveMapObjectById(Id_IMapObject(id));
        }
    }
    stop = true;
    // The worker has to be joined before the test returns, as destroying a joinable std::thread
    // ends the program. For the same reason no fatal assertion may stand between its start and
    // this line.
    worker.join();
    EXPECT_TRUE(map->GetMapObjects().empty());
}

// The map moves the object on its own grid first and does not wait for the server, so the new
// cells are checked before the answer is played.
TEST_F(CityMapTest, MoveSendsItsFieldsAndTheAnswerConfirmsIt) {
    const auto building = Building(-8, {1, 1}, {2, 1}, 7, 3);
    building->kind = MapObjectintTypes::Factory;
    // Differs from the fixture's Town, so the sector in the sent move can be seen to come from the
    // map.
    map->BusinessSector(BusinessSectorsTypes::HeavyIndustry);
    InitWith({6, 6}, {building});
    map->MoveMapObject({1, 1}, {3, 4}, building, false);
    ASSERT_EQ(endpoints.moves.size(), 1u);
    const auto& move = endpoints.moves[0];
    EXPECT_EQ(move.mapId, 8) << "the absolute value of a temporary id";
    EXPECT_EQ(move.from, (Vector2Int{1, 1}));
    EXPECT_EQ(move.to, (Vector2Int{3, 4}));
    EXPECT_EQ(move.type, MapObjectintTypes::Factory);
    EXPECT_EQ(move.level, 3);
    EXPECT_EQ(move.sector, static_cast<int>(BusinessSectorsTypes::HeavyIndustry));
    // The 2 x 1 building now starts at (3, 4), which makes (4, 4) its second cell.
    EXPECT_EQ(map->GetMapObject(Vector2F(4, 4)), building);
    EXPECT_EQ(map->GetMapObject(Vector2F(1, 1)), nullptr);
    ASSERT_TRUE(move.onSuccess);
    move.onSuccess(MoveMapObjectResponce{0, building});
}

// A refusal has to undo the grid change made when the move was sent: the source cells are taken
// again, the target cells are freed, and the building counts as verified.
TEST_F(CityMapTest, RefusedMoveGoesBackToItsSourceCells) {
    const auto building = Building(9, {1, 1}, {2, 2});
    const auto neighbour = Building(10, {5, 1}, {1, 1});
    InitWith({8, 8}, {building, neighbour});
    map->MoveMapObject({1, 1}, {4, 3}, building, false);
    ASSERT_EQ(endpoints.moves.size(), 1u);
    ASSERT_TRUE(endpoints.moves[0].notSuccess);
    endpoints.moves[0].notSuccess();

    EXPECT_EQ(building->MapPosition(), Vector2F(1, 1));
    EXPECT_TRUE(building->IsVerificated());
    // Opposite corners of the 2 x 2 source area. The next loop does the same for the target area,
    // X 4..5 and Y 3..4. Lookup and free cells are both checked, as a caller may rely on either.
    for (const Vector2Int cell : {Vector2Int{1, 1}, Vector2Int{2, 2}}) {
        EXPECT_EQ(map->GetMapObject(Vector2F(cell)), building) << cell.x << "," << cell.y;
        EXPECT_FALSE(map->IsEmptyCell(cell));
    }
    for (const Vector2Int cell : {Vector2Int{4, 3}, Vector2Int{5, 4}}) {
        EXPECT_EQ(map->GetMapObject(Vector2F(cell)), nullptr) << cell.x << "," << cell.y;
        EXPECT_TRUE(map->IsEmptyCell(cell));
    }
    // The neighbour lies outside both areas and must come through the move and its undoing
    // untouched.
    EXPECT_EQ(map->GetMapObject(Vector2F(5, 1)), neighbour);
    EXPECT_EQ(endpoints.moves.size(), 1u) << "the move back is not sent";
}

TEST_F(CityMapTest, EditModeMovesOnTheGridAndSendsThroughTheLayout) {
    FakeEditMode editMode;
    map->fEditModeService = &editMode;
    const auto building = Building(11, {1, 1});
    InitWith({6, 6}, {building});
    // Runs inside MoveMapObject. The map must have given the building its new position before it
    // calls the layout, or the layout would store the old cell.
    editMode.onMove = [&building](const IMapObject& moved) {
        EXPECT_EQ(&moved, building.get());
        EXPECT_EQ(moved.MapPosition(), Vector2F(2, 2)) << "the layout hears the new cell";
    };
    map->MoveMapObject({1, 1}, {2, 2}, building, false);
    EXPECT_TRUE(endpoints.moves.empty());
    ASSERT_EQ(editMode.moved.size(), 1u);
    EXPECT_EQ(map->GetMapObject(Vector2F(2, 2)), building);
    EXPECT_EQ(map->GetMapObject(Vector2F(1, 1)), nullptr);
    // Playing the layout's answer must work although no endpoint call was made for this move.
    editMode.completions[0]();
}

// During a tutorial the map sends the tutorial move at once and holds the ordinary one until a
// step finishes. The held move has to keep its own source and target cells for that time.
TEST_F(CityMapTest, GeneralTutorialMoveDefersTheOrdinaryMoveToTheNextFinishedStep) {
    class ActiveTutorial final : public IGeneralTutorial {
    public:
        std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return step; }
        const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
        bool NeedDisableHighlightSector() const override { return disableSector; }
        void NeedDisableHighlightSector(bool value) override { disableSector = value; }
        bool NeedDisableHighlightProductForSector() const override { return disableProduct; }
        void NeedDisableHighlightProductForSector(bool value) override { disableProduct = value; }
        bool disableSector = false;
        bool disableProduct = false;
        std::shared_ptr<ActionStep> step;
    } tutorial;
    // Gives the tutorial a current step action; without this line GetCurrentStepAction would
    // return null.
    tutorial.step = std::make_shared<ActionStep>();
    CurrentTutorialStepFinishSignal stepFinished;
    map->fGeneralTutorial = &tutorial;
    map->fCurrentTutorialStepFinishSignal = &stepFinished;
    const auto building = Building(-12, {1, 1});
    InitWith({6, 6}, {building});
    map->MoveMapObject({1, 1}, {3, 2}, building, false);
    ASSERT_EQ(endpoints.tutorialMoves.size(), 1u);
    // The temporary id -12 is sent as its absolute value, and as text.
    EXPECT_EQ(endpoints.tutorialMoves[0].mapId(), "12");
    EXPECT_EQ(endpoints.tutorialMoves[0].position, Vector2F(3, 2));
    EXPECT_TRUE(endpoints.moves.empty());

    // Any finished step releases the held move, and the listener must then be gone, which the
    // second dispatch below checks.
    stepFinished.Dispatch(1);
    ASSERT_EQ(endpoints.moves.size(), 1u);
    EXPECT_EQ(endpoints.moves[0].from, (Vector2Int{1, 1}));
    EXPECT_EQ(endpoints.moves[0].to, (Vector2Int{3, 2}));
    EXPECT_FALSE(endpoints.moves[0].onSuccess) << "without a success completion";
    stepFinished.Dispatch(2);
    EXPECT_EQ(endpoints.moves.size(), 1u) << "once";
}

// In the edit mode the deletion goes to the layout by the map ids of the pieces on the cells, and
// completes with the layout's answer, whose connection lists apply as the city's do.
TEST_F(CityMapTest, RoadDeletionInEditModeGoesToTheLayoutById) {
    FakeEditMode editMode;
    map->fEditModeService = &editMode;
    // A plain building serves as the road: the ids are taken from whatever stands on the given
    // cells, without a test of the kind.
    const auto road = Building(30, {1, 1});
    const auto joined = Building(31, {2, 2});
    InitWith({4, 4}, {road, joined});
    int completed = 0;
    map->DeleteRoad({Vector2F(1, 1), Vector2F(3, 3)}, 1, [&completed] { ++completed; });
    EXPECT_EQ(editMode.removedRoads, std::vector<Id_IMapObject>{Id_IMapObject(30)})
        << "an empty cell adds no id";
    // Completion waits for the layout, so the caller is not told before the connections have been
    // updated.
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(cityEndpoints.roadDeletions.empty());
    ASSERT_TRUE(editMode.answerRemoval);
    EditModeDeleteRoadResponse answer;
    answer.ExitToMainRoadBuildings = {Id_IMapObject(31)};
    editMode.answerRemoval(answer);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(joined->IsConnectedToGeneralRoad());
}

TEST_F(CityMapTest, RoadDeletionUpdatesRoadConnectionsThenCompletes) {
    SignalOnDeleteRoads deleted;
    map->fSignalOnDeleteRoads = &deleted;
    int deletedSignals = 0;
    deleted.AddListener([&deletedSignals] { ++deletedSignals; }).Forget();
    const auto reaching = Building(20, {0, 0});
    const auto cut = Building(21, {1, 0});
    // Starts out connected, so that the answer has something to take away.
    cut->IsConnectedToGeneralRoad(true);
    InitWith({4, 4}, {reaching, cut});
    int completed = 0;
    map->DeleteRoad({Vector2F(2, 2)}, 3, [&completed] { ++completed; });
    ASSERT_EQ(cityEndpoints.roadDeletions.size(), 1u);
    EXPECT_EQ(cityEndpoints.roadDeletions[0].sectorId, 3);
    EXPECT_EQ(completed, 0) << "only on the answer";
    DeleteRoadResponse answer;
    // Id 99 belongs to no object on the map. The list may name such ids, and they must be passed
    // over without stopping the rest of the answer.
    answer.ExitToMainRoadBuildings = {Id_IMapObject(20), Id_IMapObject(99)};
    answer.NotExitToMainRoadBuildings = {Id_IMapObject(21)};
    // The answer changes both connection flags, runs the completion and sends the delete signal,
    // the last two once each.
    cityEndpoints.roadDeletions[0].onSuccess(answer);
    EXPECT_TRUE(reaching->IsConnectedToGeneralRoad());
    EXPECT_FALSE(cut->IsConnectedToGeneralRoad());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(deletedSignals, 1);
}

TEST_F(CityMapTest, DecorationRemovalHandsTheServersFreeCountsToTheShop) {
    SignalUpdateAdornmentsFreeBuildingsCount counts;
    map->fSignalUpdateAdornmentsFreeBuildingsCount = &counts;
    std::vector<std::pair<std::map<int, int>, UpdateFreeAdornmentsCountOptions>> seen;
    counts
        .AddListener([&seen](std::map<int, int> c, UpdateFreeAdornmentsCountOptions o) {
            seen.push_back({c, o});
        })
        .Forget();
    int callbacks = 0;
    map->DeleteAdornment(1, 38, {Vector2F(1, 1)}, [&callbacks] { ++callbacks; });
    // Two requests are left open together so that one can be answered with counts and the other
    // without.
    map->DeleteAdornment(1, 38, {Vector2F(2, 1)}, [&callbacks] { ++callbacks; });
    ASSERT_EQ(cityEndpoints.adornmentRemovals.size(), 2u);
    cityEndpoints.adornmentRemovals[0]({{38, 4}});
    // An empty answer still runs its callback, as the caller is waiting for it, but sends no
    // signal that could overwrite the known counts.
    cityEndpoints.adornmentRemovals[1]({});
    EXPECT_EQ(callbacks, 2);
    ASSERT_EQ(seen.size(), 1u) << "an answer without counts changes nothing";
    EXPECT_EQ(seen[0].first, (std::map<int, int>{{38, 4}}));
    EXPECT_EQ(seen[0].second, UpdateFreeAdornmentsCountOptions::Set);
}

TEST_F(CityMapTest, CountsIncludeLockedRectanglesOnceAndOnlyInsideTheGrid) {
    // 10 x 10: a 2 x 2 building at (0, 0), a locked 3 x 3 at (1, 1) overlapping it on one cell,
    // a locked rectangle reaching past the edge (8..11 x 8..9, four cells inside), a tile.
    const auto building = Building(1, {0, 0}, {2, 2});
    // A tile stands on the map without taking its cell, so (5, 5) must count as empty below.
    const auto tile = std::make_shared<MTile>();
    tile->MapID(Id_IMapObject(2));
    tile->MapPosition({5, 5});
    tile->Dimensions({1, 1});
    auto locked = std::make_shared<CitySubLockedMap>();
    // The null entry has to be passed over when the rectangles are read.
    locked->LockedSectors = {Locked(1, 1, 3, 3), Locked(8, 8, 4, 2), nullptr};
    map->SubLockedMap(locked);
    InitWith({10, 10}, {building, tile});

    EXPECT_EQ(map->GetTotalCellsCount(), 100);
    // Four cells of the building, nine of the first rectangle less the shared cell (1, 1), and
    // four of the second after clipping: 16.
    EXPECT_EQ(map->GetOccupiedCellsCount(), 4 + 9 - 1 + 4);
    EXPECT_TRUE(map->HasEmptyCell());
    const auto empty = map->GetEmptyCells();
    EXPECT_EQ(empty.size(), 100u - 16u);
    // Cells (0, 0) and (0, 1) belong to the building, so the first free one in this order is (0,
    // 2). Going through X inside would give (2, 0).
    EXPECT_EQ(empty.front(), (Vector2Int{0, 2})) << "X outside, Y inside";

    struct Case {
        Vector2Int cell;
        bool empty;
    };
    // The cells sit just inside and just outside the taken areas. A cell outside the grid is
    // reported as not empty, so a caller can use the answer to decide whether something may be
    // placed there.
    for (const Case& c : {Case{{0, 0}, false}, Case{{3, 3}, false}, Case{{4, 4}, true}, Case{{5, 5}, true},
                          Case{{9, 9}, false}, Case{{9, 7}, true}, Case{{-1, 0}, false}, Case{{10, 0}, false},
                          Case{{0, 10}, false}, Case{{-10, -10}, false}}) {
        EXPECT_EQ(map->IsEmptyCell(c.cell), c.empty) << c.cell.x << "," << c.cell.y;
    }

    // A locked sector added to the list is seen at the next query.
    locked->LockedSectors.push_back(Locked(4, 4, 1, 1));
    EXPECT_FALSE(map->IsEmptyCell({4, 4}));
    EXPECT_EQ(map->GetOccupiedCellsCount(), 17);
}

TEST_F(CityMapTest, FreeCellsFollowPlacementsAndMoves) {
    const auto building = Building(1, {0, 0}, {2, 1});
    InitWith({3, 3}, {building});
    EXPECT_EQ(map->GetOccupiedCellsCount(), 2);
    // Moves the 2 x 1 building to cells (1, 2) and (2, 2). The old cells must become free and the
    // total stay at 2.
    map->MoveMapObject({0, 0}, {1, 2}, building, true);
    EXPECT_TRUE(map->IsEmptyCell({0, 0}));
    EXPECT_FALSE(map->IsEmptyCell({2, 2}));
    EXPECT_EQ(map->GetOccupiedCellsCount(), 2);
    // Fills rows 0 and 1 completely. Together with the building in row 2 that takes eight of nine
    // cells and leaves (0, 2).
    const auto filler = Building(2, {0, 0}, {3, 2});
    map->AddObject(filler, {0, 0});
    EXPECT_EQ(map->CheckAndReplacePosition({0, 0}), (Vector2Int{0, 2})) << "the one free cell";
    const auto last = Building(3, {0, 2});
    map->AddObject(last, {0, 2});
    EXPECT_FALSE(map->HasEmptyCell());
    // (-1, -1) says that the grid is full; callers have to test for it before they use the result
    // as a cell.
    EXPECT_EQ(map->CheckAndReplacePosition({0, 0}), (Vector2Int{-1, -1}));
    map->RemoveMapObject(filler);
    map->RemoveMapObject(last);
    // The building starts at (1, 2), so that position is replaced by the first free cell.
    EXPECT_EQ(map->CheckAndReplacePosition({1, 2}), (Vector2Int{0, 0})) << "the first free cell";
    // The building covers (2, 2) but starts at (1, 2). A position is replaced just when an object
    // starts there, so this one comes back unchanged although it is taken.
    EXPECT_EQ(map->CheckAndReplacePosition({2, 2}), (Vector2Int{2, 2})) << "not where an object starts";
    EXPECT_EQ(map->CheckAndReplacePosition({0, 1}), (Vector2Int{0, 1}));
}

// A platform takes its own cell and the cells of its points, not its full 3 x 3 area. A building
// on a platform takes no cell of its own.
TEST_F(CityMapTest, PlatformsTakeTheirPointsAndBuildingsOnThemTakeNothing) {
    auto platform = std::make_shared<FakePlatform>();
    platform->MapID(Id_IMapObject(30));
    platform->MapPosition({2, 2});
    platform->Dimensions({3, 3});
    platform->points = {{1, 1}, {2, 0}};
    const auto onPlatform = Building(31, {6, 6}, {1, 1});
    // Entered before initialisation, so the building is already known as standing on a platform
    // when it is placed.
    platforms.onPlatform[31] = true;
    InitWith({10, 10}, {platform, onPlatform});
    struct Case {
        Vector2Int cell;
        bool empty;
    };
    // With the platform at (2, 2), its points take (3, 3) and (4, 2). Cells (3, 2) and (4, 4) lie
    // inside its dimensions but not among its points and stay free.
    for (const Case& c : {Case{{2, 2}, false}, Case{{3, 3}, false}, Case{{4, 2}, false}, Case{{3, 2}, true},
                          Case{{4, 4}, true}, Case{{6, 6}, true}}) {
        EXPECT_EQ(map->IsEmptyCell(c.cell), c.empty) << c.cell.x << "," << c.cell.y;
    }
    // The map is not told about the release, so it must consult the platforms service again at the
    // next query.
    platforms.ReleaseFromPlatform(31);
    EXPECT_FALSE(map->IsEmptyCell({6, 6})) << "off its platform the building takes its cell again";
}

// Turning swaps the sides of a building around its starting cell, and just the cells on one side
// are tested. In these cases odd directions look along X and even ones along Y. A square building
// reaches no new cells and can turn either way.
TEST_F(CityMapTest, TurnTestChecksTheCellsTheBuildingWouldReach) {
    struct Case {
        Vector2F size;
        Vector2Int blocked;
        int direction;
        bool canTurn;
    };
    // A 2 x 3 building at (5, 5): direction 1 reaches X 7, Y 5..6; direction 0 X 5..6, Y 7 (its
    // own cells, which do not count).
    for (const Case& c :
         {Case{{2, 3}, {7, 5}, 1, false}, Case{{2, 3}, {7, 6}, 3, false}, Case{{2, 3}, {7, 5}, 0, true},
          Case{{2, 3}, {7, 7}, 1, true}, Case{{2, 3}, {8, 5}, 1, true}, Case{{3, 2}, {5, 7}, 0, false},
          Case{{3, 2}, {6, 7}, 2, false}, Case{{3, 2}, {5, 7}, 1, true}, Case{{2, 2}, {7, 5}, 1, true},
          Case{{2, 2}, {5, 7}, 0, true}}) {
        const auto fresh = std::make_shared<MCityMap>();
        fresh->jCityGrid = std::make_shared<MCityGrid>();
        fresh->SetMapSize({12, 12});
        const auto building = Building(1, {5, 5}, c.size);
        const auto blocker = Building(2, Vector2F(c.blocked), {1, 1});
        fresh->SetMapObjects({building, blocker});
        fresh->InitMap(nullptr);
        EXPECT_EQ(fresh->HasEmptyCellsForBuilding(*building, c.direction), c.canTurn)
            << c.size.X << "x" << c.size.Y << " blocked " << c.blocked.x << "," << c.blocked.y << " dir "
            << c.direction;
    }
    // At the edge of the grid there is no room to turn.
    InitWith({7, 7}, {Building(1, {5, 4}, {2, 3})});
    EXPECT_FALSE(map->HasEmptyCellsForBuilding(*map->GetMapObjects()[0], 1));
}

TEST_F(CityMapTest, CameraPointsIgnoreRoadsAndFallBackToTheMean) {
    const auto road = std::make_shared<MRoad>();
    road->MapPosition({4, 4});
    road->Dimensions({1, 1});
    InitWith({10, 10}, {road});
    // Roads are not buildings, so there is nothing to average and the result falls back to the
    // origin instead of dividing by zero.
    EXPECT_EQ(map->GetAverageBuildingsPosition(), Vector2F(0, 0)) << "only roads";
    EXPECT_EQ(map->GetFirstRoadPosition(), Vector2F(4, 4));

    const auto fresh = std::make_shared<MCityMap>();
    fresh->jCityGrid = std::make_shared<MCityGrid>();
    fresh->SetMapSize({10, 10});
    // The mean of (2, 2) and (4, 6) is (3, 4). The third building is off the grid and must be left
    // out, as it would pull the mean below zero on both axes.
    fresh->SetMapObjects({Building(1, {2, 2}), Building(2, {4, 6}), Building(3, {-10, -10})});
    fresh->InitMap(nullptr);
    EXPECT_EQ(fresh->GetAverageBuildingsPosition(), Vector2F(3, 4));
    EXPECT_EQ(fresh->GetFirstRoadPosition(), Vector2F(3, 4)) << "without roads, the mean";
}

// The building service's and the shop's calls of a mounted building or road.
class MountingServices final : public IBuildingService, public IBuildingShopService {
public:
    using IBuildingService::GetBuildingConstructionTime;
    using IBuildingService::SyncBuilding;
    bool IsRemovedSwapBuildingProduct(int) const override { return false; }
    int GetSwapRuleByWorthId(int) const override { return -1; }
    void FinalizeMapObjectConstruction(IMapBuilding&, SyncCallback) override {}
    void SyncBuilding(IMapBuilding&, SyncCallback) override {}
    int GetBuildingConstructionTime(Id_IMapObject) override { return 0; }
    // Records the call and drops the callback, so the construction does not get an answer from the
    // server.
    void ConstructMapObject(const std::shared_ptr<IMapObject>& mapObject, std::function<void(int)>) override {
        constructed.push_back(mapObject);
    }
    // Stores the number of roads rather than the roads, and keeps the latest answer callback for
    // the test to call.
    void ConstructRoad(int sectorId, int type, const std::vector<std::shared_ptr<IMapObject>>& roads,
                       const std::vector<int>& oldMapIds, RoadCallback answer) override {
        roadCalls.push_back({sectorId, type, roads.size(), oldMapIds});
        roadAnswer = std::move(answer);
    }
    bool BuildingShopUpdated() const override { return true; }
    const BuildingItemDataList* GetBuildingDataListById(int) const override { return nullptr; }
    // Notes the id at the moment of payment, which shows whether the object was paid for under its
    // temporary id.
    void PayAndRemoveFromStorage(IMapObject& mapObject) override {
        paid.push_back(mapObject.MapID().Value());
    }

    struct RoadCall {
        int sectorId = 0;
        int type = 0;
        std::size_t roads = 0;
        std::vector<int> oldMapIds;
    };
    std::vector<std::shared_ptr<IMapObject>> constructed;
    std::vector<RoadCall> roadCalls;
    RoadCallback roadAnswer;
    std::vector<int> paid;
};

// Mounting pays for the building, places it at the given cell, adds it to the list and the
// lookups, initialises it, asks for its construction and signals the start.
TEST_F(CityMapTest, MountedBuildingIsPaidPlacedAndItsConstructionStarted) {
    MountingServices services;
    // One object plays both services, so a single recorder sees the payment and the construction.
    map->fBuildingService = &services;
    map->fBuildingShopService = &services;
    BuildingConstructionStartedSignal started;
    map->fBuildingConstructionStartedSignal = &started;
    std::vector<std::shared_ptr<IMapObject>> startedObjects;
    started.AddListener([&startedObjects](std::shared_ptr<IMapObject> o) { startedObjects.push_back(o); })
        .Forget();
    InitWith({6, 6}, {});
    const auto building = Building(-7, {0, 0}, {2, 2});
    map->MountObject(building, {3, 3});
    EXPECT_EQ(services.paid, (std::vector<int>{-7}));
    // The building was made at (0, 0) and mounted at (3, 3); being found at (4, 4), its far
    // corner, shows that the given cell counts.
    EXPECT_EQ(map->GetMapObject(Vector2F(4, 4)), building);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(-7)), building);
    EXPECT_EQ(map->GetMapObjects().size(), 1u);
    EXPECT_EQ(building->inits, 1);
    ASSERT_EQ(services.constructed.size(), 1u);
    EXPECT_EQ(startedObjects.size(), 1u);

    // Restoring one puts it on the grid and in the lookups, not in the list.
    const auto restored = Building(8, {0, 0});
    bool restoredCalled = false;
    map->RestoreObject(restored, {0, 0}, [&restoredCalled] { restoredCalled = true; });
    EXPECT_TRUE(restoredCalled);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(8)), restored);
    EXPECT_EQ(map->GetMapObjects().size(), 1u);
}

// Roads are mounted as a group: one service call and one signal for the whole list, with sector
// and type taken from the pieces.
TEST_F(CityMapTest, MountedRoadsArePlacedAndConfirmedTogether) {
    MountingServices services;
    map->fBuildingService = &services;
    SignalOnMountObjects mounted;
    map->fSignalOnMountObjects = &mounted;
    int mountedSignals = 0;
    mounted.AddListener([&mountedSignals](std::vector<std::shared_ptr<IMapObject>>) { ++mountedSignals; })
        .Forget();
    InitWith({6, 6}, {});
    // An empty list ends before the service call and the signal, as there is no piece to take the
    // sector or type from.
    map->MountRoads({}, {});
    EXPECT_TRUE(services.roadCalls.empty());
    EXPECT_EQ(mountedSignals, 0);

    ICityMap::MapObjects roads;
    for (int i = 0; i < 2; ++i) {
        auto road = std::make_shared<MRoad>();
        road->MapID(Id_IMapObject(-20 - i));
        road->ObjectTypeID(Id_IMapObjectType(4));
        road->SectorId(fd::Id<IBusinessSector>(2));
        // The Y of 5.6 is cut to row 5, the last of the 6 x 6 grid. Rounding would give 6 and put
        // the pieces off the grid.
        road->MapPosition({static_cast<float>(i), 5.6f});
        road->Dimensions({1, 1});
        roads.push_back(road);
    }
    map->MountRoads(roads, {3, 4});
    EXPECT_EQ(map->GetMapObject(Vector2F(1, 5)), roads[1]);
    ASSERT_EQ(services.roadCalls.size(), 1u);
    EXPECT_EQ(services.roadCalls[0].sectorId, 2);
    EXPECT_EQ(services.roadCalls[0].type, 4);
    EXPECT_EQ(services.roadCalls[0].roads, 2u);
    EXPECT_EQ(services.roadCalls[0].oldMapIds, (std::vector<int>{3, 4}));
    // The signal is sent although the service has not answered yet, so listeners may meet roads
    // that still have temporary ids.
    EXPECT_EQ(mountedSignals, 1);
}

// The answer gives the pieces the server's ids in the order of the cells sent and joins the listed
// buildings to the main road; an answer with another count of ids gives none.
TEST_F(CityMapTest, TheMountAnswerCommitsTheRoadIdsAndTheConnections) {
    MountingServices services;
    map->fBuildingService = &services;
    const auto house = Building(40, {3, 3});
    InitWith({6, 6}, {house});
    const auto road = [](int id, float x) {
        auto piece = std::make_shared<MRoad>();
        piece->MapID(Id_IMapObject(id));
        piece->ObjectTypeID(Id_IMapObjectType(6));
        piece->SectorId(fd::Id<IBusinessSector>(1));
        piece->MapPosition({x, 0.0f});
        piece->Dimensions({1, 1});
        return piece;
    };
    const ICityMap::MapObjects pieces{road(-1, 0.0f), road(-2, 1.0f)};
    map->MountRoads(pieces, {});
    ASSERT_TRUE(services.roadAnswer);
    CreateRoadResponse wrong;
    // One id for two pieces. They are matched by position, so a shorter list cannot be assigned
    // without guessing, and the map logs it instead.
    wrong.Roads = {Id_IMapObject(900)};
    engine::ScopedLogCapture log;
    services.roadAnswer(wrong);
    EXPECT_EQ(pieces[0]->MapID().Value(), -1) << "a count that differs commits nothing";
    EXPECT_FALSE(log.Entries().empty());

    CreateRoadResponse answer;
    answer.Roads = {Id_IMapObject(901), Id_IMapObject(902)};
    answer.Buildings.ExitToMainRoadBuildings = {Id_IMapObject(40)};
    // The ids go to the pieces in sending order, 901 to -1 and 902 to -2. Each piece is committed,
    // which also moves its lookup entry to the new id.
    services.roadAnswer(answer);
    EXPECT_EQ(pieces[0]->MapID().Value(), 901);
    EXPECT_EQ(pieces[1]->MapID().Value(), 902);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(902)), pieces[1]);
    EXPECT_TRUE(house->IsConnectedToGeneralRoad());
}

TEST_F(CityMapTest, UpgradeTellsTheViewsWithTheMapsSector) {
    SignalOnMapObjectUpgradedOnMap upgraded;
    map->fSignalOnMapObjectUpgradedOnMap = &upgraded;
    std::vector<std::shared_ptr<IMapObject>> seen;
    upgraded.AddListener([&seen](std::shared_ptr<IMapObject> o) { seen.push_back(o); }).Forget();
    map->BusinessSector(BusinessSectorsTypes::Farm);
    const auto building = Building(30, {1, 1});
    InitWith({4, 4}, {building});
    // Set after initialisation to a value unlike the map's, so the upgrade has to write the map's
    // sector into the building before it signals.
    building->SectorId(fd::Id<IBusinessSector>(0));
    map->UpgradeMapObjectView(Id_IMapObject(30), true);
    // No object has id 31, so no signal is sent for it.
    map->UpgradeMapObjectView(Id_IMapObject(31), false);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], building);
    EXPECT_EQ(building->SectorId().Value(), static_cast<int>(BusinessSectorsTypes::Farm));
}

// A Farm map listens for the field signal. Without a map view it cannot replace tiles, so it must
// leave its objects as they are and log the reason.
TEST_F(CityMapTest, FieldOnTheFarmWithoutItsMapViewLeavesTheTilesAndSaysSo) {
    SignalOnBuildOrMoveAgroField field;
    // The signal and the Farm sector are both set before the map is initialised.
    map->fSignalOnBuildOrMoveAgroField = &field;
    map->BusinessSector(BusinessSectorsTypes::Farm);
    const auto tile = std::make_shared<MTile>();
    tile->MapID(Id_IMapObject(40));
    tile->MapPosition({2, 2});
    tile->Dimensions({1, 1});
    InitWith({6, 6}, {tile});
    engine::ScopedLogCapture log;
    field.Dispatch(Vector2F(2, 2), Vector2F(2, 2));
    EXPECT_EQ(map->GetMapObjects().size(), 1u);
    ASSERT_FALSE(log.PlainMessages().empty());
    EXPECT_NE(log.PlainMessages().back().find("the Farm has no map view"), std::string::npos);

    // Another sector does not listen.
    const auto town = std::make_shared<MCityMap>();
    town->jCityGrid = std::make_shared<MCityGrid>();
    town->fSignalOnBuildOrMoveAgroField = &field;
    town->BusinessSector(BusinessSectorsTypes::Town);
    town->InitMap(nullptr);
    // Cleared so that the count below covers the second dispatch alone. The Farm map accounts for
    // the single message, so the Town map on the same signal has added none.
    log.Clear();
    field.Dispatch(Vector2F(2, 2), Vector2F(2, 2));
    EXPECT_EQ(log.PlainMessages().size(), 1u);
}

// A 4 x 4 building at (8, 8) on a 10 x 10 grid would cover 8..11 on both axes. It is not refused:
// the 2 x 2 part inside is kept, which gives the four cells counted here.
TEST_F(CityMapTest, ObjectReachingPastTheEdgeIsClippedAndLogged) {
    const auto wide = Building(1, {8, 8}, {4, 4});
    engine::ScopedLogCapture log;
    InitWith({10, 10}, {wide});
    EXPECT_EQ(map->GetOccupiedCellsCount(), 4);
    EXPECT_EQ(map->GetMapObject(Vector2F(9, 9)), wide);
    EXPECT_EQ(map->GetMapObject(Vector2F(10, 10)), nullptr);
    bool logged = false;
    for (const auto& message : log.PlainMessages()) {
        logged = logged || message.find("does not lie in the grid") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

// Restoration chains two signals for each object. The completion of the added signal leads to the
// move signal of its view, and the completion of that counts towards the final callback, which
// waits for the last one.
TEST_F(CityMapTest, RestorationPutsEveryObjectBackAndCallsBackWhenTheirViewsMoved) {
    SignalMoveMapObjectView moveView;
    map->fSignalMoveMapObjectView = &moveView;
    std::vector<std::function<void()>> viewCompletions;
    moveView
        .AddListener([&viewCompletions](Vector2Int, std::shared_ptr<IMapObject>, std::function<void()> done) {
            viewCompletions.push_back(std::move(done));
        })
        .Forget();
    std::vector<std::function<void()>> addCompletions;
    // This second listener keeps the completions that the fixture's listener ignores, so the test
    // decides when each view is finished.
    added
        .AddListener([&addCompletions](Vector2Int, std::shared_ptr<IMapObject>, std::function<void()> done) {
            addCompletions.push_back(std::move(done));
        })
        .Forget();
    map->SetMapSize({6, 6});
    // RestoreMap is used here without InitMap, so the grid has to be created by hand in the same
    // size.
    grid->CreateGrid(6, 6);
    const auto first = Building(1, {1.7f, 2.2f});
    const auto locked = Building(2, {3, 3});
    // Initialisation would hide this building; restoration places it all the same.
    locked->LockedSectorId("5");
    map->SetMapObjects({first, locked});
    int called = 0;
    map->RestoreMap([&called] { ++called; });
    ASSERT_EQ(addCompletions.size(), 2u) << "nothing is skipped or hidden";
    EXPECT_EQ(map->GetMapObject(Vector2F(3, 3)), locked);
    for (auto& done : addCompletions) {
        done();
    }
    // The position is cut to whole cells on the way, from (1.7, 2.2) to (1, 2).
    EXPECT_EQ(first->MapPosition(), Vector2F(1, 2));
    ASSERT_EQ(viewCompletions.size(), 2u);
    viewCompletions[0]();
    // One of two views has moved. Calling back now would report a restored map while the second
    // view is still on its way.
    EXPECT_EQ(called, 0);
    viewCompletions[1]();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(first->postInits, 1);
    // Restored objects go through the step after initialisation but are not initialised again.
    EXPECT_EQ(first->inits, 0);

    int emptyCalled = 0;
    const auto empty = std::make_shared<MCityMap>();
    empty->jCityGrid = std::make_shared<MCityGrid>();
    // Without objects no view will ever complete, so the callback has to run directly or the
    // caller would wait forever.
    empty->RestoreMap([&emptyCalled] { ++emptyCalled; });
    EXPECT_EQ(emptyCalled, 1);
}

}  // namespace city_map_tests
}  // namespace fd
