#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "support/CityGameManager.h"
#include "support/CityLoad.h"
#include "support/MapViewStandIn.h"
#include "support/RequestParameter.h"
#include "support/SceneCamera.h"
#include "support/WholeGame.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/components/MapObjectDrag.h"
#include "views/mapobjects/components/MapObjectSelect.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace construction_game_tests {

using fd::testing::CityGameManager;
using fd::testing::MapViewStandIn;
using fd::testing::WholeGame;

// Serves as the shop item's id, as the building_id expected in the request, and as the number in
// the "No constructable cell for building 1" log text, so a change here must reach that text too.
constexpr int kHouse = 1;
constexpr int kGroundLayer = 9;

using fd::testing::Parameter;

class CameraModel final : public IGameCameraModel {
public:
    // The flight zoom expected in the road test is worked out from this range: 10 + (30 - 10) *
    // 0.4 = 18. Changing either bound breaks that check.
    float MaxZoom() const override { return 30.0f; }
    float MinZoom() const override { return 10.0f; }
    float DefaultZoom() const override { return 15.0f; }
    float AngleDegrees() const override { return 30.0f; }
    engine::Vector3 Position() const override { return position; }
    // Writable from outside so that LookAt can move the model after the manager has been given its
    // address.
    engine::Vector3 position;
};

// Records the camera's flights to a map position.
class RecordingCamera final : public IGameCamera {
public:
    // The overloads this double does not record keep the interface's bodies.
    using IGameCamera::FocusOnMapObject;
    using IGameCamera::GetMapObjectPosition;
    using IGameCamera::SwipeTo;
    using IGameCamera::ZoomTo;
    struct Flight {
        float x = 0.0f;
        float y = 0.0f;
        CameraSwipeMode mode = CameraSwipeMode::Jump;
        float zoom = 0.0f;
        CameraDuration duration;
        bool hard = false;
        bool autoZoom = true;
    };
    // Does nothing on purpose: only the overload taking a position adds to flights, so the counts
    // in the tests leave out zooms to a map object.
    void ZoomTo(const std::shared_ptr<IMapObject>&, CameraSwipeMode, float, std::optional<CameraDuration>,
                bool) override {}
    void ZoomTo(Vector2F position, CameraSwipeMode mode, float zoom, std::optional<CameraDuration> duration,
                bool hard, bool autoZoom) override {
        const float x = position.X;
        const float y = position.Y;
        // A call without a duration is stored with a default CameraDuration, so the two cases look
        // the same in a Flight.
        flights.push_back({x, y, mode, zoom, duration.value_or(CameraDuration()), hard, autoZoom});
    }
    CameraDuration FocusOnMapObject(const std::shared_ptr<IMapObject>&, std::optional<float>, bool) override {
        return {};
    }
    std::vector<Flight> flights;
};

// The sample city loaded against the local server, with the test game manager, a recording
// camera and the stand-in map views; a main camera looks straight down on a ground plane.
class ConstructionGameTest : public ::testing::Test {
protected:
    // The ASSERT lines leave SetUp at the first failure, and googletest then skips the test body
    // but still runs TearDown. The pointers set further down may therefore still be null in
    // TearDown.
    void SetUp() override {
        WholeGame::Options options;
        // Adds the two channels to the default ones instead of replacing them; tests count and
        // print building messages from the log.
        options.channels = options.channels | LoggingChannel::Buildings | LoggingChannel::Map;
        // Runs while the game starts, before SetUp has filled the other members, so it may touch
        // only the context and members that are ready from construction, such as camera.
        options.rebind = [this](FarrowdaleGameContext& context) {
            // The camera first: resolving the city makes the single instances that inject it.
            context.GetInjectionBinder().Bind<IGameCamera>().ToValue(camera);
            CityGameManager::BindInto(context);
        };
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ioc::InjectionBinder& binder = game->Context()->GetInjectionBinder();
        manager = game->Get<CityGameManager>().get();
        // The manager gets the address of a fixture member, so a later LookAt takes effect without
        // any new wiring.
        manager->camera = &cameraModel;
        // Before the city loads, so that each model gets one view: the stand-in's.
        views = std::make_unique<MapViewStandIn>(game->Engine(), binder);
        ASSERT_TRUE(fd::testing::LoadCatalogue(*game));
        // Fills maps, which the town lookup below depends on.
        ASSERT_TRUE(fd::testing::LoadSectors(*game, maps));
        controller = game->Get<IConstructionController>().get();
        placement = game->Get<IMapObjectPlacementService>().get();
        town = maps.at(BusinessSectorsTypes::Town);

        // The name and the layer number must belong together: the ground object gets the same
        // kGroundLayer that is named here.
        input::LayerMask::SetLayerName(kGroundLayer, "Ground");
        engine::GameObject& ground = game->Engine().CreateGameObject("Ground");
        ground.SetLayer(kGroundLayer);
        // A wide, thin box, 1000 by 1000 and 0.1 high, so that the ground lies below the camera
        // for the cells the tests look at.
        ground.AddComponent<input::BoxCollider>().size = {1000.0f, 0.1f, 1000.0f};
        cameraObject = &fd::testing::SceneMainCamera(game->Engine()).GetGameObject();
        cameraObject->GetTransform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    }
    // Layer names are static and outlive the game, so they are cleared here to keep them from
    // leaking into the next test.
    void TearDown() override { input::LayerMask::ResetNames(); }

