#include "views/map/CityMapViewFixture.h"

#include <gtest/gtest.h>

namespace fd::test::city_map_view_tests {

using namespace city_map_view_fixture;

// A map loads in order: start, one add per object, one per locked sector, finish. Nothing is
// sorted while it loads and the road tiles wait; the finish computes the tiles and sorts every
// view once, in depth order. Afterwards a building placed with a temporary id sorts itself at
// once, and another sector's signals leave this view as it is.
TEST_F(CityMapViewFixture, LoadsInOrderAndSortsOnceAtTheFinish) {
    CityMapView& town = MakeMapView(Sector::Town);
    ASSERT_TRUE(town.IsRegistered());
    ASSERT_EQ(town.Mediators().size(), 1u);
    ASSERT_EQ(manager.GetMapView(Sector::Town), &town) << "registered by its mediator";
    const auto map = MakeMap(Sector::Town);
    const std::vector<std::shared_ptr<MapModel>> models = {
        Model(101, Kind::DwellingHouse, {1, 1}), Model(102, Kind::Road, {4, 2}, 6),
        Model(103, Kind::Road, {5, 2}, 6), Model(104, Kind::Tiles, {6, 6}, 7),
        Model(105, Kind::Factory, {8, 1})};
    // Footprints of 3 x 3 step the depth counter by 2, single cells by 0.
    models[0]->dimensions = models[4]->dimensions = Vector2F(3, 3);

    Get<StartCityMapInitializationSignal>().Dispatch(map);
    EXPECT_EQ(town.MapWidth, 20);
    EXPECT_EQ(town.MapHeight, 16);
    for (const auto& model : models) {
        Add(model);
    }
    Get<LockedSectorAddedSignal>().Dispatch(MakeLockedSector(11, Sector::Town, {12, 10}, {4, 4}));
    EXPECT_EQ(completions, 5);
    ASSERT_EQ(town.ObjectCount(), 5u);
    for (const auto& model : models) {
        CountingView* view = As(town.GetMapObjectById(model->MapID()));
        const auto* road = As<CountingRoadView>(town.GetMapObjectById(model->MapID()));
        const int sorts = view != nullptr ? view->sorts : (road != nullptr ? road->sorts : -1);
        EXPECT_EQ(sorts, 1) << model->mapId << ": placed only, not sorted while the map loads";
    }
    EXPECT_EQ(town.RoadGrid()->RoadCount(), 2u);
    EXPECT_EQ(town.TileGrid()->RoadCount(), 1u);
    EXPECT_EQ(town.RoadGrid()->TileUpdates(), 0u) << "tiles wait for the finish";
    EXPECT_EQ(roadsCreated.size(), 3u);
    EXPECT_EQ(town.LockedSubMapView().GetViews().size(), 1u);
    EXPECT_FALSE(town.IsSortEnabled);
    EXPECT_EQ(depthUpdates, 0);

    Get<FinishCityMapInitSignal>().Dispatch(map);
    EXPECT_TRUE(town.IsSortEnabled);
    EXPECT_TRUE(town.IsSorting()) << "the pair pass waits on the worker";
    EXPECT_EQ(depthUpdates, 1) << "told as the sort starts";
    EXPECT_EQ(town.RoadGrid()->TileUpdates(), 2u);
    EXPECT_EQ(town.TileGrid()->TileUpdates(), 1u);
    FinishSort();
    EXPECT_FALSE(town.IsSorting());
    EXPECT_EQ(town.CurrentMaxDepth, 4.0f);
    const float houseDepth = town.GetMapObjectById(101)->Depth;
    const float factoryDepth = town.GetMapObjectById(105)->Depth;
    EXPECT_EQ(std::min(houseDepth, factoryDepth), 0.0f) << "the first numbered starts at 0";
    EXPECT_EQ(std::max(houseDepth, factoryDepth), 2.0f) << "after one 3 x 3 footprint";

    // Afterwards: a building not yet confirmed sorts itself when placed; a confirmed one waits.
    const auto bought = Model(-3, Kind::DwellingHouse, {10, 10});
    Add(bought);
    EXPECT_EQ(As(town.GetMapObjectById(-3))->sorts, 2);
    const auto confirmed = Model(106, Kind::DwellingHouse, {12, 1});
    Add(confirmed);
    EXPECT_EQ(As(town.GetMapObjectById(106))->sorts, 1);

    // Another sector's signals.
    const std::size_t count = town.ObjectCount();
    const int updates = depthUpdates;
    const auto farmMap = MakeMap(Sector::Farm, 30, 30);
    Get<StartCityMapInitializationSignal>().Dispatch(farmMap);
    Add(Model(501, Kind::Factory, {1, 1}, 2, Sector::Farm));
    Get<LockedSectorAddedSignal>().Dispatch(MakeLockedSector(13, Sector::Farm, {0, 0}, {5, 5}));
    Get<SignalMoveMapObjectView>().Dispatch({9, 9}, Model(101, Kind::DwellingHouse, {1, 1}, 1, Sector::Farm),
                                            nullptr);
    Get<SignalOnMapObjectRemoved>().Dispatch(Model(101, Kind::DwellingHouse, {1, 1}, 1, Sector::Farm));
    Get<FinishCityMapInitSignal>().Dispatch(farmMap);
    Get<SignalOnFullClearMap>().Dispatch(farmMap);
    EXPECT_EQ(town.MapWidth, 20);
    EXPECT_EQ(town.ObjectCount(), count);
    EXPECT_EQ(town.GetMapObjectById(101)->GridPosition(), engine::Vector2Int(1, 1));
    EXPECT_EQ(town.LockedSubMapView().GetViews().size(), 1u);
    EXPECT_EQ(depthUpdates, updates);
    EXPECT_EQ(Logged("Can not find view"), 0);
}

// Models the map cannot show are logged and place nothing; their completion is not called.
TEST_F(CityMapViewFixture, ModelsWithoutAViewAreLoggedAndPlaceNothing) {
    CityMapView& town = MakeMapView(Sector::Town);
    Get<StartCityMapInitializationSignal>().Dispatch(MakeMap(Sector::Town));
    factory.noView = {404};

    town.SetMapObject({1, 1}, nullptr, [this] { ++completions; });
    Add(Model(1, Kind::GroundBlock, {2, 2}, 14));
    Add(Model(2, Kind::DwellingHouse, {3, 3}, 404));

    EXPECT_EQ(town.ObjectCount(), 0u);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Logged("Can not set null map object"), 1);
    EXPECT_EQ(Logged("Can not set invisible map object"), 1);
    EXPECT_EQ(Logged("Can not find view for map object " + MapObjectId{404, 1, 0}.ToString()), 1);
}

