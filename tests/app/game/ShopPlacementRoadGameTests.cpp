#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "camera/GameCameraSettings.h"
#include "camera/IGameCameraDragSettings.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "contracts/ui/hud/IBuildConfirmPanelView.h"
#include "contracts/ui/hud/SignalOnConfirmConstractInView.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/input/PointerScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "support/RequestParameter.h"
#include "support/SceneCamera.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"
#include "tutorial/TutorialConstructSignals.h"
#include "ui/hud/buildconfirm/BuildConfirmPanelView.h"
#include "ui/hud/panels/HudView.h"
#include "ui/panels/shop/BuildingItem.h"
#include "ui/panels/shop/BuildingsShopPanelView.h"
#include "ui/panels/shop/ShopLayoutItems.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/Vector2F.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace shop_placement_road_game_tests {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using fd::testing::Parameter;
using fd::testing::WholeGame;
using Json = nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHouse = 1;
constexpr int kFarm = 2;

// The whole game against the local server, started to the game being ready, over a copy of the
// sample data that a test may change first. The finger is a pointer script fed frame by frame,
// under the scene's main camera looking straight down on the Town.
class ShopPlacementRoadGameTest : public ::testing::Test {
protected:
    void StartGame(const std::function<void(const std::filesystem::path&)>& editData = {}) {
        const std::filesystem::path data = m_data.Path() / "data";
        std::filesystem::copy(localserver::LocalServer::DefaultDataDir(), data,
                              std::filesystem::copy_options::recursive);
        if (editData) {
            editData(data);
        }
        WholeGame::Options options;
        options.channels = options.channels | LoggingChannel::Buildings | LoggingChannel::Ui;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.server.dataDir = data.string();
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        // The panels that open once the game is ready end any touch: let them open first.
        game->RunFrames(120);
        controller = game->Get<IConstructionController>().get();
        shop = game->Get<IBuildingShopService>().get();
        town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
        ASSERT_TRUE(
            game->RunUntil([&] { return shop->BuildingShopUpdated() && !shop->IsBuildingsUpdating(); }));
    }
    static Json ReadJson(const std::filesystem::path& path) {
        std::ifstream in(path);
        return Json::parse(in);
    }
    static void WriteJson(const std::filesystem::path& path, const Json& json) {
        std::ofstream(path) << json.dump(2);
    }

    // The scene's camera looking at `cell` of the Town, placed by the camera service (the camera
    // view moves the engine camera with it), so the shop places a bought building near that cell.
    void LookAt(Vector2Int cell) {
        const Vector3 ground = town->ConvertToWorldPos(cell);
        camera = &fd::testing::SceneMainCamera(game->Engine());
        game->Platform().Pointer().SetScreenSize(camera->pixelWidth, camera->pixelHeight);
        game->Get<IGameCamera>()->SwipeTo(Vector2F(ground.x, ground.z), CameraSwipeMode::Jump, std::nullopt,
                                          true);
        // The camera stays where the test put it: the camera's follow of a moved building and its
        // scrolling at the screen's border are off.
        game->Get<GameCameraSettings>()->SwipeObjectCoefficient(0.0f);
        if (const std::shared_ptr<ObjectDragSettings>& drag =
                game->Get<IGameCameraDragSettings>()->ObjectDragCameraSettings().ObjectDragSettings) {
            drag->MoveObjectSmooth = false;
            drag->MoveCropsSmooth = false;
        }
    }
    Vector2 Screen(const Vector3& world) const {
        const Vector3 point = camera->WorldToScreenPoint(world);
        return {point.x, point.y};
    }
    Vector2 ScreenOfCell(Vector2Int cell) const { return Screen(town->ConvertToWorldPos(cell)); }
    // A screen point whose nearest hit is a collider of `view`.
    std::optional<Vector2> PointOn(const MapObjectView& view) const {
        return fd::testing::ScreenPointOn(*camera, view, 150, 5);
    }
    // A free cell of the Town for a 2 x 2 building, some cells from `near`.
    Vector2Int FreeCellNear(Vector2Int near, const IMapObject& building) const {
        auto* placement = game->Get<IMapObjectPlacementService>().get();
        const SearchData search = placement->GetSearchData(building);
        for (int d = 4; d < 12; ++d) {
            const std::optional<Vector2Int> found =
                placement->GetFirstNotBlockedPosition({near.x + d, near.y}, search);
            if (found.has_value() && *found != near) {
                return *found;
            }
        }
        ADD_FAILURE() << "no free cell near " << near.x << ", " << near.y;
        return near;
    }