    // The game camera centres on the cell; the main camera hangs above it.
    void LookAt(engine::Vector2Int cell) {
        // A cell's y becomes the world's z, and the half steps reach the middle of the cell. Cell
        // (3, 7) gives (3.5, 0, 7.5), with the main camera at (3.5, 50, 7.5). Both cameras have to
        // move together, or they would disagree about the cell being looked at.
        cameraModel.position = {static_cast<float>(cell.x) + 0.5f, 0.0f, static_cast<float>(cell.y) + 0.5f};
        cameraObject->GetTransform().SetPosition(cameraModel.position + engine::Vector3{0.0f, 50.0f, 0.0f});
    }

    // The index 4 is an arbitrary mark that the first test looks for again in the model's
    // InstanceIndex.
    BuildingItemData ShopHouse() const {
        BuildingItemData item;
        item.Id = kHouse;
        item.Instance = std::make_shared<BuildingInstanceData>();
        item.Instance->BuildingLevel = 1;
        item.Instance->Index = 4;
        item.CacheSectorType = BusinessSectorsTypes::Town;
        return item;
    }

    // Buys the item from the shop as the shop does; the answer once the placement ended.
    std::optional<bool> Create(const BuildingItemData& item) {
        // Stays empty until the callback fires. If the wait runs out, the empty optional is
        // returned, which equals neither true nor false, so a caller expecting either answer fails
        // as well.
        std::optional<bool> answer;
        controller->CreateMapObject(item, engine::Vector3::Zero(),
                                    [&answer](bool placed) { answer = placed; });
        EXPECT_TRUE(game->RunUntil([&answer] { return answer.has_value(); }));
        return answer;
    }

    // Counts building moves by method and path prefix. rfind with position 0 matches only at the
    // start of the path, and the closing slash keeps out the plain "/v1/user/building" that a
    // purchase posts to. A PUT to "/v1/user/building/12" counts.
    std::size_t MovesSent() const {
        const auto requests = game->Requests();
        return static_cast<std::size_t>(
            std::count_if(requests.begin(), requests.end(), [](const auto& request) {
                return request.method == "PUT" && request.path.rfind("/v1/user/building/", 0) == 0;
            }));
    }

    // Declaration order matters here. Members are destroyed in reverse, so the views go before the
    // game whose engine they were built on, and the game goes before the camera and camera model
    // it was given.
    RecordingCamera camera;
    CameraModel cameraModel;
    std::unique_ptr<WholeGame> game;
    fd::testing::SectorMaps maps;
    std::shared_ptr<ICityMap> town;
    // The raw pointers here own nothing; they point at objects held by the running game and are
    // usable only while it lives.
    CityGameManager* manager = nullptr;
    std::unique_ptr<MapViewStandIn> views;
    IConstructionController* controller = nullptr;
    IMapObjectPlacementService* placement = nullptr;
    engine::GameObject* cameraObject = nullptr;
};

