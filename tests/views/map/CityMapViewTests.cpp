#include <memory>
#include <string>
#include <vector>

#include "city/map/CityMapBindings.h"
#include "city/mapobjects/BuildingsBindings.h"
#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/tutorial/TutorialRoadSignals.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"
#include "support/LogCounts.h"
#include "support/MapModelFakes.h"
#include "tutorial/TutorialBindings.h"
#include "views/map/CityMapMediator.h"
#include "views/map/CityMapTestDoubles.h"
#include "views/map/CityMapView.h"
#include "views/map/MapViewSignals.h"
#include "views/map/ViewsMapSubsystem.h"
#include "views/map/WorldSpaceCanvasSignals.h"
#include "views/mapobjects/ViewsMapObjectsSubsystem.h"
#include "views/rendering/ViewsRenderingSubsystem.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_map_view_tests {

using Kind = MapObjectintTypes;
using Sector = BusinessSectorsTypes;

// --- Grid and world ---

struct ConversionCase {
    std::string name;
    engine::Vector3 origin;
    float cellScale;
    engine::Vector3 world;
    engine::Vector3 direction;
    engine::Vector2Int cell;
    bool contained;
};

class CityMapViewConversionTest : public ::testing::TestWithParam<ConversionCase> {};

// World points become cells by truncation toward zero, or by rounding on an axis the direction
// points along; a 10 x 8 grid contains the truncated cell or not.
TEST_P(CityMapViewConversionTest, ConvertsWorldPointsToCells) {
    const ConversionCase& c = GetParam();
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("CityMapView");
    object.GetTransform().SetPosition(c.origin);
    auto& view = object.AddComponent<CityMapView>();
    view.GridCellScale = c.cellScale;
    view.Initialize(8, 10);

    EXPECT_EQ(view.ConvertToGridPos(c.world, c.direction), c.cell);
    EXPECT_EQ(view.Contains(c.world), c.contained);
    if (c.direction == engine::Vector3::Zero()) {
        const Vector2F onMap = view.ConvertToGridPosOnMap(c.world);
        EXPECT_EQ(onMap.X, static_cast<float>(c.cell.x));
        EXPECT_EQ(onMap.Y, static_cast<float>(c.cell.y));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CityMapViewConversionTest,
    ::testing::Values(
        ConversionCase{"NearLeftOfTheOriginTruncatesToZero", {}, 1.0f, {-0.4f, 0, 0.5f}, {}, {0, 0}, true},
        ConversionCase{"FurtherLeftIsOutside", {}, 1.0f, {-1.2f, 0, 0.5f}, {}, {-1, 0}, false},
        ConversionCase{"RoundsHalvesAlongTheDirection", {}, 1.0f, {2.5f, 0, 2.5f}, {1, 0, 0}, {3, 2}, true},
        ConversionCase{"ScaledAndMovedOrigin", {10, 0, 20}, 2.0f, {15.0f, 3, 27.9f}, {}, {2, 3}, true},
        ConversionCase{"PastTheLastRow", {}, 1.0f, {3.0f, 0, 8.0f}, {}, {3, 8}, false}),
    [](const auto& test) { return test.param.name; });

struct CellCentreCase {
    std::string name;
    engine::Vector3 position;
    float yaw;
    float scale;
    float cellScale;
    Vector2F mapPosition;
    engine::Vector3 centre;
};

class CityMapViewCellCentreTest : public ::testing::TestWithParam<CellCentreCase> {};

// A cell's centre is its corner taken through the view's transform, then half a cell along world
// X and Z; a fractional map position names the cell it lies in.
TEST_P(CityMapViewCellCentreTest, CentresCellsThroughTheViewsTransform) {
    const CellCentreCase& c = GetParam();
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("CityMapView");
    object.GetTransform().SetPosition(c.position);
    object.GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, c.yaw, 0.0f));
    object.GetTransform().SetLocalScale({c.scale, c.scale, c.scale});
    auto& view = object.AddComponent<CityMapView>();
    view.GridCellScale = c.cellScale;

    const engine::Vector3 centre = view.GetWorldCellCenterPosition(c.mapPosition);
    EXPECT_NEAR(centre.x, c.centre.x, 1e-4f);
    EXPECT_NEAR(centre.y, c.centre.y, 1e-4f);
    EXPECT_NEAR(centre.z, c.centre.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CityMapViewCellCentreTest,
    ::testing::Values(
        CellCentreCase{"AtTheWorldOrigin", {}, 0.0f, 1.0f, 1.0f, {3, 4}, {3.5f, 0, 4.5f}},
        CellCentreCase{"FractionalPositionNamesItsCell", {}, 0.0f, 1.0f, 1.0f, {3.9f, 4.2f}, {3.5f, 0, 4.5f}},
        CellCentreCase{"MovedScaledAndTurned", {10, 1, 20}, 90.0f, 2.0f, 1.0f, {3, 0}, {10.5f, 1, 14.5f}}),
    [](const auto& test) { return test.param.name; });

