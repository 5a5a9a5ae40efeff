#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "camera/GameCameraSettings.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/hud/IBuildConfirmPanelView.h"
#include "contracts/ui/hud/SignalOnClickAdornmentItem.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"
#include "platform/input/Camera.h"
#include "platform/input/PointerScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQueries.h"
#include "roads/IRoadConstructor.h"
#include "support/RequestParameter.h"
#include "support/SceneCamera.h"
#include "support/WholeGame.h"
#include "ui/framework/BaseSpecialEffect.h"
#include "ui/framework/UIView.h"
#include "ui/framework/effects/TextCounterEffect.h"
#include "ui/hud/buildconfirm/BuildConfirmPanelView.h"
#include "ui/hud/panels/HudSignals.h"
#include "ui/hud/panels/HudTerrainPanelView.h"
#include "ui/hud/panels/HudView.h"
#include "ui/hud/panels/TerrainRoadPanelView.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/RoadMapObjectView.h"
#include "vocabulary/Vector2F.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace terrain_panels_game_tests {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using fd::testing::WholeGame;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRoad = 6;  // the sample terrain shop's road: 3 free copies, then 5 coins each
constexpr int kWall = 8;  // the sample wall, sold for coins with no free copy

// The whole game against the local server with the HUD up; the HUD's terrain button, the terrain
// panel and the road bar are pressed through the UI event system, the cells drawn through the
// pointer input with the camera over them.
class TerrainPanelsGameTest : public ::testing::Test {
protected:
    void StartGame() {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Ui | LoggingChannel::Map;
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        game->RunFrames(120);
        hud = dynamic_cast<HudView*>(game->Get<IUIManager>()->GetActiveView(typeid(HudView)));
        ASSERT_NE(hud, nullptr) << game->LogText();
        ASSERT_NE(hud->HudRoadPanel(), nullptr);
        bar = hud->HudRoadPanel()->GetComponent<TerrainRoadPanelView>();
        ASSERT_NE(bar, nullptr) << "the HUD's road panel slot holds the terrain road panel";
        controller = game->Get<IConstructionController>().get();
        roads = game->Get<IRoadConstructor>().get();
        town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
        camera = &fd::testing::SceneMainCamera(game->Engine());
        game->Platform().Pointer().SetScreenSize(camera->pixelWidth, camera->pixelHeight);
        LookAt({12, 30});
        modes = game->Get<RoadConstructSetActiveSignal>()->AddListener(
            [this](bool active) { modeSignals.push_back(active); });
    }
    void LookAt(Vector2Int cell) {
        const Vector3 ground = town->GetWorldCellCenterPosition(
            Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y)));
        game->Get<IGameCamera>()->SwipeTo(Vector2F(ground.x, ground.z), CameraSwipeMode::Jump, std::nullopt,
                                          true);
        game->Get<GameCameraSettings>()->SwipeObjectCoefficient(0.0f);
        game->RunFrames(10);
    }
    HudTerrainPanelView* TerrainPanel() const {
        return dynamic_cast<HudTerrainPanelView*>(
            game->Get<IUIManager>()->GetActiveView(typeid(IHudTerrainPanelView)));
    }
    bool PanelShown() const {
        HudTerrainPanelView* panel = TerrainPanel();
        return panel != nullptr && panel->Visible();
    }
    ::testing::AssertionResult OpenTerrainPanel() {
        if (!game->Press(hud->TerrainButton()->GetGameObject())) {
            return ::testing::AssertionFailure() << "the terrain button is not hit";
        }
        game->RunFrames(5);
        return PanelShown() ? ::testing::AssertionSuccess()
                            : ::testing::AssertionFailure() << "no terrain panel\n"
                                                            << game->LogText();
    }
    bool PressItem(int typeId) {
        HudTerrainPanelView* panel = TerrainPanel();
        ui::Button* button = panel != nullptr ? panel->FindButtonItemsId(typeId) : nullptr;
        const bool pressed = button != nullptr && game->Press(button->GetGameObject());
        game->RunFrames(5);
        return pressed;
    }
    bool PressBar(std::string_view name) {
        engine::GameObject* part =
            ui::FindDescendant(*hud->HudRoadPanel(),
                               std::string(TerrainRoadPanelView::kRoadContainer) + "/" + std::string(name));
        const bool pressed = part != nullptr && game->Press(*part);
        game->RunFrames(5);
        return pressed;
    }
    Vector2 ScreenOf(Vector2Int cell) const {
        const Vector3 point = camera->WorldToScreenPoint(town->GetWorldCellCenterPosition(
            Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y))));
        return {point.x, point.y};
    }
    void Swipe(const std::vector<Vector2Int>& cells) {
        input::PointerScript script(game->Platform().Pointer());
        script.Press(ScreenOf(cells.front())).Hold(3);
        std::vector<Vector2> path;
        for (std::size_t i = 1; i < cells.size(); ++i) {
            path.push_back(ScreenOf(cells[i]));
        }
        if (!path.empty()) {
            script.DragAlong(path, 8).Hold(3);
        }
        script.Release();
        for (int frame = 0, after = 4; frame < 2000 && (!script.Done() || after-- > 0); ++frame) {
            script.Step();
            game->Tick(kFrame);
        }
    }
    // Presses the part of that name of the build confirm panel.
    bool PressConfirmPanel(std::string_view name) {
        UIView* panel = game->Get<IUIManager>()->GetActiveView(typeid(IBuildConfirmPanelView));
        engine::GameObject* part = panel != nullptr ? FindNamed(panel->GetGameObject(), name) : nullptr;
        const bool pressed = part != nullptr && game->Press(*part);
        game->RunFrames(30);
        return pressed;
    }
    static engine::GameObject* FindNamed(engine::GameObject& root, std::string_view name) {
        for (std::size_t index = 0; index < root.ChildCount(); ++index) {
            engine::GameObject& child = root.GetChild(index);
            if (child.Name() == name) {
                return &child;
            }
            if (engine::GameObject* found = FindNamed(child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    bool BarShown() const {
        engine::GameObject* container = bar->RoadContainer();
        return container != nullptr && container->ActiveInHierarchy();
    }

    std::unique_ptr<WholeGame> game;
    HudView* hud = nullptr;
    TerrainRoadPanelView* bar = nullptr;
    IConstructionController* controller = nullptr;
    IRoadConstructor* roads = nullptr;
    CityMapView* town = nullptr;
    input::Camera* camera = nullptr;
    std::vector<bool> modeSignals;
    signals::ScopedConnection modes;
};

// The terrain button opens the panel on its roads section with the shop's road; the road's item
// closes the panel and opens the bar drawing that road (the controller draws roads, nothing is
// placed yet), its free counter shows the three free copies and counts down as cells are drawn,
// then hides once the drawing uses them all. Closing the bar ends the drawing and gives the HUD
// back.
TEST_F(TerrainPanelsGameTest, TheRoadItemOpensTheBarDrawingItAndItsCounterFollowsTheDrawing) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(OpenTerrainPanel());
    HudTerrainPanelView* panel = TerrainPanel();
    EXPECT_EQ(panel->ActiveCategory(), BuildingsCategories::Roads);
    std::vector<int> listed;
    for (TerrainItemView* item : panel->BuildingItems()) {
        listed.push_back(item->Id().Id);
    }
    EXPECT_EQ(listed, std::vector<int>{kRoad});
    EXPECT_FALSE(hud->TerrainButton()->GetGameObject().ActiveInHierarchy())
        << "the HUD hides around the panel";

    ASSERT_TRUE(PressItem(kRoad)) << game->LogText();
    EXPECT_FALSE(PanelShown()) << "a tapped item closes the panel";
    EXPECT_TRUE(BarShown());
    EXPECT_TRUE(bar->RoadCreationEnabled());
    EXPECT_EQ(bar->BuildingObjectId().Id, kRoad);
    EXPECT_TRUE(controller->IsCreateRoad()) << game->LogText();
    EXPECT_EQ(roads->GetRoadsCount(), 0);
    EXPECT_EQ(bar->ShownFreeCount(), 3);

    struct Drawn {
        std::vector<Vector2Int> cells;
        int drawn;
        int counter;
    };
    const Drawn drawings[] = {
        {{{12, 30}, {13, 30}}, 2, 1},
        {{{14, 30}}, 3, 0},  // a tap adds one cell, the last free copy: the counter hides
    };
    BaseSpecialEffect* effect = bar->StorageCounterEffect();
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(bar->CounterLabel(), nullptr);
    game->RunFrames(60);
    EXPECT_EQ(bar->CounterLabel()->GetStringValue(), "3") << "the label counts to the free copies";
    EXPECT_FALSE(effect->IsPlaying()) << "played in";
    for (const Drawn& drawing : drawings) {
        Swipe(drawing.cells);
        EXPECT_EQ(roads->GetRoadsCount(), drawing.drawn) << game->LogText();
        EXPECT_EQ(bar->ShownFreeCount(), drawing.counter) << game->LogText();
    }

    // The confirm panel's buttons stand in the bar's place; its cancel drops the drawing and the
    // bar comes back drawing the same road with all its free copies. The panel came up as the
    // counter played out, which cut that short: the group is hidden at once.
    EXPECT_FALSE(BarShown());
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
    ASSERT_TRUE(PressConfirmPanel(BuildConfirmPanelView::kCancelButton)) << game->LogText();
    EXPECT_TRUE(BarShown()) << game->LogText();
    EXPECT_TRUE(bar->RoadCreationEnabled());
    EXPECT_TRUE(controller->IsCreateRoad());
    EXPECT_EQ(roads->GetRoadsCount(), 0);
    EXPECT_EQ(bar->ShownFreeCount(), 3);
    EXPECT_TRUE(effect->GetGameObject().ActiveSelf());
    game->RunFrames(60);
    EXPECT_EQ(bar->CounterLabel()->GetStringValue(), "3") << "counted back up";

    modeSignals.clear();
    ASSERT_TRUE(PressBar(TerrainRoadPanelView::kCloseConstructRoadPanelButton));
    EXPECT_FALSE(BarShown());
    EXPECT_FALSE(bar->RoadCreationEnabled());
    EXPECT_FALSE(controller->IsCreateRoad());
    EXPECT_EQ(modeSignals, std::vector<bool>{false});
    EXPECT_TRUE(hud->TerrainButton()->GetGameObject().ActiveInHierarchy()) << "the HUD is back";
}

// The toggle switches a drawing of the wall to removal and back to drawing the same wall; a free
// count is never shown for it, having no free copies. Two walls drawn and confirmed are sent to
// the adornment endpoint of the wall's type, not as roads; a tap on one of them offers that wall.
TEST_F(TerrainPanelsGameTest, TheToggleSwitchesModesOfOneWallAndDrawnWallsGoToTheAdornmentEndpoint) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    game->Get<SignalOnClickAdornmentItem>()->Dispatch(
        MapObjectId{kWall, 0, kWall});  // a wall tapped on the map
    game->RunFrames(5);
    ASSERT_TRUE(BarShown());
    EXPECT_TRUE(controller->IsCreateRoad()) << game->LogText();
    EXPECT_EQ(bar->ShownFreeCount(), 0);

    ASSERT_TRUE(PressBar(TerrainRoadPanelView::kToggleButton));
    EXPECT_TRUE(bar->RoadRemoveEnabled());
    EXPECT_FALSE(bar->RoadCreationEnabled());
    EXPECT_TRUE(controller->IsDeleteRoad()) << game->LogText();

    ASSERT_TRUE(PressBar(TerrainRoadPanelView::kToggleButton));
    EXPECT_TRUE(bar->RoadCreationEnabled());
    EXPECT_FALSE(bar->RoadRemoveEnabled());
    EXPECT_EQ(bar->BuildingObjectId().Id, kWall);
    EXPECT_TRUE(controller->IsCreateRoad()) << game->LogText();

    // Walls drawn and confirmed go to the adornment endpoint of their type (east of the Town's
    // area that takes houses and roads only).
    LookAt({22, 30});
    Swipe({{22, 30}, {23, 30}});
    ASSERT_EQ(roads->GetRoadsCount(), 2) << game->LogText();
    ASSERT_TRUE(PressConfirmPanel(BuildConfirmPanelView::kAcceptButton)) << game->LogText();
    const std::string path = "/v1/user/adornment/" + std::to_string(kWall);
    ASSERT_TRUE(game->RunUntil([&] { return !game->RequestsTo("POST", path).empty(); }, 600))
        << game->LogText();
    const auto request = game->RequestsTo("POST", path).front();
    EXPECT_EQ(request.status, 200) << request.body;
    // The cells as a list of float vectors.
    const nlohmann::json positions =
        nlohmann::json::parse(fd::testing::Parameter(request, "positions"), nullptr, false);
    std::vector<Vector2Int> cells;
    for (const nlohmann::json& position : positions.is_array() ? positions : nlohmann::json::array()) {
        cells.push_back(
            {static_cast<int>(position.value("x", -1.0)), static_cast<int>(position.value("y", -1.0))});
    }
    EXPECT_EQ(cells, (std::vector<Vector2Int>{{22, 30}, {23, 30}})) << positions.dump();
    EXPECT_TRUE(game->RequestsTo("POST", "/v1/user/road").empty());
    game->RunFrames(30);
    EXPECT_FALSE(game->Logged("no id is taken")) << "the adornment answer carries no ids to take";

    // A tap on a wall on the map, whose type the shop sells, offers that wall again.
    game->Get<RoadConstructSetActiveSignal>()->Dispatch(false);
    game->RunFrames(5);
    auto* wall = dynamic_cast<RoadMapObjectView*>(town->GetRoadElement(Vector2F(22, 30), false));
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->MapObjectModel()->MapObjectType(), MapObjectintTypes::Walls);
    std::vector<MapObjectId> offered;
    const signals::ScopedConnection heard =
        game->Get<SignalOnClickAdornmentItem>()->AddListener([&](MapObjectId id) { offered.push_back(id); });
    wall->OnMapObjectViewTap();
    ASSERT_EQ(offered.size(), 1u) << game->LogText();
    EXPECT_EQ(offered[0].Id, kWall);
}

