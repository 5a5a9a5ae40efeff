#include "city/map/CityMapFixture.h"

#include <gtest/gtest.h>

namespace fd::city_map_tests {

using namespace city_map_fixture;

TEST_F(CityMapTest, InitialisationPlacesOpenObjectsKeepsSkippedOnesAndHidesLockedBuildings) {
    const auto placed = Building(1, {2, 3}, {2, 2});
    const auto skipped = Building(2, {-10.4f, -10.9f});
    const auto hidden = Building(3, {5, 5});
    hidden->LockedSectorId("17");
    const auto road = std::make_shared<MRoad>();
    road->MapID(Id_IMapObject(4));
    road->MapPosition({6, 6});
    road->Dimensions({1, 1});
    road->LockedSectorId("17");

    InitWith({10, 10}, {placed, skipped, hidden, road});

    EXPECT_EQ(map->GetMapObjects().size(), 4u) << "every object stays in the list";
    EXPECT_EQ(map->GetMapObject(Vector2F(3, 4)), placed);
    EXPECT_EQ(map->GetMapObject(Vector2F(6, 6)), road) << "a road in a locked sector is placed";
    EXPECT_EQ(map->GetMapObject(Vector2F(5, 5)), nullptr);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(2)), nullptr) << "(-10, -10) is not cached";
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(3)), nullptr);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(4)), road);
    ASSERT_EQ(unlock.hidden.size(), 1u);
    EXPECT_EQ(unlock.hidden[0], hidden);
    ASSERT_EQ(addedCells.size(), 2u) << "no added signal for the skipped and hidden ones";
    EXPECT_EQ(addedCells[0].first, (Vector2Int{2, 3}));
    EXPECT_EQ(addedCells[1].second, road);
    EXPECT_EQ(placed->inits, 1);
    EXPECT_EQ(skipped->inits, 0);
    EXPECT_EQ(hidden->inits, 0);
    for (const auto& object : {placed, skipped, hidden}) {
        EXPECT_EQ(object->postInits, 1) << object->MapID().Value();
    }
}