TEST(CityMapViewTest, PlacesCellsFromItsOriginAndScale) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("CityMapView");
    object.GetTransform().SetPosition({10, 1, 20});
    auto& view = object.AddComponent<CityMapView>();
    view.GridCellScale = 2.0f;

    EXPECT_EQ(view.ConvertToWorldPos({3, 4}), engine::Vector3(16, 1, 28));
    EXPECT_EQ(view.ConvertToWorldPosFromGrid({3.5f, 4.0f}), engine::Vector3(17, 1, 28));
    EXPECT_EQ(view.ConvertToGridPos(view.ConvertToWorldPos({3, 4})), engine::Vector2Int(3, 4))
        << "round trip";
}

// --- The map view in its context ---

// The game's building system and tutorial groups, with doubles of the factory, the game manager,
// the controller, the edit mode, the unlock service and the road constructor, a manual worker
// pool and a dispatcher the test drains. Map views made here register with the context and get
// their mediators.
class CityMapViewFixture : public ::testing::Test {
protected:
    CityMapViewFixture() {
        Logging::ActiveChannels(LoggingChannel::All);
        // The camera's signal of a changed selection, which the map view hears (the camera's
        // registration binds it in the game; the camera is not in this program).
        context.GetCommandBinder().BindSignal<SignalOnMapObjectChangedSelect>();
        BuildingsBinds(context);
        BuildingSystemBinds(context);
        // The map views' registrations (their components, rendering services and mediators).
        for (const Subsystem& registration :
             {ViewsMapObjectsSubsystem(), ViewsRenderingSubsystem(), ViewsMapSubsystem()}) {
            registration.bind(context);
        }
        TutorialBinds(context);
        // The input layer's signal (its group binds it in the game).
        context.GetCommandBinder().BindSignal<SignalOnMapObjectViewTap>();
        ioc::InjectionBinder& binder = Binder();
        binder.Bind<IMapObjectsGenerator>().ToValue(factory);
        binder.Bind<IGameManager>().ToValue(manager);
        binder.Bind<ICityMapSettings>().ToValue(settings);
        binder.Bind<IConstructionController>().ToValue(controller);
        binder.Bind<IEditModeService>().ToValue(editMode);
        binder.Bind<IUnlockSectorService>().ToValue(unlock);
        binder.Bind<IRoadConstructorContext>().ToValue(roadConstructor);
        binder.Bind<tasks::WorkerPool>().ToValue(workers);
        binder.Bind<rx::MainThreadDispatcher>().ToValue(dispatcher);
        m_connections += Get<UpdateWorldSpaceDepth>().AddListener([this] { ++depthUpdates; });
        m_connections += Get<SignalTutorialRoadCreate>().AddListener(
            [this](MapObjectView* view) { roadsCreated.push_back(view); });
        m_connections += Get<SignalTutorialRoadRemove>().AddListener(
            [this](MapObjectView* view) { roadsRemoved.push_back(view); });
    }
    ~CityMapViewFixture() override { Logging::ActiveChannels(LoggingChannel::None); }

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }
    template <typename T>
    T& Get() {
        return Binder().Get<T>();
    }

    // The scene's map view of the sector: set up before it wakes, as the scene sets it up.
    CityMapView& MakeMapView(Sector sector) {
        engine::GameObject& object =
            engine.CreateGameObject("CityMapView " + std::to_string(static_cast<int>(sector)));
        object.SetActive(false);
        auto& view = object.AddComponent<CityMapView>();
        view.BusinessSector = sector;
        view.SectorIdValue = static_cast<int>(sector);
        object.SetActive(true);
        return view;
    }

    std::shared_ptr<GriddedMap> MakeMap(Sector sector, int width = 20, int height = 16) {
        auto grid = Binder().GetInstance<ICityGrid>();
        grid->CreateGrid(width, height);
        auto map = std::make_shared<GriddedMap>(sector, grid);
        manager.maps[sector] = map.get();
        return map;
    }

    // A model of the map (kept alive by the fixture, as the sector map keeps its models).
    std::shared_ptr<MapModel> Model(int mapId, Kind kind, engine::Vector2Int cell, int typeId = 1,
                                    Sector sector = Sector::Town) {
        auto model = std::make_shared<MapModel>(mapId, kind, typeId, sector);
        model->position = Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y));
        m_models.push_back(model);
        return model;
    }

    // A map load as the sector map drives it; `completions` counts the completions called.
    void Load(const std::shared_ptr<GriddedMap>& map, const std::vector<std::shared_ptr<MapModel>>& models,
              const std::vector<std::shared_ptr<CityLockedSector>>& locked = {}) {
        Get<StartCityMapInitializationSignal>().Dispatch(map);
        for (const auto& model : models) {
            Add(model);
        }
        for (const auto& sector : locked) {
            Get<LockedSectorAddedSignal>().Dispatch(sector);
        }
        Get<FinishCityMapInitSignal>().Dispatch(map);
    }
    void Add(const std::shared_ptr<MapModel>& model) {
        Get<MapObjectAddedSignal>().Dispatch({model->position.intX(), model->position.intY()}, model,
                                             [this] { ++completions; });
    }
    // Runs the sort's pair pass, then applies its result.
    void FinishSort() {
        workers.RunQueued();
        dispatcher.Drain();
    }
    template <typename View = CountingView>
    static View* As(MapObjectView* view) {
        return dynamic_cast<View*>(view);
    }
    int Logged(const std::string& text) const { return CountLogged(log, text); }

    engine::ScopedLogCapture log;
    engine::Engine engine;
    rx::MainThreadDispatcher dispatcher;
    tasks::WorkerPool workers{tasks::WorkerPool::kManual};
    ioc::Context context;
    FakeCityMapSettings settings;
    CountingViewFactory factory{engine, context.GetInjectionBinder()};
    MapViewsManager manager;
    RoadModeController controller;
    SwitchedEditMode editMode;
    HiddenListUnlockService unlock;
    SteeredRoadConstructor roadConstructor;
    int depthUpdates = 0;
    int completions = 0;
    std::vector<MapObjectView*> roadsCreated;
    std::vector<MapObjectView*> roadsRemoved;