// The terrain panel's remove-tiles button opens the bar in removal mode with no item (the road
// constructor, asked to remove style 0, arms nothing); its toggle
// then goes back to the terrain panel, which shows again, and its back button does the same from
// a drawing.
TEST_F(TerrainPanelsGameTest, RemovalWithoutAnItemAndTheBackButtonReturnToTheTerrainPanel) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(OpenTerrainPanel());
    ASSERT_TRUE(game->Press(TerrainPanel()->GetGameObject(), "Bar/RemoveTilesModeButton"));
    game->RunFrames(5);
    EXPECT_FALSE(PanelShown());
    ASSERT_TRUE(BarShown());
    EXPECT_TRUE(bar->RoadRemoveEnabled());
    EXPECT_EQ(bar->BuildingObjectId().Id, 0);

    ASSERT_TRUE(PressBar(TerrainRoadPanelView::kToggleButton));
    EXPECT_FALSE(BarShown());
    EXPECT_FALSE(bar->RoadRemoveEnabled());
    EXPECT_FALSE(controller->IsDeleteRoad());
    ASSERT_TRUE(PanelShown()) << "the terrain panel is back\n" << game->LogText();

    ASSERT_TRUE(PressItem(kRoad));
    ASSERT_TRUE(BarShown());
    ASSERT_TRUE(PressBar(TerrainRoadPanelView::kReturnToTerrainPanelButton));
    EXPECT_FALSE(BarShown());
    EXPECT_FALSE(controller->IsCreateRoad());
    EXPECT_TRUE(PanelShown());
}

