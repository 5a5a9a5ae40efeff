/*
 * Drives the edit mode service on Town and Farm maps made by the container, with doubles for the
 * server, the road generator and the game manager. A test calls the service or dispatches a
 * signal, finds the captured request in the endpoints and then invokes its stored handler with an
 * answer of its own; the layout, the maps and the outgoing signals change on that answer. The
 * fixture collects signals and callbacks in `heard` in order of arrival, so their order is
 * compared too. Load must run before a change that needs a layout, and it empties `heard` so that
 * only the test's own effects remain.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "city/map/CityMapBindings.h"
#include "city/map/EditModeRecords.h"
#include "city/map/EditModeService.h"
#include "city/map/EditModeSignals.h"
#include "city/map/MUserCity.h"
#include "city/mapobjects/BuildingsBindings.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/GetScreenshotSignal.h"
#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "contracts/camera/SignalOnRestartToOriginalPosition.h"
#include "contracts/camera/SignalSimulateLongTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/IEditModeEndpoints.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/ui/hud/SignalOnConfirmConstractInView.h"
#include "contracts/ui/hud/SignalWarehouseCapacityUpgrade.h"
#include "core/logging/Logging.h"
#include "data/serialization/ConverterIMapObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/ServerEndpointStubs.h"
#include "support/BuildConfirmPanelModelStub.h"
#include "support/BuildingAttentionsControllerFake.h"
#include "support/BuildingKindFakes.h"
#include "support/BuildingShopServiceStub.h"
#include "support/FrameTasks.h"
#include "support/GameCameraStub.h"
#include "support/GameManagerStub.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "support/MergeServiceFake.h"
#include "support/PlayerFakes.h"
#include "views/map/ViewsMapSubsystem.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/ViewsMapObjectsSubsystem.h"
#include "views/rendering/ViewsRenderingSubsystem.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace edit_mode_service_tests {

// The house has two ids: 105 is its map id and 502 its layout object id. Requests that move or
// remove it must carry 502, and because the numbers differ, a mix-up fails the comparison.
constexpr int kLayout = 7;
constexpr int kHouse = 105;
constexpr int kHouseObject = 502;
constexpr int kStored = 106;
constexpr int kRoad = 101;

Vector2F At(float x, float y) {
    return Vector2F(x, y);
}

// The layout endpoints, keeping each request with its answer handler.
class Endpoints final : public EditModeEndpointsStub<IEditModeEndpoints> {
public:
    // One record serves four kinds of request. `id` is the layout object id for moves, removals
    // and area changes, but the layout id for restores, where `mapId` names the building.
    struct Change {
        int id = 0;
        engine::Vector2Int cell;
        int mapId = 0;
        std::function<void(EditModeHappinessMap)> answer;
    };
    // Applying and cancelling share one list, and `apply` tells them apart.
    struct Finish {
        bool apply = false;
        int layoutId = 0;
        std::string image;
        std::function<void(bool)> answer;
    };
    std::vector<std::pair<int, std::function<void(EditModeLayoutData)>>> loads;
    std::vector<std::pair<int, std::function<void(EditModeLayoutData)>>> clears;
    std::vector<Change> moves;
    std::vector<Change> removals;
    std::vector<Change> restores;
    std::vector<Change> areaChanges;
    std::vector<Finish> finishes;
    // Adding and removing roads both append here, so the list also shows the order in which the
    // requests were sent.
    std::vector<std::string> roadSectors;
    // Only the latest handler of each kind is kept. It is empty until a road request has been
    // made, and calling it before that would throw.
    std::function<void(EditModeCreateRoadResponse)> roadAdded;
    std::function<void(EditModeDeleteRoadResponse)> roadRemoved;

    void GetEditModeLayoutData(int layoutId, std::function<void(EditModeLayoutData)> callback) override {
        loads.emplace_back(layoutId, std::move(callback));
    }
    void EditModeClearMap(int layoutId, std::function<void(EditModeLayoutData)> callback) override {
        clears.emplace_back(layoutId, std::move(callback));
    }
    void EditModeMoveBuilding(int layoutObjectId, engine::Vector2Int cell,
                              std::function<void(EditModeHappinessMap)> callback) override {
        moves.push_back({layoutObjectId, cell, 0, std::move(callback)});
    }
    void EditModeRemoveBuilding(int layoutObjectId,
                                std::function<void(EditModeHappinessMap)> callback) override {
        // A removal names no cell and no building, so these fields keep neutral values.
        removals.push_back({layoutObjectId, {}, 0, std::move(callback)});
    }
    void EditModeRestoreBuilding(int layoutId, int mapId, engine::Vector2Int cell,
                                 std::function<void(EditModeHappinessMap)> callback) override {
        restores.push_back({layoutId, cell, mapId, std::move(callback)});
    }
    // The unnamed second argument is dropped, so a test can check which object was changed but not
    // the value sent with it.
    void EditModeChangeAOE(int layoutObjectId, int,
                           std::function<void(EditModeHappinessMap)> callback) override {
        areaChanges.push_back({layoutObjectId, {}, 0, std::move(callback)});
    }
    void EditModeApplyLayout(int layoutId, const std::string& image,
                             std::function<void(bool)> callback) override {
        finishes.push_back({true, layoutId, image, std::move(callback)});
    }
    void EditModeCancelLayout(int layoutId, const std::string& image,
                              std::function<void(bool)> callback) override {
        finishes.push_back({false, layoutId, image, std::move(callback)});
    }
    void EditModeAddRoad(int, const std::string& sectorId, const std::vector<engine::Vector2Int>&,
                         std::function<void(EditModeCreateRoadResponse)> callback) override {
        roadSectors.push_back(sectorId);
        roadAdded = std::move(callback);
    }
    void EditModeRemoveRoad(int, const std::string& sectorId, const std::vector<Id_IMapObject>&,
                            std::function<void(EditModeDeleteRoadResponse)> callback) override {
        roadSectors.push_back(sectorId);
        roadRemoved = std::move(callback);
    }
};

// Road models of the layout's road kind (while `makesRoads`), made by the container as the game's
// generator makes them; no other prototypes.
class RoadGenerator final : public StubMapObjectsGenerator {
public:
    explicit RoadGenerator(ioc::InjectionBinder& binder) : m_binder(binder) {}
    bool makesRoads = true;
    // Null is a regular answer here: it comes for any other type or level, and for the layout's
    // roads too once `makesRoads` is off.
    std::shared_ptr<IMapObject> GetMapObjectModel(Id_IMapObjectType id, int level) override {
        if (!makesRoads || id.Value() != EditModeService::kLayoutRoadTypeId ||
            level != EditModeService::kLayoutRoadLevel) {
            return nullptr;
        }
        auto road = m_binder.GetInstance<IRoad>();
        road->ObjectTypeID(id);
        road->Level(level);
        // One cell per road, so that neighbours such as 901 at (3, 3) and 902 at (4, 3) do not
        // overlap on the grid.
        road->Dimensions(At(1, 1));
        return road;
    }

private:
    ioc::InjectionBinder& m_binder;
};

// The game manager's part the edit mode uses: the view clearing, road refresh and reload it is asked for.
class Manager final : public fd::testing::GameManagerStub {
public:
    explicit Manager(IUserCity& city) : m_city(city) {}
    int clears = 0;
    int roadUpdates = 0;
    int reloads = 0;
    IUserCity* CurrentUserCity() const override { return &m_city; }
    // Counts once per call, not once per map, and then really clears the views of both sector
    // maps, as the rebuilding of the maps goes through here.
    void ClearMapsView() override {
        ++clears;
        for (const auto& map : m_city.CityMaps()) {
            map->ClearMapView();
        }
    }
    void UpdateRoads() override { ++roadUpdates; }
    // Only counted: the city and the loaded layout stay as they are, which lets one test finish
    // the same layout several times.
    void RestoreCityMapFromServer() override { ++reloads; }

private:
    IUserCity& m_city;
};

using Attentions = testing::BuildingAttentionsControllerFake;

// The defaults describe an unconnected Town entry. The values are passed on by position, so their
// order must match the record's fields.
EditModeMapBuildingData Entry(int layoutObjectId, int buildingId, Vector2F position,
                              BusinessSectorsTypes sector = BusinessSectorsTypes::Town,
                              bool exitRoad = false) {
    return {layoutObjectId, buildingId, position, sector, exitRoad};
}

// The city map group of the game in a bare context, with the Town and the Farm as real sector maps
// of the player's city and doubles of the server, the game manager and the attentions. The fixture
// stands in for the map views: it builds every added object's view at once (the completions of
// MapObjectAddedSignal and SignalMoveMapObjectView).
class EditModeServiceTest : public ::testing::Test {
protected:
    EditModeServiceTest() {
        // The channels are global state, so they are opened for each test here and closed again in
        // the destructor.
        Logging::ActiveChannels(LoggingChannel::All);
        // The neighbours' signals the build mode and the edit mode hear, which the camera's and the
        // HUD's registrations bind in the game (neither unit is in this program).
        context.GetCommandBinder().BindSignal<SignalSimulateLongTap>();
        context.GetCommandBinder().BindSignal<SignalOnMapObjectChangedSelect>();
        context.GetCommandBinder().BindSignal<SignalOnRestartToOriginalPosition>();
        context.GetCommandBinder().BindSignal<GetScreenshotSignal>();
        context.GetCommandBinder().BindSignal<SignalOnConfirmConstractInView>();
        context.GetCommandBinder().BindSignal<SignalWarehouseCapacityUpgrade>();
        // The tutorial's step signal, which its registration binds in the game.
        context.GetCommandBinder().BindSignal<CurrentTutorialStepFinishSignal>();
        // The locked sectors' highlight signal, which the player's registration binds in the game.
        context.GetCommandBinder().BindSignal<SignalHighlightDebrisNeededForLockedSector>();
        BuildingsBinds(context);
        BuildingSystemBinds(context);
        // The map views' registrations (their components, rendering services and mediators).
        for (const Subsystem& registration :
             {ViewsMapObjectsSubsystem(), ViewsRenderingSubsystem(), ViewsMapSubsystem()}) {
            registration.bind(context);
        }
        ioc::InjectionBinder& binder = Binder();
        // The player's city as its group binds it (the group's converters are global, so not run here).
        binder.Bind<IUserCity>().To<MUserCity>().ToSingleton();
        binder.Bind<IEditModeEndpoints>().ToValue(endpoints);
        binder.Bind<IMapObjectsGenerator>().ToValue(generator);
        binder.Bind<IBuildingAttentionsController>().ToValue(attentions);
        binder.Bind<IPlayerExperience>().ToValue(std::make_shared<FakePlayerExperience>());
        binder.Bind<IMergeService>().ToValue(std::make_shared<testing::MergeServiceFake>([] { return 0.0; }));
        binder.Bind<ICityMapSettings>().ToValue(std::make_shared<FakeCityMapSettings>());
        binder.Bind<IMapObjectsData>().ToValue(std::make_shared<StubMapObjectsData>());
        binder.Bind<IBuildingEndpoints>().ToValue(std::make_shared<BuildingEndpointsStub<>>());
        // The platform's frames and tasks, run by the test.
        binder.Bind<engine::IFrameHooks>().ToValue(static_cast<engine::IFrameHooks&>(hooks));
        // `tasks` was built over the same hooks that are bound just above, so a Tick in Frames
        // drives both.
        tasks.BindTo(binder);
        binder.Bind<ICityMapEndpoints>().ToValue(std::make_shared<CityMapEndpointsStub<>>());
        // The shop's registration (ui/panels) is not in this program.
        binder.Bind<IBuildingShopService>().ToValue(std::make_shared<fd::testing::BuildingShopServiceStub>());
        // The UI manager, the camera and the build confirm panel's model, which the game root, the
        // camera's and the HUD's registrations bind.
        binder.Bind<IUIManager>().ToValue(std::make_shared<PanelsUiManager>());
        binder.Bind<IGameCamera>().ToValue(std::make_shared<fd::testing::GameCameraStub>());
        binder.Bind<IBuildConfirmPanelModel>().ToValue(
            std::make_shared<fd::testing::BuildConfirmPanelModelStub>());
        // The city is resolved first because the manager's double holds a reference to it. The
        // manager is then bound before MakeMap asks the container for any map.
        city = &binder.Get<IUserCity>();
        manager = std::make_shared<Manager>(*city);
        binder.Bind<IGameManager>().ToValue(std::static_pointer_cast<IGameManager>(manager));
        // The completion runs inside the dispatch itself, so whatever waits for a view goes on
        // before the dispatching call returns.
        m_views += binder.Get<MapObjectAddedSignal>().AddListener(
            [](engine::Vector2Int, const std::shared_ptr<IMapObject>&, const std::function<void()>& built) {
                // Calling an empty std::function throws std::bad_function_call, so a dispatch
                // without a completion has to be let through.
                if (built) {
                    built();
                }
            });
        m_views += binder.Get<SignalMoveMapObjectView>().AddListener(
            [](engine::Vector2Int, const std::shared_ptr<IMapObject>&, const std::function<void()>& moved) {
                if (moved) {
                    moved();
                }
            });
        // These three listeners write plain text into `heard`, next to what the tests' own
        // callbacks add, so a single vector comparison checks values, count and order.
        m_heard += binder.Get<SignalOnEditModeHappinessUpdate>().AddListener(
            [this](int happiness) { heard.push_back("happiness " + std::to_string(happiness)); });
        m_heard += binder.Get<SignalOnEditModeStorageUpdate>().AddListener(
            [this](bool canSave) { heard.push_back(canSave ? "storage true" : "storage false"); });
        m_heard +=
            binder.Get<SignalOnEditModeRemoveBuild>().AddListener([this] { heard.emplace_back("removed"); });

        town = MakeMap(BusinessSectorsTypes::Town);
        farm = MakeMap(BusinessSectorsTypes::Farm);
        house = Building(kHouse, At(5, 5));
        stored = Building(kStored, At(2, 2));
        road = Road(kRoad, At(1, 1));
        // The objects are set before InitMap runs, and later comparisons expect this order: road,
        // house, stored building. The Farm gets none, so whatever is found there afterwards was
        // put there by the test or the layout.
        town->SetMapObjects({road, house, stored});
        town->InitMap(nullptr);
        farm->InitMap(nullptr);
    }
    ~EditModeServiceTest() override {
        // The group registers the building kinds of the converters, which are global.
        Logging::ActiveChannels(LoggingChannel::None);
    }

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }

    // Runs frames of 20 ms: the blocked-cell recalculations and searches under way end in them.
    void Frames(int count) {
        // Nothing ticks by itself; time moves only as far as the caller asks, for example 60 ms
        // for Frames(3).
        for (int frame = 0; frame < count; ++frame) {
            hooks.Tick(0.02f);
        }
    }

    // The service of the group (the maps made it already), initialised.
    EditModeService& Service() {
        // The cast to a reference throws std::bad_cast if the key gave another type. Init runs on
        // every call, so a test calls this once and keeps the reference.
        auto& service = dynamic_cast<EditModeService&>(Binder().Get<IEditModeService>());
        service.Init();
        return service;
    }

    // The sector and size are set before the map joins the city's list. Test positions must fit
    // into 20 by 20 cells: a building of 2 by 2 at (14, 14) reaches (15, 15).
    std::shared_ptr<ICityMap> MakeMap(BusinessSectorsTypes sector) {
        auto map = Binder().GetInstance<ICityMap>();
        map->BusinessSector(sector);
        map->SetMapSize({20, 20});
        city->CityMaps().push_back(map);
        return map;
    }
    // Makes the model only; it is on no map and no grid until a caller puts it there. With 2 by 2
    // cells, a building at (5, 5) also covers (6, 6).
    std::shared_ptr<IMapObject> Building(int mapId, Vector2F position) {
        auto building = Binder().GetInstance<IMapBuilding>();
        building->ObjectTypeID(Id_IMapObjectType(1));
        building->Level(1);
        building->MapObjectType(MapObjectintTypes::DwellingHouse);
        building->MapID(Id_IMapObject(mapId));
        building->MapPosition(position);
        building->Dimensions(At(2, 2));
        return building;
    }
    std::shared_ptr<IMapObject> Road(int mapId, Vector2F position) {
        auto made = Binder().GetInstance<IRoad>();
        made->ObjectTypeID(Id_IMapObjectType(6));
        made->MapID(Id_IMapObject(mapId));
        made->MapPosition(position);
        made->Dimensions(At(1, 1));
        return made;
    }

    // The layout the tests load: the house moved to (7, 7) and connected, the stored building in
    // the Town's storage, two roads of the layout in the Town and one in the Farm.
    static EditModeLayoutData Layout() {
        // Static, because it serves as Load's default argument, which cannot use a member of the
        // fixture object. Each call builds a new record, so a test may alter its copy freely.
        EditModeLayoutData layout;
        layout.LayoutId = kLayout;
        layout.Happiness = 40;
        // The roads come with building id -1, as they have no building of the player behind them;
        // only their layout object ids 901 to 903 tell them apart.
        layout.MapBuildingData = {Entry(kHouseObject, kHouse, At(7, 7), BusinessSectorsTypes::Town, true),
                                  Entry(901, -1, At(3, 3)), Entry(902, -1, At(4, 3)),
                                  Entry(903, -1, At(9, 9), BusinessSectorsTypes::Farm)};
        layout.StorageBuildingData = {{BusinessSectorsTypes::Town, {kStored}}};
        return layout;
    }

    void Load(EditModeService& service, EditModeLayoutData layout = Layout()) {
        service.GetLayoutData(layout.LayoutId, [this] { heard.emplace_back("updateStorage"); });
        // Expects exactly one request, so Load works once per test and not after a direct
        // GetLayoutData. A failed ASSERT leaves only this helper; the test itself goes on.
        ASSERT_EQ(endpoints->loads.size(), 1u);
        endpoints->loads.back().second(std::move(layout));
        // Drops the loading's own callback and signals, so that later comparisons start from an
        // empty list.
        heard.clear();
    }

    // Keeps the map's own order, so comparing the result checks the sequence of the objects as
    // well as their ids.
    static std::vector<int> MapIds(const ICityMap& map) {
        std::vector<int> ids;
        for (const auto& object : map.GetMapObjects()) {
            ids.push_back(object->MapID().Value());
        }
        return ids;
    }

    // Counts the messages that contain the text, from the start of the fixture or the last
    // log.Clear(). The exact count also catches a message that is logged twice.
    int Logged(const std::string& text) const {
        const auto messages = log.Messages();
        return static_cast<int>(std::count_if(
            messages.begin(), messages.end(),
            [&](const std::string& message) { return message.find(text) != std::string::npos; }));
    }

    // Members are initialised in this order, so `hooks` must stand before `tasks` and `context`
    // before `generator`, which are built from them. Destruction runs backwards: the connection
    // groups at the end go first, while `heard` still exists for their listeners.
    engine::ScopedLogCapture log;
    engine::ManualFrameHooks hooks;
    fd::testing::FrameTasks tasks{hooks};
    ioc::Context context;
    std::shared_ptr<Endpoints> endpoints = std::make_shared<Endpoints>();
    std::shared_ptr<RoadGenerator> generator = std::make_shared<RoadGenerator>(context.GetInjectionBinder());
    std::shared_ptr<Attentions> attentions = std::make_shared<Attentions>();
    IUserCity* city = nullptr;
    std::shared_ptr<Manager> manager;
    std::shared_ptr<ICityMap> town;
    std::shared_ptr<ICityMap> farm;
    std::shared_ptr<IMapObject> house;
    std::shared_ptr<IMapObject> stored;
    std::shared_ptr<IMapObject> road;
    std::vector<std::string> heard;

private:
    signals::ConnectionGroup m_views;
    signals::ConnectionGroup m_heard;
};

TEST_F(EditModeServiceTest, TheGroupBindsOneServiceUnderBothKeys) {
    // Equal addresses mean one object. With two, a signal could change the state of one while
    // callers asked the other.
    EXPECT_EQ(&Binder().Get<IEditModeService>(), &Binder().Get<EditModeService>());
}

TEST_F(EditModeServiceTest, SwitchingOnTakesTheCityAndSwitchingOffDropsIt) {
    EditModeService& service = Service();
    const auto farmHouse = Building(300, At(1, 1));
    // Put straight into the list, without the grid or a view: the service gathers its objects from
    // the maps' lists.
    farm->GetMapObjects().push_back(farmHouse);
    Binder().Get<SignalOnEditModeStateChange>().Dispatch(true);
    EXPECT_TRUE(service.IsEditModeEnable());
    // Three objects of the Town and one of the Farm, so the cache spans all sectors of the city.
    ASSERT_EQ(service.CachedMapObjectById().size(), 4u);
    EXPECT_EQ(service.CachedMapObjectById().at(kHouse), house);
    EXPECT_EQ(service.CachedMapObjectById().at(300), farmHouse);
    // Comparing shared pointers compares addresses, so the cache must hold the very objects of the
    // map, in the map's order, and not copies.
    EXPECT_EQ(service.CachedMapObjectByBss().at(BusinessSectorsTypes::Town),
              (ICityMap::MapObjects{road, house, stored}));

    Binder().Get<SignalOnEditModeEraseStateChange>().Dispatch(true);
    EXPECT_TRUE(service.IsEraseEnable());
    Binder().Get<SignalOnEditModeStateChange>().Dispatch(false);
    EXPECT_FALSE(service.IsEditModeEnable());
    EXPECT_TRUE(service.CachedMapObjectById().empty());
    EXPECT_TRUE(service.CachedMapObjectByBss().empty());

    // The mode is off at this point, so a listener that survived Dispose would turn it on with the
    // next dispatch and fail the check.
    service.Dispose();
    Binder().Get<SignalOnEditModeStateChange>().Dispatch(true);
    EXPECT_FALSE(service.IsEditModeEnable()) << "no longer listening";
}

TEST_F(EditModeServiceTest, ALoadedLayoutRebuildsTheMapsFromIt) {
    EditModeService& service = Service();
    // Calls the service directly instead of through Load, because the state between the request
    // and its answer is checked here and `heard` must not be emptied.
    service.GetLayoutData(kLayout, [this] { heard.emplace_back("updateStorage"); });
    ASSERT_EQ(endpoints->loads.size(), 1u);
    EXPECT_EQ(endpoints->loads[0].first, kLayout);
    EXPECT_EQ(service.LayoutData(), nullptr) << "the layout changes with the answer only";
    endpoints->loads[0].second(Layout());
    Frames(3);

    ASSERT_NE(service.LayoutData(), nullptr);
    EXPECT_EQ(manager->clears, 1);
    EXPECT_EQ(manager->roadUpdates, 1);
    // The caller's callback comes first, then the happiness, then the storage signal.
    EXPECT_EQ(heard, (std::vector<std::string>{"updateStorage", "happiness 40", "storage true"}));

    // The layout's two Town roads are new road models under their layout object ids; the road the
    // layout does not name stays, the building it does not name is taken off (it is stored).
    EXPECT_EQ(MapIds(*town), (std::vector<int>{kRoad, kHouse, 901, 902}));
    for (const int id : {901, 902}) {
        const auto layoutRoad = town->GetMapObjectById(Id_IMapObject(id));
        ASSERT_NE(layoutRoad, nullptr) << id;
        // The cast gives null for any model that is not a road, so this checks the kind of object
        // and not only its id.
        EXPECT_NE(dynamic_cast<IRoad*>(layoutRoad.get()), nullptr);
        EXPECT_EQ(layoutRoad->ObjectTypeID().Value(), EditModeService::kLayoutRoadTypeId);
        EXPECT_EQ(layoutRoad->SectorId().Value(), static_cast<int>(BusinessSectorsTypes::Town));
    }
    EXPECT_EQ(town->GetMapObject(At(4, 3))->MapID().Value(), 902) << "on the grid at its cell";
    EXPECT_EQ(MapIds(*farm), (std::vector<int>{903}));
    std::vector<int> buildingIds;
    // The roads' entries arrived with building id -1. The service has put their layout object ids
    // there, so entries 901 to 903 now agree with the map ids of their road models.
    for (const auto& entry : service.LayoutData()->MapBuildingData) {
        buildingIds.push_back(entry.BuildingId);
    }
    EXPECT_EQ(buildingIds, (std::vector<int>{kHouse, 901, 902, 903}));

    EXPECT_EQ(house->MapPosition(), At(7, 7));
    EXPECT_TRUE(house->IsConnectedToGeneralRoad());
    // (8, 8) is the far corner of the 2 by 2 house at (7, 7), so finding it there shows that more
    // than the corner cell was written to the grid.
    EXPECT_EQ(town->GetMapObject(At(8, 8)), house);
    EXPECT_EQ(town->GetMapObject(At(5, 5)), nullptr) << "the old cells are free";
    EXPECT_EQ(town->GetMapObjectById(Id_IMapObject(kStored)), nullptr);
    EXPECT_EQ(town->GetMapObject(At(2, 2)), nullptr);
}

TEST_F(EditModeServiceTest, ALayoutRoadWithoutARoadModelIsLeftOut) {
    // Has to be set before Load, since the road models are made while the answer is handled.
    generator->makesRoads = false;
    EditModeService& service = Service();
    Load(service);
    // Only the roads are missing: one entry without a model does not stop the rest of the layout
    // from being applied.
    EXPECT_EQ(MapIds(*town), (std::vector<int>{kRoad, kHouse}));
    EXPECT_EQ(Logged("The layout road 901 is left out"), 1);
}

TEST_F(EditModeServiceTest, ClearingRebuildsTheMapsAndAnswersAtOnce) {
    EditModeService& service = Service();
    Load(service);
    service.ClearMap([this] { heard.emplace_back("cleared"); });
    ASSERT_EQ(endpoints->clears.size(), 1u);
    EXPECT_EQ(endpoints->clears[0].first, kLayout);
    // The answer has no map entries at all, and its storage names the house beside the building
    // stored before.
    EditModeLayoutData cleared;
    cleared.LayoutId = kLayout;
    cleared.Happiness = 30;
    cleared.StorageBuildingData = {{BusinessSectorsTypes::Town, {kHouse, kStored}}};
    endpoints->clears[0].second(cleared);
    // The same order as after loading: callback, happiness, storage. No frames are run in between,
    // so all of it must happen within the answer.
    EXPECT_EQ(heard, (std::vector<std::string>{"cleared", "happiness 30", "storage true"}));
    EXPECT_EQ(service.LayoutData()->StorageBuildingData[0].Buildings, (std::vector<int>{kHouse, kStored}));
    EXPECT_EQ(town->GetMapObjectById(Id_IMapObject(kHouse)), nullptr) << "the house is stored now";
    // One clearing came from Load and one from this answer.
    EXPECT_EQ(manager->clears, 2);
}

TEST_F(EditModeServiceTest, AMoveOnTheMapMovesTheObjectAndSendsItsNewCell) {
    EditModeService& service = Service();
    Load(service);
    Binder().Get<SignalOnEditModeStateChange>().Dispatch(true);
    // The move is made on the map, not on the service, so the request below shows that the two are
    // linked while the mode is on.
    town->MoveMapObject({7, 7}, {12, 3}, house, false);

    EXPECT_EQ(house->MapPosition(), At(12, 3));
    EXPECT_EQ(town->GetMapObject(At(13, 4)), house);
    EXPECT_EQ(town->GetMapObject(At(7, 7)), nullptr);
    ASSERT_EQ(endpoints->moves.size(), 1u);
    // The map knows the house as 105; the service has looked up its entry and sent 502.
    EXPECT_EQ(endpoints->moves[0].id, kHouseObject);
    EXPECT_EQ(endpoints->moves[0].cell, (engine::Vector2Int{12, 3}));

    house->IsVerificated(false);
    EditModeHappinessMap answer;
    answer.Happiness = 44;
    // The loaded layout had the house connected, so the false found below can only come from this
    // answer.
    answer.BuildingData = Entry(kHouseObject, kHouse, At(12, 3), BusinessSectorsTypes::Town, false);
    endpoints->moves[0].answer(answer);
    EXPECT_FALSE(house->IsConnectedToGeneralRoad()) << "the answer's connection";
    // A move leaves the storage as it was, so no storage signal is heard.
    EXPECT_EQ(heard, (std::vector<std::string>{"happiness 44"}));
    EXPECT_EQ(service.LayoutData()->Happiness, 44);
}

TEST_F(EditModeServiceTest, AChangeTheLayoutCannotNameIsLoggedAndNotSent) {
    EditModeService& service = Service();
    // These three changes find their layout entry by the building. The stored building is listed
    // in the storage only and has no map entry, so it suits both rounds: without a layout, and
    // with a layout that cannot name it.
    const auto tryEach = [&] {
        service.MoveBuilding(stored, nullptr);
        service.ChangeAOE(stored->MapID(), 1, nullptr);
        MapObjectView view;
        view.MapObjectModel(stored);
        service.RemoveBuilding(view);
    };
    tryEach();
    EXPECT_EQ(Logged("is not sent: no layout is loaded"), 3);
    // Restoring, clearing and cancelling go by the loaded layout's id rather than a building's
    // entry. The empty lists at the end cover these calls too.
    service.RestoreBuilding(stored, {1, 1});
    service.AddRoad({{1, 1}}, BusinessSectorsTypes::Town, nullptr);
    service.ClearMap(nullptr);
    service.CancelEditMode();

    Load(service);
    // Without this, messages of the first round and of the loading would still be in the capture
    // when the second round is counted.
    log.Clear();
    tryEach();
    EXPECT_EQ(Logged("of building 106 is not sent: the layout has no entry for it"), 3);
    // Loading fills only `loads`, so these lists must still be empty after both rounds.
    EXPECT_TRUE(endpoints->moves.empty());
    EXPECT_TRUE(endpoints->areaChanges.empty());
    EXPECT_TRUE(endpoints->removals.empty());
    EXPECT_TRUE(endpoints->restores.empty());
    EXPECT_TRUE(endpoints->clears.empty());
    EXPECT_TRUE(endpoints->finishes.empty());
    EXPECT_TRUE(endpoints->roadSectors.empty());
}

TEST_F(EditModeServiceTest, AMoveOfAnEntryWithoutLayoutObjectIdIsLoggedAndSent) {
    EditModeService& service = Service();
    EditModeLayoutData layout = Layout();
    // Entry 0 is the house. An id of 0 differs from a missing entry: the entry is found, so the
    // move is still sent, with 0 as its id, and the log tells of it.
    layout.MapBuildingData[0].LayoutObjectId = 0;
    Load(service, layout);
    log.Clear();
    service.MoveBuilding(house, nullptr);
    ASSERT_EQ(endpoints->moves.size(), 1u);
    EXPECT_EQ(endpoints->moves[0].id, 0);
    // Each item reads as building id, then layout object id in brackets. The house shows 105(0),
    // while the roads show the same number twice because loading filled in their building ids.
    EXPECT_EQ(Logged("We try to move 105 but in Layout we have just:  105(0)  901(901)  902(902)  903(903) "),
              1);
}

TEST_F(EditModeServiceTest, ABuildingGoesToTheStorageAndComesBack) {
    EditModeService& service = Service();
    Load(service);
    // The service needs only the model out of the view, so a bare view with a model set is enough.
    MapObjectView view;
    view.MapObjectModel(house);
    service.RemoveBuilding(view);
    ASSERT_EQ(endpoints->removals.size(), 1u);
    EXPECT_EQ(endpoints->removals[0].id, kHouseObject);
    EditModeHappinessMap removed;
    removed.Happiness = 35;
    removed.BuildingData = service.LayoutData()->MapBuildingData[0];
    // The storage is taken over from the answer as a whole: the Farm's entry appears although the
    // removal concerned a Town building.
    removed.StorageBuildingData = {{BusinessSectorsTypes::Town, {kStored, kHouse}},
                                   {BusinessSectorsTypes::Farm, {300}}};
    endpoints->removals[0].answer(removed);
    EXPECT_EQ(heard, (std::vector<std::string>{"removed", "happiness 35", "storage true"}));
    EXPECT_EQ(attentions->removed, (std::vector<int>{kHouse}));
    EXPECT_EQ(town->GetMapObjectById(Id_IMapObject(kHouse)), nullptr);
    EXPECT_EQ(town->GetMapObject(At(7, 7)), nullptr);
    // The house is now named both in the map entries and in the storage, so an entry alone does
    // not prove that a building stands on the map.
    EXPECT_EQ(service.LayoutData()->MapBuildingData[0].BuildingId, kHouse) << "the entry stays";
    ASSERT_EQ(service.LayoutData()->StorageBuildingData.size(), 2u);

    // Back out of the storage, as the building constructor confirms it on (3, 8).
    heard.clear();
    service.RestoreBuilding(house, {3, 8});
    ASSERT_EQ(endpoints->restores.size(), 1u);
    EXPECT_EQ(endpoints->restores[0].id, kLayout);
    EXPECT_EQ(endpoints->restores[0].mapId, kHouse);
    EXPECT_EQ(endpoints->restores[0].cell, (engine::Vector2Int{3, 8}));
    // Set to false so that the true expected below must come from handling the answer.
    house->IsVerificated(false);
    EditModeHappinessMap restored;
    restored.Happiness = 38;
    // The building comes back under a new layout object id, 1001 instead of 502. This answer
    // carries no storage lists.
    restored.BuildingData = Entry(1001, kHouse, At(3, 8), BusinessSectorsTypes::Town, true);
    endpoints->restores[0].answer(restored);
    EXPECT_EQ(heard, (std::vector<std::string>{"happiness 38", "storage true"}));
    EXPECT_EQ(house->MapPosition(), At(3, 8));
    EXPECT_TRUE(house->IsConnectedToGeneralRoad());
    EXPECT_TRUE(house->IsVerificated());
    EXPECT_EQ(house->MapID().Value(), kHouse);
    // The service takes the house out of the storage by itself: the Town's list goes from 106, 105
    // to 106, and the Farm's entry is untouched.
    const auto& storage = service.LayoutData()->StorageBuildingData;
    ASSERT_EQ(storage.size(), 2u);
    EXPECT_EQ(storage[0].Buildings, (std::vector<int>{kStored}));

    // The building's later changes name its new layout object.
    service.MoveBuilding(house, nullptr);
    // Had the old entry still been used for the lookup, 502 would have been sent.
    ASSERT_EQ(endpoints->moves.size(), 1u);
    EXPECT_EQ(endpoints->moves[0].id, 1001);
}

TEST_F(EditModeServiceTest, TheLastBuildingOutOfASectorsStorageRemovesItsEntry) {
    EditModeService& service = Service();
    EditModeLayoutData layout = Layout();
    // A second sector shows that only the emptied entry goes. Restoring 106 leaves the Town's list
    // empty, so that entry is dropped and the Farm's moves up to index 0.
    layout.StorageBuildingData.push_back({BusinessSectorsTypes::Farm, {300}});
    Load(service, layout);
    service.RestoreBuilding(stored, {14, 14});
    ASSERT_EQ(endpoints->restores.size(), 1u);
    EditModeHappinessMap restored;
    restored.BuildingData = Entry(1002, kStored, At(14, 14));
    endpoints->restores[0].answer(restored);
    const auto& storage = service.LayoutData()->StorageBuildingData;
    ASSERT_EQ(storage.size(), 1u);
    EXPECT_EQ(storage[0].BusinessSectorsType, BusinessSectorsTypes::Farm);
    // The stored building had no map entry before, so its new one is appended at the end.
    EXPECT_EQ(service.LayoutData()->MapBuildingData.back().LayoutObjectId, 1002);
}

TEST_F(EditModeServiceTest, ARoadOrAViewWithoutModelDoesNotGoToTheStorage) {
    EditModeService& service = Service();
    Load(service);
    MapObjectView roadView;
    // Road 901 does have an entry in the layout, so it is turned down for being a road and not for
    // want of an entry.
    roadView.MapObjectModel(town->GetMapObjectById(Id_IMapObject(901)));
    service.RemoveBuilding(roadView);
    // A view without a model must be let through quietly, without reading the missing model.
    MapObjectView empty;
    service.RemoveBuilding(empty);
    EXPECT_TRUE(endpoints->removals.empty());
}

TEST_F(EditModeServiceTest, RoadChangesSendTheSectorAndAnswerAfterTheHappiness) {
    EditModeService& service = Service();
    Load(service);
    service.AddRoad({{2, 9}}, BusinessSectorsTypes::Farm, [this](const EditModeCreateRoadResponse& answer) {
        heard.push_back("added " + std::to_string(answer.Happiness));
    });
    // Sent while the first request is still unanswered; the two handlers are kept apart, so each
    // answer reaches its own callback.
    service.RemoveRoad({Id_IMapObject(901)}, BusinessSectorsTypes::Town,
                       [this](const EditModeDeleteRoadResponse& answer) {
                           heard.push_back("deleted " + std::to_string(answer.Happiness));
                       });
    // The sector travels as its number in text form: "5" for the Farm and "1" for the Town.
    EXPECT_EQ(endpoints->roadSectors, (std::vector<std::string>{"5", "1"}));
    EditModeCreateRoadResponse added;
    added.Happiness = 41;
    endpoints->roadAdded(added);
    EditModeDeleteRoadResponse deleted;
    deleted.Happiness = 39;
    endpoints->roadRemoved(deleted);
    // The happiness signal goes out before the caller's callback, so the callback already finds
    // listeners up to date.
    EXPECT_EQ(heard, (std::vector<std::string>{"happiness 41", "added 41", "happiness 39", "deleted 39"}));
}

TEST_F(EditModeServiceTest, ApplyAndCancelSendTheirPictureAndReloadTheCity) {
    struct Case {
        const char* name;
        // The second parameter is where the case's callback writes. The loop passes `heard`, which
        // outlives the stored handler's call.
        std::function<void(EditModeService&, std::vector<std::string>&)> finish;
        bool apply;
        int layoutId;
        std::string image;
    };
    const Case cases[] = {
        {"apply from the chooser",
         [](EditModeService& s, std::vector<std::string>& out) {
             // A layout id of 3 is sent as given, though layout 7 is loaded. In the next case -1
             // stands for the loaded layout, so 7 is sent.
             s.ApplyLayout([&out](bool ok) { out.push_back(ok ? "done true" : "done false"); }, 3);
         },
         true, 3, ""},
        {"apply from the editor",
         [](EditModeService& s, std::vector<std::string>& out) {
             s.ApplyLayout([&out](bool ok) { out.push_back(ok ? "done true" : "done false"); }, -1);
         },
         true, kLayout, "picture"},
        {"cancel", [](EditModeService& s, std::vector<std::string>&) { s.CancelEditMode(); }, false, kLayout,
         "picture"},
    };
    EditModeService& service = Service();
    // One loading serves all three cases, which works because finishing leaves the layout loaded:
    // the later cases still send its id.
    Load(service);
    int pictures = 0;
    signals::ScopedConnection camera = Binder().Get<GetScreenshotSignal>().AddListener(
        [&pictures](const std::function<void(const std::string&)>& callback) {
            // The picture is handed over within the dispatch, so the finish request already exists
            // when the case's call returns. `pictures` is declared before the connection and so
            // outlives the listener.
            ++pictures;
            callback("picture");
        });
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case reads the request at index 0 and compares exact counts, so everything the
        // previous case left has to be reset.
        endpoints->finishes.clear();
        heard.clear();
        pictures = 0;
        manager->reloads = 0;
        each.finish(service, heard);
        ASSERT_EQ(endpoints->finishes.size(), 1u);
        EXPECT_EQ(endpoints->finishes[0].apply, each.apply);
        EXPECT_EQ(endpoints->finishes[0].layoutId, each.layoutId);
        EXPECT_EQ(endpoints->finishes[0].image, each.image);
        EXPECT_EQ(pictures, each.image.empty() ? 0 : 1);
        // The reload must wait for the server's answer; sending the request alone does not start
        // it.
        EXPECT_EQ(manager->reloads, 0);
        endpoints->finishes[0].answer(true);
        EXPECT_EQ(manager->reloads, 1);
        // Cancelling takes no callback, so nothing may be heard, not even a happiness or storage
        // signal.
        EXPECT_EQ(heard, each.apply ? std::vector<std::string>{"done true"} : std::vector<std::string>{});
    }
    // Counted over all three cases: the cancel logs its answer once, and the two applies do not
    // log this message.
    EXPECT_EQ(Logged("Cancel edit mode True"), 1);
}

}  // namespace edit_mode_service_tests
}  // namespace fd::test