    void Run(input::PointerScript& script, int after = 2) {
        for (int frame = 0; frame < 4000 && (!script.Done() || after-- > 0); ++frame) {
            script.Step();
            game->Tick(kFrame);
        }
    }
    // A finger's tap at the centre of a UI object.
    void TapOn(const engine::GameObject& object) {
        const auto* rect = object.GetComponent<ui::RectTransform>();
        ASSERT_NE(rect, nullptr) << object.Name();
        input::PointerScript tap(game->Platform().Pointer());
        tap.Press(rect->ScreenRect().Center()).Hold(2).Release();
        Run(tap);
    }
    int LongTouchFrames() const { return game->Get<IBuildSettings>()->LongTouchDuration() * 60 / 1000 + 10; }

    BuildConfirmPanelView* ConfirmPanel() const {
        return dynamic_cast<BuildConfirmPanelView*>(
            game->Get<IUIManager>()->GetActiveView(typeid(IBuildConfirmPanelView)));
    }
    BuildingsShopPanelView* ShopPanel() const {
        return dynamic_cast<BuildingsShopPanelView*>(
            game->Get<IUIManager>()->GetActiveView(typeid(IBuildingsShopPanelView)));
    }

    // Buys the shop's first entry of `typeId` through the shop service (no quick build), the game
    // camera over `cell`, and waits for the bought building to be held in build mode.
    ::testing::AssertionResult BuyHeld(int typeId) {
        const BuildingItemDataList* entries = shop->GetBuildingDataListById(typeId);
        if (entries == nullptr || entries->empty()) {
            return ::testing::AssertionFailure() << "the shop sells no " << typeId;
        }
        item = std::make_unique<BuildingItem>();
        item->CurrentBuildingItemData(entries->front());
        bought = 0;
        shop->BuyBuilding(*item, [this](BuildingItem&) { ++bought; });
        return game->RunUntil([&] {
            return (bought > 0 && controller->SelectedObjectView() != nullptr) ||
                   game->Logged("Can not build");
        });
    }

    std::vector<localserver::RecordedRequest> Constructions() const {
        std::vector<localserver::RecordedRequest> found;
        for (const auto& request : game->Requests()) {
            if (request.method == "POST" && request.path == "/v1/user/building") {
                found.push_back(request);
            }
        }
        return found;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> found;
        for (const engine::LogEntry& entry : game->LogEntries()) {
            if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception) {
                found.push_back(entry.message);
            }
        }
        return found;
    }

    fd::testing::TempFolder m_data;
    std::unique_ptr<WholeGame> game;
    IConstructionController* controller = nullptr;
    IBuildingShopService* shop = nullptr;
    CityMapView* town = nullptr;
    input::Camera* camera = nullptr;
    std::unique_ptr<BuildingItem> item;
    int bought = 0;
};