// A house bought in the shop appears on the first constructable cell near the camera, follows the
// drag cell by cell, and on confirmation is mounted with a temporary id and confirmed by the server.
TEST_F(ConstructionGameTest, AShopHouseIsPlacedNearTheCameraDraggedAndConfirmed) {
    // Takes the middle entry of the list, for example index 4 of 9. The town must have at least
    // one empty cell.
    const engine::Vector2Int centre = town->GetEmptyCells().at(town->GetEmptyCells().size() / 2);
    LookAt(centre);
    // True means only that the house now stands on a cell as a preview. Build mode is still on and
    // the purchase has not been posted yet.
    ASSERT_EQ(Create(ShopHouse()), true) << game->LogText();

    const auto house = controller->SelectedModel();
    ASSERT_NE(house, nullptr);
    // Temporary ids are negative and count down by one with each draw: -1 at creation, -2 at
    // confirmation, then -3 for the next house. The server's id, 1 or higher, replaces the
    // temporary one. An extra draw anywhere would shift the later checks.
    EXPECT_EQ(house->MapID().Value(), -1) << "the first temporary id of the run";
    EXPECT_EQ(house->InstanceIndex(), 4);
    MapObjectView* view = views->ViewOf(house);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(controller->SelectedObjectView(), view);
    // Searched again with the house already on show, so the answers agree only as long as an
    // unconfirmed house does not take up cells in the grid.
    const auto expected = placement->GetConstructableCameraPosition(centre, placement->GetSearchData(*house));
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(view->GridPosition(), *expected)
        << "the first constructable cell from the one under the camera";
    EXPECT_TRUE(view->SelectComponent()->IsSelected());
    EXPECT_FALSE(view->SemiTransparentComponent()->IsSemiTransparentActive());
    EXPECT_TRUE(controller->IsBuildModeEnabled());
    EXPECT_TRUE(controller->IsConstructionAvailable());

    // Over a placed building, then onto free cells again.
    const auto occupant = std::find_if(town->GetMapObjects().begin(), town->GetMapObjects().end(),
                                       [](const auto& object) { return object->MapID().Value() > 0; });
    // An id above 0 marks a building that is not waiting under a temporary id. The iterators come
    // from separate GetMapObjects calls, so that method has to return the same container each
    // time.
    ASSERT_NE(occupant, town->GetMapObjects().end());
    const engine::Vector2Int taken{(*occupant)->MapPosition().intX(), (*occupant)->MapPosition().intY()};
    // A drag onto a taken cell is not refused: the view does move there, and only the availability
    // flag drops until it reaches free cells again.
    view->DragComponent()->MoveToCell(taken);
    EXPECT_EQ(view->GridPosition(), taken);
    EXPECT_FALSE(controller->IsConstructionAvailable());
    view->DragComponent()->MoveToCell(*expected);
    EXPECT_EQ(view->GridPosition(), *expected);
    EXPECT_TRUE(controller->IsConstructionAvailable());

    const std::size_t sentBefore = game->RequestCount("/v1/user/building");
    // The next checks run without a frame in between, so leaving build mode, clearing the
    // selection, drawing the new id and mounting on the grid must all happen inside this call.
    controller->ConfirmChangeObject();
    EXPECT_FALSE(controller->IsBuildModeEnabled());
    EXPECT_EQ(controller->SelectedModel(), nullptr);
    EXPECT_EQ(house->MapID().Value(), -2) << "the building service draws the next id";
    EXPECT_EQ(town->CityGrid().GetMapObject(*expected), house);
    // Only the server's answer can end this wait, since the temporary ids are below zero.
    ASSERT_TRUE(game->RunUntil([&] { return house->MapID().Value() >= 1; })) << game->LogText();
    EXPECT_EQ(game->RequestCount("/v1/user/building"), sentBefore + 1);
    const auto requests = game->Requests();
    // Searches from the back to get the latest purchase, in one local list so that both iterators
    // belong to the same container.
    const auto sent = std::find_if(requests.rbegin(), requests.rend(), [](const auto& request) {
        return request.method == "POST" && request.path == "/v1/user/building";
    });
    ASSERT_NE(sent, requests.rend());
    EXPECT_EQ(Parameter(*sent, "building_id"), std::to_string(kHouse));
    EXPECT_EQ(Parameter(*sent, "business_sector_id"),
              std::to_string(static_cast<int>(BusinessSectorsTypes::Town)));
    EXPECT_EQ(Parameter(*sent, "x"), std::to_string(expected->x));
    EXPECT_EQ(Parameter(*sent, "y"), std::to_string(expected->y));
    EXPECT_TRUE(house->IsVerificated());
    EXPECT_GE(house->CurrentConstructTime(), 1) << "verified while it still builds";

    // The next shop building draws the third id of the run.
    ASSERT_EQ(Create(ShopHouse()), true) << game->LogText();
    EXPECT_EQ(controller->SelectedModel()->MapID().Value(), -3);
}