// A list of fewer items than the panel's ManyObjectsCount goes to the short list, one of as many to
// the long one; a second tap on the shown section only fires its "Pressed" trigger.
TEST_F(TerrainPanelsGameTest, TheListFollowsManyObjectsCountAndASecondSectionTapOnlyPresses) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(OpenTerrainPanel());
    HudTerrainPanelView* panel = TerrainPanel();
    const auto* walls =
        game->Get<IBuildingShopService>()->GetBuildingDataListByCategory(BuildingsCategories::Walls);
    ASSERT_NE(walls, nullptr);
    const int count = static_cast<int>(walls->size());
    ASSERT_GT(count, 0);
    struct Row {
        int manyObjectsCount;
        bool longList;
    };
    for (const Row row : {Row{count + 1, false}, Row{count, true}}) {
        panel->ManyObjectsCount = row.manyObjectsCount;
        ASSERT_TRUE(game->Press(panel->WallsSection()->GetGameObject()));
        game->RunFrames(2);
        EXPECT_EQ(panel->ManyObjectContainer()->ActiveSelf(), row.longList) << row.manyObjectsCount;
        EXPECT_EQ(panel->AFewObjectsContainer()->ActiveSelf(), !row.longList) << row.manyObjectsCount;
        EXPECT_EQ(static_cast<int>(panel->BuildingItems().size()), count);
        ASSERT_TRUE(game->Press(panel->RoadsSection()->GetGameObject()));
        game->RunFrames(2);
    }

    auto* roadsAnimator = panel->RoadsSection()->GetGameObject().GetComponent<engine::Animator>();
    ASSERT_NE(roadsAnimator, nullptr);
    roadsAnimator->ResetTrigger(HudTerrainPanelView::kPressedTrigger);
    roadsAnimator->ResetTrigger(HudTerrainPanelView::kSelectTrigger);
    roadsAnimator->ResetTrigger(HudTerrainPanelView::kDeselectTrigger);
    ASSERT_TRUE(game->Press(panel->RoadsSection()->GetGameObject()));
    EXPECT_TRUE(roadsAnimator->GetBool(HudTerrainPanelView::kPressedTrigger));
    EXPECT_FALSE(roadsAnimator->GetBool(HudTerrainPanelView::kSelectTrigger));
    EXPECT_FALSE(roadsAnimator->GetBool(HudTerrainPanelView::kDeselectTrigger));
    EXPECT_EQ(panel->ActiveCategory(), BuildingsCategories::Roads);
}

}  // namespace terrain_panels_game_tests
}  // namespace fd::test
