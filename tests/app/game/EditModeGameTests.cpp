/*
 * Drives the edit mode service and the Town map of a running game against the local server, and
 * checks both the objects on the map and the requests the server recorded. The fixture loads the
 * catalogue and the sectors, answers the view callbacks, initialises the service and then switches
 * the edit mode on. Tests open a layout, change it through the map or the service, and run frames
 * until a signal or callback arrives. The happiness, reload and error counters set by the
 * fixture's listeners are what those waits look at.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "camera/CameraView.h"
#include "city/map/CityMapServices.h"
#include "city/map/EditModeRecords.h"
#include "city/map/EditModeService.h"
#include "city/map/EditModeSignals.h"
#include "contracts/app/gamemanager/SignalOnFinishRestoreCity.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/map/IHappinessData.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/server/IServerCommunicator.h"
#include "support/CityGameManager.h"
#include "support/CityLoad.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace edit_mode_game_tests {

using fd::testing::CityGameManager;
using fd::testing::WholeGame;

// The sample city's Town buildings and the layout objects the sample layouts give them.
constexpr int kWarehouse = 104;
// The map knows the house as 105 and layout 1 knows the same house as 502. Map lookups take the
// first id, while the layout's move and remove requests take the layout object's id.
constexpr int kEditedHouse = 105;
constexpr int kHouseInLayout1 = 502;
constexpr int kWarehouseInLayout2 = 601;

using fd::testing::Parameter;

// The rebind puts CityGameManager into the game's context, so that the fixture can get it from
// there and read its call counters.
WholeGame::Options WithGameManager() {
    WholeGame::Options options;
    options.rebind = [](FarrowdaleGameContext& context) { CityGameManager::BindInto(context); };
    return options;
}

// The edit mode of the running game against the local server's layouts, over the sample city; the
// fixture stands in for the map views, building each added object's view at once.
class EditModeGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();

        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        ASSERT_TRUE(fd::testing::LoadCatalogue(game));
        ASSERT_TRUE(fd::testing::LoadSectors(game, maps));
        town = maps.at(BusinessSectorsTypes::Town);
        manager = game.Get<CityGameManager>();
        service = game.Get<EditModeService>();
        // The maps must reach the very instance the tests drive. With another one, edits made
        // through `town` would not show in `service`.
        ASSERT_EQ(game.Get<CityMapServices>()->Find<IEditModeService>(), service.get())
            << "the maps find the game's edit mode";
        // There are no views to report back, so the completion is called at once. It may be empty,
        // hence the check.
        views += game.Get<MapObjectAddedSignal>()->AddListener(
            [](engine::Vector2Int, const std::shared_ptr<IMapObject>&, const std::function<void()>& built) {
                if (built) {
                    built();
                }
            });
        views += game.Get<SignalMoveMapObjectView>()->AddListener(
            [](engine::Vector2Int, const std::shared_ptr<IMapObject>&, const std::function<void()>& moved) {
                if (moved) {
                    moved();
                }
            });
        // Keeps only the latest value. A test that waits for a new one first sets `happiness` back
        // to -1.
        views += game.Get<SignalOnEditModeHappinessUpdate>()->AddListener(
            [this](int value) { happiness = value; });
        views += game.Get<SignalOnFinishRestoreCity>()->AddListener([this] { ++reloaded; });
        views += game.Get<IServerCommunicator>()->ErrorReceived().AddListener(
            [this](const std::shared_ptr<IErrorData>&) { ++errors; });
        // Start-up stops before the game service list runs: the service gets its Init as the list gives it.
        service->Init();
        // Sent after Init, and the assert below confirms that the service took the new state
        // before any test runs.
        game.Get<SignalOnEditModeStateChange>()->Dispatch(true);
        ASSERT_TRUE(service->IsEditModeEnable());
        // The shared pointer keeps the house alive when a layout takes it off the map, and lets
        // tests check that the map still holds this same object.
        house = town->GetMapObjectById(Id_IMapObject(kEditedHouse));
        ASSERT_NE(house, nullptr);
    }

    ::testing::AssertionResult Open(int layoutId) {
        // The wait also ends on an error, so success here does not prove that the layout opened.
        // `errors` is never reset, which lets a test check it later.
        bool opened = false;
        service->GetLayoutData(layoutId, [&opened] { opened = true; });
        return game.RunUntil([&] { return opened || errors > 0; });
    }

    // Searches from the newest request back for an exact path and returns null if there is none.
    // The result points into `requests`, which the next call overwrites, so a pointer must be used
    // before asking again.
    const localserver::RecordedRequest* LastRequest(std::string_view path) {
        requests = game.Requests();
        const auto found = std::find_if(requests.rbegin(), requests.rend(),
                                        [path](const auto& request) { return request.path == path; });
        return found != requests.rend() ? &*found : nullptr;
    }

    // Declared first and so destroyed last, after the listeners in `views` have disconnected and
    // the pointers taken from the game are released.
    WholeGame game{WithGameManager()};
    fd::testing::SectorMaps maps;
    std::shared_ptr<ICityMap> town;
    std::shared_ptr<CityGameManager> manager;
    std::shared_ptr<EditModeService> service;
    std::shared_ptr<IMapObject> house;
    std::vector<localserver::RecordedRequest> requests;
    signals::ConnectionGroup views;
    int happiness = -1;
    int reloaded = 0;
    int errors = 0;
};

TEST_F(EditModeGameTest, ALoadedLayoutRebuildsTheMapsWithItsRoads) {
    ASSERT_TRUE(Open(1));
    ASSERT_EQ(errors, 0);
    ASSERT_NE(service->LayoutData(), nullptr);
    EXPECT_EQ(service->LayoutData()->LayoutId, 1);
    EXPECT_EQ(manager->clearMapsViewCalls, 1);
    EXPECT_EQ(manager->updateRoadsCalls, 1);
    EXPECT_EQ(happiness, service->LayoutData()->Happiness);
    // Roads that exist in the layout become road objects on the map under their layout ids, marked
    // by the layout road type.
    for (const int roadId : {503, 504}) {
        const auto& objects = town->GetMapObjects();
        const auto layoutRoad = std::find_if(objects.begin(), objects.end(), [roadId](const auto& object) {
            return object->MapID().Value() == roadId &&
                   object->ObjectTypeID().Value() == EditModeService::kLayoutRoadTypeId;
        });
        ASSERT_NE(layoutRoad, objects.end()) << roadId;
        EXPECT_NE(dynamic_cast<IRoad*>(layoutRoad->get()), nullptr);
    }
    // Compares pointers: the rebuilt map holds the same house object, not a copy of it.
    EXPECT_EQ(town->GetMapObject(Vector2F(5, 5)), house);
    const auto& objects = town->GetMapObjects();
    for (const int roadId : {101, 102}) {
        EXPECT_EQ(std::count_if(objects.begin(), objects.end(),
                                [roadId](const auto& object) { return object->MapID().Value() == roadId; }),
                  1)
            << "the town's own road " << roadId << " keeps its place and id";
    }
    EXPECT_TRUE(std::none_of(objects.begin(), objects.end(), [](const auto& object) {
        return object->MapID().Value() == 106;
    })) << "not in the layout: stored";
}

// The same layout loaded again (as the chooser may) makes no second road for a layout road: the
// road the first load made is that road.
TEST_F(EditModeGameTest, ALayoutLoadedAgainKeepsOneRoadPerLayoutRoad) {
    ASSERT_TRUE(Open(1));
    // The second load meets the roads 503 and 504 made by the first, so each id must be counted
    // once, not twice.
    ASSERT_TRUE(Open(1));
    ASSERT_EQ(errors, 0);
    const auto& objects = town->GetMapObjects();
    for (const int roadId : {503, 504}) {
        EXPECT_EQ(std::count_if(objects.begin(), objects.end(),
                                [roadId](const auto& object) { return object->MapID().Value() == roadId; }),
                  1)
            << "layout road " << roadId;
    }
    const auto& entries = service->LayoutData()->MapBuildingData;
    EXPECT_TRUE(std::none_of(entries.begin(), entries.end(), [](const auto& entry) {
        return entry.BuildingId == -1;
    })) << "every layout road has its map object";
}

// A road removal in the edit mode goes to the layout by the layout road's id (the piece on the
// removed cell carries it) and completes on the layout's answer; the city's road removal is not sent.
TEST_F(EditModeGameTest, ARoadRemovalGoesToTheLayoutByTheRoadsLayoutIdAndCompletesOnTheAnswer) {
    ASSERT_TRUE(Open(1));
    const auto road = town->GetMapObject(Vector2F(7, 4));
    ASSERT_NE(road, nullptr);
    ASSERT_EQ(road->MapID().Value(), 503);
    bool completed = false;
    town->DeleteRoad({Vector2F(7, 4)}, static_cast<int>(BusinessSectorsTypes::Town),
                     [&completed] { completed = true; });
    // No frame has run since the call, so a completion here would mean that the map did not wait
    // for the server.
    EXPECT_FALSE(completed) << "the layout has not answered";
    ASSERT_TRUE(game.RunUntil([&] { return completed || errors > 0; }));
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(completed);
    const auto* removal = LastRequest("/v1/user/layout/delete-road/1");
    ASSERT_NE(removal, nullptr);
    EXPECT_EQ(Parameter(*removal, "business_sector_id"), "1");
    // The ids travel as a JSON array of strings, so road 503 is sent as "503" in quotes.
    EXPECT_EQ(nlohmann::json::parse(Parameter(*removal, "ids")), nlohmann::json::array({"503"}));
    EXPECT_FALSE(game.Received("/v1/user/road/extra/4"));
}

// A move in the edit mode changes the layout's happiness only: the city's own stays as it was
// (the move's completion carries no happiness of the city).
TEST_F(EditModeGameTest, AnEditModeMoveLeavesTheCitysHappinessAsItWas) {
    const auto cityHappiness = game.Get<IHappinessData>();
    // A known value set before the layout opens, so that a change by either the load or the move
    // would show at the end.
    cityHappiness->UpdateData(70);
    ASSERT_TRUE(Open(1));
    town->MoveMapObject({5, 5}, {12, 30}, house, false);
    // Opening the layout has already set `happiness`, so without the reset the wait would end at
    // once on that old value.
    happiness = -1;
    ASSERT_TRUE(game.RunUntil([&] { return happiness >= 0 || errors > 0; }));
    // Extra frames give a late update the chance to reach the city's happiness before it is
    // checked.
    game.RunFrames(5);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(happiness, service->LayoutData()->Happiness) << "the layout's happiness is shown";
    EXPECT_EQ(cityHappiness->TotalHappinessPercent(), 70);
}

TEST_F(EditModeGameTest, AMoveSendsTheNewCellAndApplyingReloadsTheCityWithIt) {
    ASSERT_TRUE(Open(1));
    town->MoveMapObject({5, 5}, {12, 30}, house, false);
    // The map changes at once, before the server answers. The house covers more than one cell:
    // placed at (12, 30), it is also found at (13, 31), and its old cell (5, 5) is free.
    EXPECT_EQ(house->MapPosition(), Vector2F(12, 30));
    EXPECT_EQ(town->GetMapObject(Vector2F(13, 31)), house);
    EXPECT_EQ(town->GetMapObject(Vector2F(5, 5)), nullptr);
    happiness = -1;
    ASSERT_TRUE(game.RunUntil([&] { return happiness >= 0 || errors > 0; }));
    const auto* move = LastRequest("/v1/user/layout/move/" + std::to_string(kHouseInLayout1));
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(Parameter(*move, "x"), "12");
    EXPECT_EQ(Parameter(*move, "y"), "30");
    EXPECT_FALSE(game.Received("/v1/user/building")) << "no ordinary move";

    std::optional<bool> applied;
    service->ApplyLayout([&applied](bool value) { applied = value; }, -1);
    // The answer alone is not enough: the map is read below, so the reload must have finished too.
    ASSERT_TRUE(game.RunUntil([&] { return (applied.has_value() && reloaded > 0) || errors > 0; }));
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(applied, true);
    const auto* apply = LastRequest("/v1/user/layout/apply/1");
    ASSERT_NE(apply, nullptr);
    EXPECT_EQ(Parameter(*apply, "image"), std::string("\"\""))
        << "the camera's picture, which has no bytes in the headless build";
    // Looked up by id again, so the check does not depend on the reload keeping the object in
    // `house`.
    const auto reloadedHouse = town->GetMapObjectById(Id_IMapObject(kEditedHouse));
    ASSERT_NE(reloadedHouse, nullptr);
    EXPECT_EQ(reloadedHouse->MapPosition(), Vector2F(12, 30)) << "the server applied the layout";
}

TEST_F(EditModeGameTest, CancellingReloadsTheCityAsItWas) {
    ASSERT_TRUE(Open(1));
    town->MoveMapObject({5, 5}, {12, 30}, house, false);
    // Cancels without waiting for the move's answer. The local map already shows the house at (12,
    // 30), so finding it at (5, 5) later comes from the reload.
    service->CancelEditMode();
    ASSERT_TRUE(game.RunUntil([&] { return reloaded > 0 || errors > 0; }));
    EXPECT_EQ(errors, 0);
    ASSERT_NE(LastRequest("/v1/user/layout/cancel/1"), nullptr);
    const auto reloadedHouse = town->GetMapObjectById(Id_IMapObject(kEditedHouse));
    ASSERT_NE(reloadedHouse, nullptr);
    EXPECT_EQ(reloadedHouse->MapPosition(), Vector2F(5, 5));
    EXPECT_EQ(game.LogCount("Cancel edit mode True"), 1u);
}

TEST_F(EditModeGameTest, ABuildingGoesToTheStorageAndComesBack) {
    // The second layout keeps the house in its storage.
    ASSERT_TRUE(Open(2));
    EXPECT_EQ(town->GetMapObjectById(Id_IMapObject(kEditedHouse)), nullptr);
    const auto warehouse = town->GetMapObjectById(Id_IMapObject(kWarehouse));
    ASSERT_NE(warehouse, nullptr);
    EXPECT_EQ(warehouse->MapPosition(), Vector2F(14, 10));

    int removed = 0;
    signals::ScopedConnection removals =
        game.Get<SignalOnEditModeRemoveBuild>()->AddListener([&removed] { ++removed; });
    // The service is handed a view, so one is made here that carries just the warehouse's model.
    MapObjectView view;
    view.MapObjectModel(warehouse);
    service->RemoveBuilding(view);
    ASSERT_TRUE(game.RunUntil([&] { return removed > 0 || errors > 0; }));
    EXPECT_TRUE(game.Received("/v1/user/layout/remove/" + std::to_string(kWarehouseInLayout2)));
    // The warehouse must be gone both from the lookup by id and from the cell it stood on.
    EXPECT_EQ(town->GetMapObjectById(Id_IMapObject(kWarehouse)), nullptr);
    EXPECT_EQ(town->GetMapObject(Vector2F(14, 10)), nullptr);
    // The storage keeps one entry for both buildings. The house was there first and the warehouse
    // is appended, which gives 105, 104.
    ASSERT_EQ(service->LayoutData()->StorageBuildingData.size(), 1u);
    EXPECT_EQ(service->LayoutData()->StorageBuildingData[0].Buildings,
              (std::vector<int>{kEditedHouse, kWarehouse}));

    // The house back out of the storage, as the building constructor confirms it on (20, 20).
    happiness = -1;
    // The house is not on the map at this point; the fixture's pointer still holds it.
    service->RestoreBuilding(house, {20, 20});
    ASSERT_TRUE(game.RunUntil([&] { return happiness >= 0 || errors > 0; }));
    EXPECT_EQ(errors, 0);
    const auto* restore = LastRequest("/v1/user/layout/add/2");
    ASSERT_NE(restore, nullptr);
    // Adding names the layout in the path and the building by its map id 105, unlike the removal
    // above, which names the layout object 601.
    EXPECT_EQ(Parameter(*restore, "player_building_id"), std::to_string(kEditedHouse));
    EXPECT_EQ(house->MapPosition(), Vector2F(20, 20));
    EXPECT_TRUE(house->IsVerificated());
    // Only the restored house leaves the entry: 105, 104 becomes 104.
    EXPECT_EQ(service->LayoutData()->StorageBuildingData[0].Buildings, (std::vector<int>{kWarehouse}));
}

TEST_F(EditModeGameTest, ANullLayoutAnswerReachesTheErrorHandlingAndChangesNothing) {
    // The request succeeds with status 200 but its body is a JSON null, so the error must come
    // from handling the answer and not from the status.
    game.Server().FailNext(200, "null", "/v1/user/layout/edit");
    bool opened = false;
    service->GetLayoutData(1, [&opened] { opened = true; });
    ASSERT_TRUE(game.RunUntil([&] { return errors > 0; }));
    // The error has been heard; these frames would let a late callback or map change still show
    // itself.
    game.RunFrames(10);
    EXPECT_FALSE(opened);
    EXPECT_EQ(service->LayoutData(), nullptr);
    EXPECT_EQ(manager->clearMapsViewCalls, 0);
    EXPECT_EQ(town->GetMapObject(Vector2F(5, 5)), house) << "the maps are untouched";
    // Building 106 is the one that layout 1 puts into the storage when it loads, so finding it on
    // the map shows that no part of the layout was applied.
    const auto& objects = town->GetMapObjects();
    EXPECT_TRUE(std::any_of(objects.begin(), objects.end(), [](const auto& object) {
        return object->MapID().Value() == 106;
    })) << "no building went to the storage";
}

}  // namespace edit_mode_game_tests
}  // namespace fd::test