// Cancelling a new building removes its view and gives its model back to the pool, which hands the
// same model out for the next one.
TEST_F(ConstructionGameTest, CancellingANewBuildingRemovesItsViewAndReturnsItsModel) {
    LookAt(town->GetEmptyCells().front());
    ASSERT_EQ(Create(ShopHouse()), true) << game->LogText();
    // Holding the pointer keeps the model alive, so no new object can take its address. The
    // equality further down therefore proves that the pool handed out this very model.
    const auto house = controller->SelectedModel();
    ASSERT_NE(views->ViewOf(house), nullptr);
    const std::size_t sentBefore = game->RequestCount("/v1/user/building");

    controller->CancelChangeObject();
    EXPECT_EQ(views->ViewOf(house), nullptr);
    EXPECT_EQ(views->MapView(BusinessSectorsTypes::Town).GetMapObjectById(house->MapID()), nullptr);
    EXPECT_FALSE(controller->IsBuildModeEnabled());
    EXPECT_EQ(town->GetMapObjectById(house->MapID()), nullptr);

    ASSERT_EQ(Create(ShopHouse()), true) << game->LogText();
    EXPECT_EQ(controller->SelectedModel(), house) << "the pooled model again";
    // Gives a wrongly queued request time to go out before the count is compared.
    game->RunFrames(10);
    EXPECT_EQ(game->RequestCount("/v1/user/building"), sentBefore);
}

// A confirmation that comes while a new building still waits for its cell cannot place it: the
// building goes back to its pool, the search's late answer places nothing, and nothing is sent.
TEST_F(ConstructionGameTest, AConfirmBeforeTheCellIsFoundCancelsTheNewBuilding) {
    LookAt(town->GetEmptyCells().front());
    const std::size_t sentBefore = game->RequestCount("/v1/user/building");
    std::optional<bool> answer;
    // Calls the controller directly because Create would run frames until the answer came, and the
    // confirmation has to arrive before the search ends.
    controller->CreateMapObject(ShopHouse(), engine::Vector3::Zero(),
                                [&answer](bool placed) { answer = placed; });
    const auto house = controller->SelectedModel();
    ASSERT_NE(house, nullptr);
    ASSERT_EQ(controller->SelectedObjectView(), nullptr) << "the cell search is still running";

    controller->ConfirmChangeObject();
    EXPECT_FALSE(controller->IsBuildModeEnabled());
    EXPECT_EQ(controller->SelectedModel(), nullptr);
    game->RunFrames(10);
    // Accepts both false and no answer at all; only a report of success would be wrong.
    EXPECT_NE(answer, true);
    EXPECT_EQ(views->ViewOf(house), nullptr);
    EXPECT_EQ(town->GetMapObjectById(house->MapID()), nullptr);
    EXPECT_EQ(game->RequestCount("/v1/user/building"), sentBefore);
    EXPECT_EQ(game->LogCount("confirmed before it was placed"), 1u);

    ASSERT_EQ(Create(ShopHouse()), true) << game->LogText();
    EXPECT_EQ(controller->SelectedModel(), house) << "the pooled model again";
}