TEST_F(CityMapTest, LockedBuildingWithoutUnlockServiceIsLoggedAndLeftOut) {
    map->fUnlockSectorService = nullptr;
    const auto hidden = Building(3, {5, 5});
    hidden->LockedSectorId("17");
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
    map->AddObject(later, {5, 5});
    int calls = 0;
    map->InitMap([&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(map->GetMapObject(Vector2F(5, 5)), later) << "the grid was not built again";
    EXPECT_EQ(placed->inits, 1);
    EXPECT_EQ(later->inits, 0);
    EXPECT_EQ(addedCells.size(), 1u);

    // After the view is cleared the next initialisation runs again.
    map->ClearMapView();
    EXPECT_EQ(map->GetMapObject(Vector2F(2, 3)), nullptr);
    map->InitMap(nullptr);
    EXPECT_EQ(placed->inits, 2);
    EXPECT_EQ(later->inits, 1);
}

TEST_F(CityMapTest, InitRunsInTheNextFrameWhenTheGameRunsFrames) {
    engine::Engine engine;
    map->fFrameHooks = &engine;
    map->SetMapSize({4, 4});
    map->SetMapObjects({Building(1, {1, 1})});
    bool called = false;
    map->InitMap([&called] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(map->GetMapObject(Vector2F(1, 1)), nullptr);
    engine.Tick(0.016);
    EXPECT_TRUE(called);
    EXPECT_NE(map->GetMapObject(Vector2F(1, 1)), nullptr);
}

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
        engine::ScopedLogCapture log;
        fresh->SetMapSize(c.size);
        const std::string label = std::to_string(c.size.Width) + " x " + std::to_string(c.size.Height);
        EXPECT_EQ(log.Entries().empty(), c.accepted) << label;
        const MapSize expected = c.accepted ? c.size : MapSize{};
        EXPECT_EQ(fresh->GetMapSize().Width, expected.Width) << label;
        EXPECT_EQ(fresh->GetMapSize().Height, expected.Height) << label;
        const auto building = Building(1, {0, 0});
        fresh->SetMapObjects({building});
        bool called = false;
        fresh->InitMap([&called] { called = true; });
        EXPECT_TRUE(called) << label;
        EXPECT_EQ(fresh->GetMapObject(Vector2F(0, 0)) == building, c.accepted) << label;
        fresh->RemoveMapObject(building);
        EXPECT_EQ(fresh->GetTotalCellsCount(), expected.Width * expected.Height) << label;
        EXPECT_EQ(fresh->HasEmptyCell(), c.accepted) << label;
    }
}

TEST_F(CityMapTest, InstanceCountDoublesPerLevel) {
    struct Case {
        std::vector<int> levels;
        int count;
    };
    for (const Case& c : {Case{{1, 2, 3}, 7}, Case{{0}, 1}, Case{{-2, 1}, 2}, Case{{}, 0}, Case{{4}, 8}}) {
        const auto fresh = std::make_shared<MCityMap>();
        fresh->jCityGrid = std::make_shared<MCityGrid>();
        for (const int level : c.levels) {
            fresh->CacheMapObject(Building(100 + level, {0, 0}, {1, 1}, 5, level));
        }
        fresh->CacheMapObject(Building(99, {0, 0}, {1, 1}, 6, 3));
        EXPECT_EQ(fresh->GetMapInstancesCountById(Id_IMapObjectType(5)), c.count) << c.levels.size();
    }
}

TEST_F(CityMapTest, LookupsByKindAndTypeFollowCachingAndRemoval) {
    const auto first = Building(1, {0, 0}, {1, 1}, 5);
    const auto second = Building(2, {1, 0}, {1, 1}, 5);
    second->kind = MapObjectintTypes::Factory;
    InitWith({4, 4}, {first, second});
    EXPECT_EQ(map->FindMapObject(Id_IMapObjectType(5)), first);
    EXPECT_EQ(map->FindMapObject(MapObjectintTypes::Factory), second);
    EXPECT_EQ(map->GetMapObjectsCountByType(MapObjectintTypes::DwellingHouse), 1);
    EXPECT_EQ(map->FindAllMapObjects(MapObjectintTypes::Road), nullptr);
    EXPECT_EQ(map->FindMapObject(MapObjectintTypes::Road), nullptr);

    map->RemoveMapObject(first);
    EXPECT_EQ(map->FindMapObject(Id_IMapObjectType(5)), second);
    EXPECT_EQ(map->GetMapObjectsCountByType(MapObjectintTypes::DwellingHouse), 0);
    EXPECT_EQ(map->GetMapObject(Vector2F(0, 0)), nullptr);
    EXPECT_EQ(map->GetMapObjects().size(), 1u);
    EXPECT_EQ(first->removals, 1);
}

TEST_F(CityMapTest, RemovingAnObjectMissingFromTheLookupWarnsAndStillRemovesIt) {
    const auto building = Building(5, {1, 1}, {2, 1});
    InitWith({4, 4}, {building});
    map->RemoveFromMapObjectsDictionary(Id_IMapObject(5));
    engine::ScopedLogCapture log;
    map->RemoveMapObject(building);
    EXPECT_NE(std::find(log.PlainMessages().begin(), log.PlainMessages().end(), "The Key 5 was not found."),
              log.PlainMessages().end());
    EXPECT_TRUE(map->GetMapObjects().empty());
    EXPECT_EQ(map->GetMapObject(Vector2F(2, 1)), nullptr);
    EXPECT_EQ(building->removals, 1);

    // Removing none or an empty cell does nothing.
    map->RemoveMapObject(nullptr);
    map->RemoveMapObjectOnCell(Vector2F(3, 3));
    map->RemoveMapObjectById(Id_IMapObject(77));
}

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
    building->CommitBuilding(Id_IMapObject(44));
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(43)), building);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(44)), nullptr);
}