// Moves, upgrades and removals of ids the map does not hold change nothing and call nothing.
TEST_F(CityMapViewFixture, UnknownIdsChangeNothing) {
    CityMapView& town = MakeMapView(Sector::Town);
    Load(MakeMap(Sector::Town), {Model(1, Kind::DwellingHouse, {2, 2})});
    FinishSort();
    int moved = 0;
    const signals::ScopedConnection listening =
        Get<SignalOnMapObjectViewMoved>().AddListener([&moved](MapObjectView*) { ++moved; });

    const auto stranger = Model(99, Kind::DwellingHouse, {5, 5});
    Get<SignalMoveMapObjectView>().Dispatch({7, 7}, stranger, [this] { ++completions; });
    Get<SignalOnMapObjectUpgradedOnMap>().Dispatch(stranger);
    Get<SignalOnMapObjectRemoved>().Dispatch(stranger);
    Get<SignalRemoveMapObjectView>().Dispatch(stranger);

    EXPECT_EQ(completions, 1) << "the load's only";
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(town.ObjectCount(), 1u);
    EXPECT_EQ(town.GetMapObjectById(1)->GridPosition(), engine::Vector2Int(2, 2));
    EXPECT_FALSE(town.IsSorting());
}

// A move puts the view on its new cell, calls the completion and tells the listeners.
TEST_F(CityMapViewFixture, AMoveTakesTheViewToItsCell) {
    CityMapView& town = MakeMapView(Sector::Town);
    const auto house = Model(1, Kind::DwellingHouse, {2, 2});
    Load(MakeMap(Sector::Town), {house});
    std::vector<MapObjectView*> moved;
    const signals::ScopedConnection listening = Get<SignalOnMapObjectViewMoved>().AddListener(
        [&moved](MapObjectView* view) { moved.push_back(view); });

    Get<SignalMoveMapObjectView>().Dispatch({6, 3}, house, [this] { ++completions; });

    MapObjectView* view = town.GetMapObjectById(1);
    EXPECT_EQ(view->GridPosition(), engine::Vector2Int(6, 3));
    EXPECT_EQ(house->position.intX(), 6) << "the model is told its cell";
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(moved, std::vector<MapObjectView*>{view});
}