// A farm bought as the city's second copy, with the balance opening that copy: the construction
// takes the second copy's own time and reaches the server, and nothing is logged as an error on
// the way (the copies of the balance are numbered as the game numbers them, from 1).
TEST_F(ShopPlacementRoadGameTest, ASecondFarmTheBalanceOpensIsTimedFromItsOwnCopyWithoutAnError) {
    ASSERT_NO_FATAL_FAILURE(StartGame([](const std::filesystem::path& data) {
        Json unlocks = ReadJson(data / "city" / "instance-unlocks.json");
        for (Json& building : unlocks) {
            if (building["building_id"] == kFarm) {
                for (Json& copy : building["unlock_instances_conditions"]) {
                    for (Json& row : copy) {
                        row["player_level"] = 0;
                    }
                }
            }
        }
        WriteJson(data / "city" / "instance-unlocks.json", unlocks);
    }));
    ASSERT_NO_FATAL_FAILURE(LookAt({20, 30}));
    ASSERT_TRUE(BuyHeld(kFarm)) << game->LogText();
    ASSERT_EQ(bought, 1) << game->LogText();
    const std::shared_ptr<IMapObject> farm = controller->SelectedModel();
    ASSERT_NE(farm, nullptr);
    ASSERT_TRUE(controller->IsConstructionAvailable());
    controller->ConfirmChangeObject();
    ASSERT_TRUE(
        game->RunUntil([&] { return !Constructions().empty() && Constructions().back().status != 0; }));
    game->RunFrames(30);
    EXPECT_EQ(Constructions().back().status, 200);
    EXPECT_EQ(farm->InstanceIndex(), 2) << "the Farm sector's farm is the first copy";
    // The local server answers the time left by its own clock, which a loaded machine may have
    // moved on by a second.
    EXPECT_NEAR(farm->CurrentConstructTime(), 75, 2) << "the second copy's level-1 construction time";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// The sample balance opens one farm at the player's level and the Farm sector has it: the shop
// refuses a second one before anything is placed or sent.
TEST_F(ShopPlacementRoadGameTest, TheShopRefusesAFarmPastTheCopiesThePlayersLevelOpens) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(LookAt({20, 30}));
    const BuildingItemDataList* farms = shop->GetBuildingDataListById(kFarm);
    ASSERT_TRUE(farms != nullptr && !farms->empty());
    BuildingItem farm;
    farm.CurrentBuildingItemData(farms->front());
    int successes = 0;
    shop->BuyBuilding(farm, [&successes](BuildingItem&) { ++successes; });
    game->RunFrames(60);
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(controller->IsBuildModeEnabled());
    EXPECT_EQ(controller->SelectedModel(), nullptr);
    EXPECT_TRUE(Constructions().empty());
    EXPECT_TRUE(game->Logged("[BuildingShop] Building 2 is not bought: the city has 1 of the 1 copies"))
        << game->LogText();
}

// The build confirm panel's buttons, shown as the building tutorial shows them over a bought house:
// none overlaps another, and a press at each one's place through the event system gives that
// button's own action.
TEST_F(ShopPlacementRoadGameTest, EachButtonOfTheBuildConfirmPanelTakesItsOwnPress) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(LookAt({20, 30}));
    std::vector<std::string> heard;
    signals::ConnectionGroup connections;
    connections +=
        game->Get<SignalOnConfirmConstractInView>()->AddListener([&] { heard.push_back("accept"); });
    connections +=
        game->Get<SignalOnCancelConstractInView>()->AddListener([&] { heard.push_back("cancel"); });
    connections += game->Get<SignalOnCloseConstractInView>()->AddListener([&] { heard.push_back("close"); });
    auto* model = game->Get<IBuildConfirmPanelModel>().get();

    for (const std::string_view button :
         {BuildConfirmPanelView::kAcceptButton, BuildConfirmPanelView::kCloseButton,
          BuildConfirmPanelView::kCancelButton}) {
        SCOPED_TRACE(std::string(button));
        ASSERT_TRUE(BuyHeld(kHouse)) << game->LogText();
        ASSERT_EQ(bought, 1) << game->LogText();
        model->IsInBuildingTutorial(true);
        game->Get<SignalChangeConfirmButtonTutorial>()->Dispatch(true);
        BuildConfirmPanelView* panel = ConfirmPanel();
        ASSERT_NE(panel, nullptr) << game->LogText();
        ASSERT_TRUE(panel->GetGameObject().ActiveInHierarchy());
        std::vector<ui::Rect> rects;
        for (ui::Button* each : {panel->AcceptButton(), panel->CancelButton(), panel->CloseButton()}) {
            ASSERT_NE(each, nullptr);
            ASSERT_TRUE(each->GetGameObject().ActiveInHierarchy()) << each->GetGameObject().Name();
            rects.push_back(each->GetComponent<ui::RectTransform>()->ScreenRect());
        }
        for (std::size_t a = 0; a < rects.size(); ++a) {
            for (std::size_t b = a + 1; b < rects.size(); ++b) {
                const bool apart = rects[a].max.x < rects[b].min.x || rects[b].max.x < rects[a].min.x ||
                                   rects[a].max.y < rects[b].min.y || rects[b].max.y < rects[a].min.y;
                EXPECT_TRUE(apart) << a << " and " << b << " overlap";
            }
        }
        game->RunFrames(30);
        // The accept button follows whether the held cell can take the house; it can.
        model->AcceptButtonEnabled().SetValue(true);
        model->CancelButtonEnabled().SetValue(true);
        engine::GameObject* target = ui::FindDescendant(panel->GetGameObject(), button);
        ASSERT_NE(target, nullptr);
        heard.clear();
        const Vector2 at = target->GetComponent<ui::RectTransform>()->ScreenRect().Center();
        const engine::GameObject* top = game->Platform().Events().RaycastTop(at);
        EXPECT_EQ(top, target) << "at " << at.x << ", " << at.y << " the top is "
                               << (top != nullptr ? top->Name() : std::string("nothing"));
        game->Platform().Events().Click(at);
        const std::string expected = button == BuildConfirmPanelView::kAcceptButton   ? "accept"
                                     : button == BuildConfirmPanelView::kCancelButton ? "cancel"
                                                                                      : "close";
        ASSERT_FALSE(heard.empty()) << "the press reached no button; interactable "
                                    << target->GetComponent<ui::Button>()->IsInteractable();
        EXPECT_EQ(heard.front(), expected);
        model->IsInBuildingTutorial(false);
        ASSERT_TRUE(game->RunUntil([&] { return !controller->IsBuildModeEnabled(); }, 600))
            << game->LogText();
        game->RunFrames(10);
        if (ShopPanel() != nullptr) {
            game->Get<HideWindowSignal>()->Dispatch(typeid(IBuildingsShopPanelView));
            game->RunFrames(5);
        }
    }
}