TEST_F(CityMapTest, CommitOfAnObjectThatLeftTheMapDoesNotBringItBack) {
    const auto building = Building(-4, {1, 1});
    InitWith({4, 4}, {building});
    map->RemoveMapObject(building);
    building->CommitBuilding(Id_IMapObject(50));
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(50)), nullptr);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(-4)), nullptr);

    // Nor when it left after its first commit: the commit from a server id finds nothing either.
    const auto second = Building(-9, {2, 2});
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
    map.reset();
    building->CommitBuilding(Id_IMapObject(51));
    EXPECT_EQ(building->MapID().Value(), 51);
}

TEST_F(CityMapTest, ChangeBuildingIdReKeysTheObject) {
    const auto building = Building(-6, {1, 1});
    InitWith({4, 4}, {building});
    map->ChangeBuildingId(-6, 60);
    EXPECT_EQ(building->MapID().Value(), 60);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(60)), building);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(-6)), nullptr);
    map->ChangeBuildingId(-99, 61);
    EXPECT_EQ(map->GetMapObjectById(Id_IMapObject(61)), nullptr);
}

TEST_F(CityMapTest, ByIdLookupServesWorkersWhileTheMainThreadChangesTheMap) {
    InitWith({8, 8}, {});
    std::atomic<bool> stop{false};
    std::thread worker([this, &stop] {
        while (!stop.load()) {
            for (int id = 1; id <= 20; ++id) {
                (void)map->GetMapObjectById(Id_IMapObject(id));
            }
        }
    });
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
    worker.join();
    EXPECT_TRUE(map->GetMapObjects().empty());
}

TEST_F(CityMapTest, UpgradeTellsTheViewsWithTheMapsSector) {
    SignalOnMapObjectUpgradedOnMap upgraded;
    map->fSignalOnMapObjectUpgradedOnMap = &upgraded;
    std::vector<std::shared_ptr<IMapObject>> seen;
    upgraded.AddListener([&seen](std::shared_ptr<IMapObject> o) { seen.push_back(o); }).Forget();
    map->BusinessSector(BusinessSectorsTypes::Farm);
    const auto building = Building(30, {1, 1});
    InitWith({4, 4}, {building});
    building->SectorId(fd::Id<IBusinessSector>(0));
    map->UpgradeMapObjectView(Id_IMapObject(30), true);
    map->UpgradeMapObjectView(Id_IMapObject(31), false);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], building);
    EXPECT_EQ(building->SectorId().Value(), static_cast<int>(BusinessSectorsTypes::Farm));
}

TEST_F(CityMapTest, FieldOnTheFarmWithoutItsMapViewLeavesTheTilesAndSaysSo) {
    SignalOnBuildOrMoveAgroField field;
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
    log.Clear();
    field.Dispatch(Vector2F(2, 2), Vector2F(2, 2));
    EXPECT_EQ(log.PlainMessages().size(), 1u);
}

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
    added
        .AddListener([&addCompletions](Vector2Int, std::shared_ptr<IMapObject>, std::function<void()> done) {
            addCompletions.push_back(std::move(done));
        })
        .Forget();
    map->SetMapSize({6, 6});
    grid->CreateGrid(6, 6);
    const auto first = Building(1, {1.7f, 2.2f});
    const auto locked = Building(2, {3, 3});
    locked->LockedSectorId("5");
    map->SetMapObjects({first, locked});
    int called = 0;
    map->RestoreMap([&called] { ++called; });
    ASSERT_EQ(addCompletions.size(), 2u) << "nothing is skipped or hidden";
    EXPECT_EQ(map->GetMapObject(Vector2F(3, 3)), locked);
    for (auto& done : addCompletions) {
        done();
    }
    EXPECT_EQ(first->MapPosition(), Vector2F(1, 2));
    ASSERT_EQ(viewCompletions.size(), 2u);
    viewCompletions[0]();
    EXPECT_EQ(called, 0);
    viewCompletions[1]();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(first->postInits, 1);
    EXPECT_EQ(first->inits, 0);

    int emptyCalled = 0;
    const auto empty = std::make_shared<MCityMap>();
    empty->jCityGrid = std::make_shared<MCityGrid>();
    empty->RestoreMap([&emptyCalled] { ++emptyCalled; });
    EXPECT_EQ(emptyCalled, 1);
}

}  // namespace fd::city_map_tests