// A building placed before the server confirmed it is found under its new id once confirmed,
// and no longer under a temporary one (a confirmation first draws another temporary id). The map
// follows the commits up to the server's id only: a later commit of the model, on the map or
// after its view went (models are pooled), remaps nothing.
TEST_F(CityMapViewFixture, FollowsTheCommitsOfATemporaryIdUpToTheServersId) {
    CityMapView& town = MakeMapView(Sector::Town);
    Load(MakeMap(Sector::Town), {});
    const auto bought = Model(-4, Kind::DwellingHouse, {3, 3});
    Add(bought);
    MapObjectView* view = town.GetMapObjectById(-4);
    ASSERT_NE(view, nullptr);

    bought->Commit(-9);
    EXPECT_EQ(town.GetMapObjectById(-9), view);
    EXPECT_EQ(town.GetMapObjectById(-4), nullptr);
    bought->Commit(1001);
    EXPECT_EQ(town.GetMapObjectById(1001), view);
    EXPECT_EQ(town.GetMapObjectById(-4), nullptr);
    EXPECT_EQ(bought->EventOnCommitBuilding().ListenerCount(), 0u) << "unsubscribed with the server's id";
    bought->Commit(1002);
    EXPECT_EQ(town.GetMapObjectById(1002), nullptr);
    EXPECT_EQ(town.GetMapObjectById(1001), view);

    // Taken off before its commit: the pooled model's later commit finds no view to remap.
    const auto cancelled = Model(-5, Kind::DwellingHouse, {6, 6});
    Add(cancelled);
    Get<SignalRemoveMapObjectView>().Dispatch(cancelled);
    EXPECT_EQ(town.GetMapObjectById(-5), nullptr);
    EXPECT_EQ(cancelled->EventOnCommitBuilding().ListenerCount(), 0u);
    cancelled->Commit(1003);
    EXPECT_EQ(town.GetMapObjectById(1003), nullptr);

    // The building id signal moves an entry too.
    Get<SignalChangeBuildingMapId>().Dispatch(1001, 1010);
    EXPECT_EQ(town.GetMapObjectById(1010), view);
    EXPECT_EQ(town.GetMapObjectById(1001), nullptr);
}

// An upgrade replaces the view by a view of the new look on the same cell, with its depth, and
// sorts again; only the view that holds the id acts. When no view of the new look can be made,
// the old view stays, the error is logged, and nothing else changes.
TEST_F(CityMapViewFixture, AnUpgradeReplacesTheViewKeepingItsDepthOrKeepsTheOld) {
    CityMapView& town = MakeMapView(Sector::Town);
    CityMapView& farm = MakeMapView(Sector::Farm);
    const auto house = Model(1, Kind::DwellingHouse, {4, 5});
    Load(MakeMap(Sector::Town), {Model(2, Kind::DwellingHouse, {1, 1}), house});
    Load(MakeMap(Sector::Farm), {});
    FinishSort();
    MapObjectView* old = town.GetMapObjectById(1);
    old->Depth = 7.0f;
    const engine::ObjectRef<MapObjectView> oldRef(old);
    const int updates = depthUpdates;

    house->level = 2;
    Get<SignalOnMapObjectUpgradedOnMap>().Dispatch(house);
    MapObjectView* fresh = town.GetMapObjectById(1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->GridPosition(), engine::Vector2Int(4, 5));
    EXPECT_EQ(fresh->Depth, 7.0f);
    EXPECT_EQ(town.ObjectCount(), 2u);
    EXPECT_EQ(farm.ObjectCount(), 0u);
    EXPECT_TRUE(town.IsSorting());
    EXPECT_EQ(depthUpdates, updates + 1);
    EXPECT_EQ(Logged("[CityMapView] Upgrade Map Object [" + std::to_string(old->InstanceId()) +
                     "]. MapPosition: (4, 5), GridPosition: (4, 5)"),
              1);
    FinishSort();
    engine.Tick(0.016f);
    EXPECT_EQ(oldRef.Get(), nullptr) << "the old view went back";

    factory.noView = {1};
    house->level = 3;
    Get<SignalOnMapObjectUpgradedOnMap>().Dispatch(house);
    EXPECT_EQ(town.GetMapObjectById(1), fresh);
    EXPECT_EQ(town.ObjectCount(), 2u);
    EXPECT_FALSE(town.IsSorting());
    EXPECT_EQ(Logged("[Buildings] [CityMapView] No view for the upgrade of map object"), 1);
}