// A player's road: a house bought in the shop is held in build mode near the screen's centre; the
// finger presses on it, drags it to a free cell and lets go there, which confirms the placement
// (the panel's accept, when the panel shows its buttons, is pressed too); the server builds the
// house on that cell and nothing is logged as an error.
TEST_F(ShopPlacementRoadGameTest, AHouseBoughtInTheShopIsDraggedToAFreeCellAndBuiltThere) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(LookAt({20, 30}));
    ASSERT_TRUE(BuyHeld(kHouse)) << game->LogText();
    ASSERT_EQ(bought, 1) << game->LogText();
    MapObjectView* held = controller->SelectedObjectView();
    ASSERT_NE(held, nullptr);
    const std::shared_ptr<IMapObject> house = controller->SelectedModel();
    const Vector2Int placedAt = held->GridPosition();
    const Vector2Int free = FreeCellNear(placedAt, *house);
    const std::optional<Vector2> from = PointOn(*held);
    ASSERT_TRUE(from.has_value()) << "the bought house is under the camera";
    const Vector2 to = *from + ScreenOfCell(free) - ScreenOfCell(placedAt);

    input::PointerScript press(game->Platform().Pointer());
    press.Press(*from).Hold(2);
    Run(press, 0);
    input::PointerScript drag(game->Platform().Pointer());
    drag.At(*from).DragAlong({(*from + to) * 0.5f + Vector2{0.0f, 15.0f}, to}, 30).Hold(10);
    Run(drag, 0);
    EXPECT_EQ(held->GridPosition(), free) << "the house follows the finger";
    input::PointerScript release(game->Platform().Pointer());
    release.At(to).Release();
    Run(release);
    if (BuildConfirmPanelView* panel = ConfirmPanel();
        panel != nullptr && panel->GetGameObject().ActiveInHierarchy() && panel->AcceptButton() != nullptr) {
        ASSERT_TRUE(game->Press(panel->AcceptButton()->GetGameObject()));
    }
    ASSERT_TRUE(game->RunUntil([&] {
        return !Constructions().empty() && Constructions().back().status != 0;
    })) << game->LogText();
    // The server has answered; the answer reaches the game at a later frame, when it has crossed
    // the loopback socket.
    ASSERT_TRUE(game->RunUntil([&] { return house->MapID().Value() > 0; })) << game->LogText();
    game->RunFrames(30);
    EXPECT_FALSE(controller->IsBuildModeEnabled());
    const auto sent = Constructions();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().status, 200);
    EXPECT_EQ(Parameter(sent.front(), "building_id"), std::to_string(kHouse));
    EXPECT_EQ(Parameter(sent.front(), "x"), std::to_string(free.x));
    EXPECT_EQ(Parameter(sent.front(), "y"), std::to_string(free.y));
    EXPECT_EQ(house->MapPosition(), Vector2F(static_cast<float>(free.x), static_cast<float>(free.y)));
    EXPECT_GT(house->MapID().Value(), 0) << "the server's map id";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace shop_placement_road_game_tests
}  // namespace fd::test