private:
    std::vector<std::shared_ptr<MapModel>> m_models;
    signals::ConnectionGroup m_connections;
};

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

struct RoadKindCase {
    const char* name;
    Kind kind;
    bool tileGrid;
};

class CityMapViewRoadKindTest : public CityMapViewFixture,
                                public ::testing::WithParamInterface<RoadKindCase> {};

// Every road kind enters its grid when placed and leaves it when removed, with the tutorial told
// both times; a building's removal leaves the grids as they are.
TEST_P(CityMapViewRoadKindTest, RemovalTakesTheRoadOutOfItsGrid) {
    const RoadKindCase& c = GetParam();
    CityMapView& town = MakeMapView(Sector::Town);
    const auto road = Model(10, c.kind, {3, 4}, 6);
    const auto house = Model(11, Kind::DwellingHouse, {8, 8});
    Load(MakeMap(Sector::Town), {road, house});
    RoadViewGrid* grid = c.tileGrid ? town.TileGrid() : town.RoadGrid();
    RoadViewGrid* other = c.tileGrid ? town.RoadGrid() : town.TileGrid();
    MapObjectView* view = town.GetMapObjectById(10);
    ASSERT_EQ(grid->GetRoad({3, 4}), view);
    EXPECT_EQ(other->RoadCount(), 0u);
    EXPECT_EQ(town.GetRoadElement(Vector2F(3.5f, 4.2f), c.tileGrid), view);
    roadConstructor.drawingTiles = c.tileGrid;
    EXPECT_EQ(town.GetRoadElement(Vector2F(3, 4)), view);
    EXPECT_EQ(roadsCreated, std::vector<MapObjectView*>{view});

    Get<SignalOnMapObjectRemoved>().Dispatch(house);
    EXPECT_EQ(grid->RoadCount(), 1u);
    EXPECT_TRUE(roadsRemoved.empty());

    Get<SignalOnMapObjectRemoved>().Dispatch(road);
    EXPECT_EQ(grid->GetRoad({3, 4}), nullptr);
    EXPECT_EQ(grid->RoadCount(), 0u);
    EXPECT_EQ(roadsRemoved, std::vector<MapObjectView*>{view});
    EXPECT_EQ(town.GetMapObjectById(10), nullptr);
    EXPECT_EQ(town.ObjectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CityMapViewRoadKindTest,
                         ::testing::Values(RoadKindCase{"Road", Kind::Road, false},
                                           RoadKindCase{"IntercityRoad", Kind::IntercityRoad, false},
                                           RoadKindCase{"Walls", Kind::Walls, false},
                                           RoadKindCase{"Tiles", Kind::Tiles, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// Road lookups outside the grid warn and find nothing; tiles are found and taken by position.
TEST_F(CityMapViewFixture, LooksRoadsAndTilesUpByCell) {
    CityMapView& town = MakeMapView(Sector::Town);
    const auto tile = Model(20, Kind::Tiles, {2, 2}, 7);
    const auto next = Model(21, Kind::Tiles, {3, 2}, 7);
    Load(MakeMap(Sector::Town), {tile, next});

    EXPECT_EQ(town.GetRoadElement(Vector2F(25.0f, 2.0f), false), nullptr);
    EXPECT_EQ(Logged("The are not exist road in position " + Vector2F(25.0f, 2.0f).ToString()), 1);
    EXPECT_EQ(town.GetRoadElement(Vector2F(5.0f, 5.0f), true), nullptr);
    EXPECT_EQ(Logged("The are not exist road in position"), 1) << "an empty cell is no error";
    EXPECT_EQ(town.GetTileByPosition(Vector2F(2.5f, 2.5f)), tile);

    const auto taken = town.RemoveTilesByPosition(Vector2F(2, 2), Vector2F(3, 1));
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0], tile);
    EXPECT_EQ(taken[1], next);
    EXPECT_EQ(taken[2], nullptr);
    EXPECT_EQ(town.GetTileByPosition(Vector2F(2, 2)), nullptr);
}

// A locked sector added over paving tiles hides them: their models get the sector's id and wait
// on the hidden list, their views go; roads under it and tiles beside it stay. Its border is
// drawn with every locked sector of the map.
TEST_F(CityMapViewFixture, ALockedSectorOverTilesHidesThemAndKeepsRoads) {
    CityMapView& town = MakeMapView(Sector::Town);
    const auto under = Model(30, Kind::Tiles, {1, 1}, 7);
    const auto underToo = Model(31, Kind::Tiles, {2, 3}, 7);
    const auto beside = Model(32, Kind::Tiles, {6, 6}, 7);
    const auto road = Model(33, Kind::Road, {1, 2}, 6);
    const auto locked = MakeLockedSector(11, Sector::Town, {0, 0}, {4, 4});
    Load(MakeMap(Sector::Town), {under, underToo, beside, road}, {locked});

    EXPECT_EQ(town.GetMapObjectById(30), nullptr);
    EXPECT_EQ(town.GetMapObjectById(31), nullptr);
    EXPECT_NE(town.GetMapObjectById(32), nullptr);
    EXPECT_NE(town.GetMapObjectById(33), nullptr);
    EXPECT_EQ(town.TileGrid()->GetRoad({1, 1}), nullptr);
    EXPECT_EQ(town.RoadGrid()->GetRoad({1, 2}), town.GetMapObjectById(33));
    EXPECT_EQ(under->lockedSectorId, "11");
    EXPECT_EQ(underToo->lockedSectorId, "11");
    EXPECT_EQ(beside->lockedSectorId, "");
    EXPECT_EQ(unlock.hidden, (std::vector<std::shared_ptr<IMapObject>>{under, underToo}));
    EXPECT_EQ(town.SubSectorBorderGenerator().MeshSectors(), LockedSubMapView::Views{locked});
    EXPECT_TRUE(town.SubSectorBorderGenerator().IsActive());

    // Unlocked: the sector leaves the map and the borders are drawn again without it.
    const auto second = MakeLockedSector(12, Sector::Town, {10, 10}, {2, 2});
    Get<LockedSectorAddedSignal>().Dispatch(second);
    Get<SignalOnSubSectorUnlocked>().Dispatch(MakeLockedSector(11, Sector::Town, {0, 0}, {4, 4}));
    EXPECT_EQ(town.LockedSubMapView().GetViews(), LockedSubMapView::Views{second});
    EXPECT_EQ(town.SubSectorBorderGenerator().MeshSectors(), LockedSubMapView::Views{second});
    Get<SignalOnSubSectorsUpdated>().Dispatch();
    EXPECT_EQ(town.LockedSubMapView().Updates(), 1u);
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

// --- Taps ---

struct TapCase {
    const char* name;
    bool road;
    bool editMode;
    bool erase;
    bool buildMode;
    Sector sector;
    bool erased;
    bool selected;
    bool tapped;
};

class CityMapViewTapTest : public CityMapViewFixture, public ::testing::WithParamInterface<TapCase> {};

// A tap goes to the edit-mode eraser, to road selection in build mode, or to the view itself
// outside the edit mode; taps of another sector's views are left to that sector's map view.
TEST_P(CityMapViewTapTest, RoutesTheTap) {
    const TapCase& c = GetParam();
    MakeMapView(Sector::Town);
    const auto model = c.road ? Model(1, Kind::Road, {2, 2}, 6, c.sector)
                              : Model(1, Kind::DwellingHouse, {2, 2}, 1, c.sector);
    CityMapView& own = c.sector == Sector::Town ? *manager.GetMapView(Sector::Town) : MakeMapView(c.sector);
    Load(MakeMap(c.sector), {model});
    MapObjectView* view = own.GetMapObjectById(1);
    ASSERT_NE(view, nullptr);
    editMode.enabled = c.editMode;
    editMode.erase = c.erase;
    controller.buildMode = c.buildMode;
    controller.roadMode = true;

    Get<SignalOnMapObjectViewTap>().Dispatch(view);

    const int taps = c.road ? As<CountingRoadView>(view)->taps : As(view)->taps;
    EXPECT_EQ(editMode.erased.size(), c.erased ? 1u : 0u);
    EXPECT_EQ(own.CurrentSelectedRoads().size(), c.selected ? 1u : 0u);
    EXPECT_EQ(taps, c.tapped ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CityMapViewTapTest,
    ::testing::Values(
        TapCase{"BuildingOpens", false, false, false, false, Sector::Town, false, false, true},
        TapCase{"EraserTakesIt", false, true, true, false, Sector::Town, true, false, false},
        TapCase{"EditModeWithoutEraserDoesNothing", false, true, false, false, Sector::Town, false, false,
                false},
        TapCase{"RoadInBuildModeIsSelected", true, false, false, true, Sector::Town, false, true, false},
        TapCase{"RoadOutsideBuildModeOpens", true, false, false, false, Sector::Town, false, false, true},
        TapCase{"AnotherSectorsViewIsHeardOnceByItsOwnMap", false, false, false, false, Sector::Farm, false,
                false, true}),
    [](const auto& test) { return std::string(test.param.name); });

struct RoadSelectionCase {
    const char* name;
    std::function<void(RoadModeController&, MapViewsManager&, SteeredRoadConstructor&, RoadMapObjectView&)>
        setUp;
    bool selected;
};

class CityMapViewRoadSelectionTest : public CityMapViewFixture,
                                     public ::testing::WithParamInterface<RoadSelectionCase> {};

// A road is selected only in road building mode, while no road is being drawn or deleted, the
// game lets objects be selected, the road allows it, is not selected yet and the constructor is
// not waiting for the server; then every sector's roads are deselected first.
TEST_P(CityMapViewRoadSelectionTest, SelectsARoadSegmentOnlyWhenAllowed) {
    const RoadSelectionCase& c = GetParam();
    CityMapView& town = MakeMapView(Sector::Town);
    Load(MakeMap(Sector::Town), {Model(1, Kind::Road, {2, 2}, 6)});
    auto* road = As<CountingRoadView>(town.GetMapObjectById(1));
    controller.roadMode = true;
    c.setUp(controller, manager, roadConstructor, *road);
    int reselected = 0;
    const signals::ScopedConnection listening =
        Get<SignalRoadMapReselect>().AddListener([&] { ++reselected; });

    town.SelectRoad(*road);

    EXPECT_EQ(town.CurrentSelectedRoads().size(), c.selected ? 1u : 0u);
    EXPECT_EQ(reselected, c.selected ? 1 : 0);
    EXPECT_EQ(manager.deselections, c.selected ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CityMapViewRoadSelectionTest,
    ::testing::Values(
        RoadSelectionCase{"Allowed", [](auto&, auto&, auto&, auto&) {}, true},
        RoadSelectionCase{"NotInRoadMode",
                          [](auto& controller, auto&, auto&, auto&) { controller.roadMode = false; }, false},
        RoadSelectionCase{"DrawingARoad",
                          [](auto& controller, auto&, auto&, auto&) { controller.createRoad = true; }, false},
        RoadSelectionCase{"SelectionOff",
                          [](auto&, auto& manager, auto&, auto&) { manager.selectEnabled = false; }, false},
        RoadSelectionCase{"RoadRefuses",
                          [](auto&, auto&, auto&, auto& road) { road.IsSelectionAllowed(false); }, false},
        RoadSelectionCase{"AlreadySelected",
                          [](auto&, auto&, auto&, auto& road) { road.SelectRoadSegment(); }, false},
        RoadSelectionCase{"WaitingForTheServer",
                          [](auto&, auto&, auto& constructor, auto&) { constructor.waitingServer = true; },
                          false}),
    [](const auto& test) { return std::string(test.param.name); });

// A deselected view of this sector drops the road selection of every sector; another sector's,
// or a selection, keeps it.
TEST_F(CityMapViewFixture, ADeselectionInTheSectorCancelsTheRoadSelection) {
    CityMapView& town = MakeMapView(Sector::Town);
    Load(MakeMap(Sector::Town), {Model(1, Kind::Road, {2, 2}, 6), Model(2, Kind::DwellingHouse, {5, 5})});
    controller.roadMode = true;
    town.SelectRoad(*As<CountingRoadView>(town.GetMapObjectById(1)));
    ASSERT_EQ(town.CurrentSelectedRoads().size(), 1u);
    MapObjectView* house = town.GetMapObjectById(2);
    auto& signal = Get<SignalOnMapObjectChangedSelect>();

    signal.Dispatch(house, true);
    const auto farmHouse = Model(3, Kind::DwellingHouse, {5, 5}, 1, Sector::Farm);
    CityMapView& farm = MakeMapView(Sector::Farm);
    Load(MakeMap(Sector::Farm), {farmHouse});
    signal.Dispatch(farm.GetMapObjectById(3), false);
    EXPECT_EQ(town.CurrentSelectedRoads().size(), 1u);

    const int deselections = manager.deselections;
    signal.Dispatch(house, false);
    EXPECT_TRUE(town.CurrentSelectedRoads().empty());
    EXPECT_EQ(manager.deselections, deselections + 1);
}

// The map's positions: the sector origin, the average building position or the origin when it
// is (0, 0), and the first road.
TEST_F(CityMapViewFixture, AnswersTheMapsPositions) {
    CityMapView& town = MakeMapView(Sector::Town);
    town.GetTransform().SetPosition({40, 0, 60});
    const auto map = MakeMap(Sector::Town);
    EXPECT_EQ(town.GetMapViewOriginPosition(), Vector2F(40, 60));
    EXPECT_EQ(town.GetAverageBuildingsPosition(), Vector2F(40, 60));
    map->average = Vector2F(12, 13);
    EXPECT_EQ(town.GetAverageBuildingsPosition(), Vector2F(12, 13));
    EXPECT_EQ(town.CityMapModel(), map.get());

    Load(map, {Model(1, Kind::DwellingHouse, {1, 1}), Model(2, Kind::Road, {3, 3}, 6)});
    EXPECT_EQ(town.GetMapObjectViewByType(Kind::Road), town.GetMapObjectById(2));
    EXPECT_EQ(town.GetMapObjectViewByType(Kind::Factory), nullptr);
    EXPECT_EQ(town.GetMapObjectById(1)->GetGameObject().Parent(), &town.GetGameObject());
}

// Two views of one sector: the first is registered; both follow their sector's signals.
TEST_F(CityMapViewFixture, TheFirstViewOfASectorIsRegistered) {
    CityMapView& first = MakeMapView(Sector::Town);
    CityMapView& second = MakeMapView(Sector::Town);
    EXPECT_EQ(manager.GetMapView(Sector::Town), &first);
    Get<StartCityMapInitializationSignal>().Dispatch(MakeMap(Sector::Town, 12, 9));
    EXPECT_EQ(first.MapWidth, 12);
    EXPECT_EQ(second.MapWidth, 12);
}

}  // namespace city_map_view_tests
}  // namespace fd::test