// An empty map has nothing to sort: the depth counter keeps its value, and the widgets over the
// map are still told that a sort started.
TEST_F(CityMapViewFixture, AnEmptyMapKeepsItsDepthCounterAndStillTellsTheWidgets) {
    CityMapView& town = MakeMapView(Sector::Town);
    town.CurrentMaxDepth = 5.0f;
    Load(MakeMap(Sector::Town), {});
    EXPECT_EQ(depthUpdates, 1);
    FinishSort();
    EXPECT_EQ(town.CurrentMaxDepth, 5.0f);
    town.SortDepthObjects();
    EXPECT_EQ(depthUpdates, 2);
}

// A sort asked for while one runs is followed by exactly one more: a view added meanwhile is
// numbered by it.
TEST_F(CityMapViewFixture, ASortAskedForDuringASortRunsOnceMore) {
    CityMapView& town = MakeMapView(Sector::Town);
    // Footprints of 2 x 1 step the depth counter by 1.
    std::vector<std::shared_ptr<MapModel>> houses = {Model(1, Kind::DwellingHouse, {1, 1}),
                                                     Model(2, Kind::DwellingHouse, {4, 4}),
                                                     Model(3, Kind::DwellingHouse, {8, 8})};
    for (const auto& house : houses) {
        house->dimensions = Vector2F(2, 1);
    }
    Load(MakeMap(Sector::Town), {houses[0], houses[1]});
    ASSERT_TRUE(town.IsSorting());
    Add(houses[2]);
    town.SortDepthObjects();
    town.SortDepthObjects();
    FinishSort();
    EXPECT_TRUE(town.IsSorting()) << "one more sort";
    FinishSort();
    EXPECT_FALSE(town.IsSorting());
    EXPECT_EQ(town.CurrentMaxDepth, 3.0f);
}

// Clearing disposes every view and empties the index and grids; the locked sectors stay while
// the edit mode is on.
TEST_F(CityMapViewFixture, ClearingEmptiesTheMap) {
    CityMapView& town = MakeMapView(Sector::Town);
    const auto map = MakeMap(Sector::Town);
    Load(map, {Model(1, Kind::DwellingHouse, {1, 1}), Model(2, Kind::Road, {3, 3}, 6)},
         {MakeLockedSector(11, Sector::Town, {10, 10}, {2, 2})});
    const engine::ObjectRef<MapObjectView> house(town.GetMapObjectById(1));

    editMode.enabled = true;
    Get<SignalOnFullClearMap>().Dispatch(map);
    EXPECT_EQ(town.ObjectCount(), 0u);
    EXPECT_EQ(town.GetMapObjectById(1), nullptr);
    EXPECT_EQ(town.RoadGrid()->RoadCount(), 0u);
    EXPECT_EQ(town.LockedSubMapView().GetViews().size(), 1u);
    engine.Tick(0.016f);
    EXPECT_EQ(house.Get(), nullptr);

    editMode.enabled = false;
    town.ClearMap();
    EXPECT_TRUE(town.LockedSubMapView().GetViews().empty());
}

}  // namespace fd::test::city_map_view_tests