// A placed building lifted and dropped on its own cell sends nothing; dropped elsewhere its move
// goes to the server.
TEST_F(ConstructionGameTest, APlacedBuildingDroppedOnItsOwnCellSendsNothing) {
    const auto placed =
        std::find_if(town->GetMapObjects().begin(), town->GetMapObjects().end(), [](const auto& object) {
            // Picks a building that can be lifted: it has a server id, is movable and is not
            // blocked. At two cells wide, it still overlaps its own ground after the one-cell step
            // below.
            return object->MapID().Value() > 0 && object->IsMovable() && !object->IsBlocked() &&
                   object->Dimensions().intX() == 2;
        });
    ASSERT_NE(placed, town->GetMapObjects().end());
    // Copies the shared pointer, so the building stays reachable even if the town's list changes
    // later.
    const auto building = *placed;
    const engine::Vector2Int home{building->MapPosition().intX(), building->MapPosition().intY()};
    MapObjectView& view = views->Show(building);

    controller->ActivateBuildingMode(view);
    ASSERT_TRUE(controller->IsBuildModeEnabled());
    ASSERT_EQ(controller->SelectedModel(), building);
    // Moves away and back, so that the confirmation has to compare the final cell with the
    // starting one instead of noting that a drag took place.
    view.DragComponent()->MoveToCell({home.x + 1, home.y});
    view.DragComponent()->MoveToCell(home);
    const std::size_t movesBefore = MovesSent();
    controller->ConfirmChangeObject();
    game->RunFrames(30);
    EXPECT_EQ(MovesSent(), movesBefore);
    EXPECT_EQ(view.GridPosition(), home);
    EXPECT_FALSE(view.SelectComponent()->IsSelected());

    LookAt(home);
    // The target has to differ from home, because a drop there sends nothing and the wait at the
    // end would fail.
    const auto free = placement->GetFirstConstructablePosition(home, placement->GetSearchData(*building));
    ASSERT_TRUE(free.has_value());
    controller->ActivateBuildingMode(view);
    ASSERT_EQ(controller->SelectedModel(), building);
    view.DragComponent()->MoveToCell(*free);
    controller->ConfirmChangeObject();
    // movesBefore dates from before the first drop, so this asks for exactly one move over both
    // drops.
    ASSERT_TRUE(game->RunUntil([&] { return MovesSent() == movesBefore + 1; })) << game->LogText();
}

// A road tile in HeavyIndustry is refused; 0.2 s of game time later the camera flies to the town's
// first road.
TEST_F(ConstructionGameTest, ARoadTileInHeavyIndustryIsRefusedAndTheCameraShowsTheTownsRoad) {
    EXPECT_FALSE(controller->CreateMapObject(Id_IMapObjectType(kHouse),
                                             static_cast<int>(BusinessSectorsTypes::HeavyIndustry),
                                             engine::Vector3{5.0f, 6.0f, 0.0f}, BuildingSubCategories::None));
    EXPECT_FALSE(controller->IsBuildModeEnabled());
    // At 60 frames a second, 11 frames make about 0.183 s and the 3 further ones bring it to about
    // 0.233 s, just either side of the 0.2 s delay.
    game->RunFrames(11);
    EXPECT_TRUE(camera.flights.empty()) << "not before 0.2 s";
    game->RunFrames(3);
    ASSERT_EQ(camera.flights.size(), 1u);
    const auto& flight = camera.flights.front();
    const Vector2F road = town->GetFirstRoadPosition();
    // Exact comparison works because the position is expected to pass through unchanged, while the
    // computed zoom below needs a tolerance.
    EXPECT_EQ(flight.x, road.X);
    EXPECT_EQ(flight.y, road.Y);
    EXPECT_EQ(flight.mode, CameraSwipeMode::Fly);
    EXPECT_FLOAT_EQ(flight.zoom, 10.0f + 20.0f * 0.4f);
    EXPECT_EQ(flight.duration, CameraDuration::Speed(4.0f));
    EXPECT_TRUE(flight.hard);
    EXPECT_FALSE(flight.autoZoom);
}

// With every cell of the town reserved no cell is found: the creation ends, its model goes back to
// the pool, and the shop hears false.
TEST_F(ConstructionGameTest, WithoutAConstructableCellTheCreationEnds) {
    const MapSize size = town->GetMapSize();
    // Starts at the origin and spans the full map size, so no cell is left over. The unlock
    // further down repeats the same area to release all of it.
    placement->LockLocation({0, 0}, {size.Width, size.Height}, BusinessSectorsTypes::Town);
    LookAt(town->GetEmptyCells().front());
    const std::size_t viewsBefore = views->ViewCount();

    // False shows that the callback really came; a search that never reported would give an empty
    // answer and fail here.
    EXPECT_EQ(Create(ShopHouse()), false);
    EXPECT_GE(game->LogCount("No constructable cell for building 1"), 1u) << game->LogText();
    EXPECT_FALSE(controller->IsBuildModeEnabled());
    EXPECT_EQ(controller->SelectedModel(), nullptr);
    EXPECT_EQ(views->ViewCount(), viewsBefore);

    // Freeing the cells and buying again shows that the failed attempt left no selection or build
    // mode behind to block the next one.
    placement->UnlockLocation({0, 0}, {size.Width, size.Height}, BusinessSectorsTypes::Town);
    ASSERT_EQ(Create(ShopHouse()), true) << "a new building can be bought again";
}

}  // namespace construction_game_tests
}  // namespace fd::test
