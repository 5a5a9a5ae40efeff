#include <memory>
#include <optional>
#include <vector>

#include "city/mapobjects/consumers/DwellingHouseMapObject.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "support/PlacedBuildingGame.h"
#include "support/WholeGame.h"
#include "ui/hud/worldspace/ArrowsComponent.h"
#include "views/map/CityMapView.h"
#include "views/map/overlays/ConstructingCellsIndicator.h"
#include "views/map/overlays/GroundGrid.h"
#include "views/map/overlays/MapObjectStateBehaviours.h"
#include "views/map/overlays/SectorGridVew.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/MapObjectDrag.h"
#include "views/mapobjects/components/MapObjectSelect.h"
#include "views/mapobjects/components/PlacementIndicatorComponents.h"
#include "views/mapobjects/kinds/DwellingMapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace ground_and_indicators_game_tests {

using engine::Vector2Int;
using fd::testing::WholeGame;

// The sample Town's mill: a production building, whose view carries the cell indicator and the
// move arrows.
constexpr int kMill = 230;

// The whole game against the local server, started to its end, with the Town's mill in view.
class GroundAndIndicatorsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->StartUntilReady());
        game->RunFrames(60);
        town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
        mill = town->GetMapObjectById(Id_IMapObject(kMill));
        ASSERT_NE(mill, nullptr);
        controller = game->Get<IConstructionController>().get();
        indicator = game->Find<ConstructingCellsIndicatorComponent>(true);
        ASSERT_NE(indicator, nullptr) << "the game scene carries the cell indicator";
    }

    GridDrawer* TownGround() const {
        for (GridDrawer* drawer : game->Engine().FindObjectsOfType<GridDrawer>(true)) {
            if (drawer->_sectorType == BusinessSectorsTypes::Town) {
                return drawer;
            }
        }
        return nullptr;
    }

    // A cell next to the mill's footprint that holds nothing, or none.
    std::optional<Vector2Int> FreeCellBeside() const {
        ICityMap* map = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
        const Vector2Int home = mill->GridPosition();
        for (int dx = 1; dx < 12; ++dx) {
            const Vector2Int cell{home.x + dx, home.y};
            bool empty = true;
            for (int x = 0; x < mill->GridDimensions().x && empty; ++x) {
                for (int y = 0; y < mill->GridDimensions().y && empty; ++y) {
                    const auto at = map->GetMapObject(
                        Vector2F(static_cast<float>(cell.x + x), static_cast<float>(cell.y + y)));
                    empty = at == nullptr || at == mill->MapObjectModel();
                }
            }
            if (empty && cell.x + mill->GridDimensions().x <= town->MapWidth) {
                return cell;
            }
        }
        return std::nullopt;
    }

    std::unique_ptr<WholeGame> game;
    CityMapView* town = nullptr;
    MapObjectView* mill = nullptr;
    IConstructionController* controller = nullptr;
    ConstructingCellsIndicatorComponent* indicator = nullptr;
};

// Lifting the mill shows the cell indicator neutral on its own cell and the move arrows; dragged
// off, the indicator says whether it may stand there; back home it is neutral again; put down,
// the indicator and the arrows go.
TEST_F(GroundAndIndicatorsGameTest, ADraggedBuildingShowsTheCellIndicatorAndTheArrows) {
    auto* arrows = game->Find<ArrowsComponent>(true);
    ASSERT_NE(arrows, nullptr);
    const Vector2Int home = mill->GridPosition();
    controller->ActivateBuildingMode(*mill);
    ASSERT_TRUE(mill->SelectComponent()->IsSelected()) << game->LogText();
    EXPECT_EQ(indicator->BuildingView(), mill);
    EXPECT_TRUE(indicator->GetGameObject().ActiveSelf());
    EXPECT_EQ(indicator->IsAreaFree(), AreaIndicatorType::Default);
    EXPECT_TRUE(mill->GetViewComponent<MotionArrowsComponent>()->IsEnabled());
    EXPECT_TRUE(arrows->GetGameObject().ActiveSelf());
    game->RunFrames(20);

    const std::optional<Vector2Int> free = FreeCellBeside();
    ASSERT_TRUE(free.has_value());
    mill->DragComponent()->MoveToCell(*free);
    game->RunFrames(2);
    EXPECT_EQ(indicator->IsAreaFree(),
              controller->IsConstructionAvailable() ? AreaIndicatorType::Free : AreaIndicatorType::NonFree);
    mill->DragComponent()->MoveToCell(home);
    game->RunFrames(2);
    EXPECT_EQ(indicator->IsAreaFree(), AreaIndicatorType::Default);

    mill->SelectComponent()->ChangeSelect(false);
    EXPECT_EQ(indicator->BuildingView(), nullptr);
    EXPECT_FALSE(indicator->GetGameObject().ActiveSelf());
    EXPECT_FALSE(mill->GetViewComponent<MotionArrowsComponent>()->IsEnabled());
    EXPECT_FALSE(arrows->GetGameObject().ActiveSelf());
}

// Lifting the mill in build mode turns the scene's placement grid on over the Town; the grid
// follows the dragged mill cell by cell, the confirmed move leaves the mill's model on the cell it
// was released on, and the grid goes once the build mode ends.
TEST_F(GroundAndIndicatorsGameTest, TheGridFollowsADraggedBuildingThatEndsOnTheReleasedCell) {
    auto* grid = game->Find<SectorGridVew>(true);
    ASSERT_NE(grid, nullptr);
    const std::shared_ptr<IMapObject> model = mill->MapObjectModel();
    const Vector2Int home = mill->GridPosition();
    auto placement = game->Get<IMapObjectPlacementService>();
    const std::optional<Vector2Int> target =
        placement->GetFirstConstructablePosition(home, placement->GetSearchData(*model));
    ASSERT_TRUE(target.has_value());
    ASSERT_NE(*target, home);

    controller->ActivateBuildingMode(*mill);
    ASSERT_TRUE(game->RunUntil([&] { return grid->IsGridActive(); }, 60)) << game->LogText();
    const auto position = [&] { return grid->GridMaterial->GetVector(SectorGridVew::kBuildingPosition); };
    const auto origin = [&](Vector2Int cell) {
        return engine::Vector4{-static_cast<float>(cell.x), -static_cast<float>(cell.y),
                               -static_cast<float>(home.x), -static_cast<float>(home.y)};
    };
    EXPECT_EQ(position(), origin(home));
    mill->DragComponent()->MoveToCell({home.x, home.y + 1});
    EXPECT_EQ(position(), origin({home.x, home.y + 1}));
    mill->DragComponent()->MoveToCell(*target);
    EXPECT_EQ(position(), origin(*target));

    controller->ConfirmChangeObject();
    ASSERT_TRUE(game->RunUntil(
        [&] { return model->MapPosition().intX() == target->x && model->MapPosition().intY() == target->y; },
        300))
        << game->LogText();
    EXPECT_EQ(mill->GridPosition(), *target);
    ASSERT_TRUE(game->RunUntil([&] { return !grid->IsGridActive(); }, 300))
        << "the grid goes with the build mode";
}

// The Town's ground is built for its map, hidden, with its locked sectors painted; road building
// (build mode with no building selected) closes every cell but the locked sectors', and the grid
// hides again when it ends.
TEST_F(GroundAndIndicatorsGameTest, TheGroundGridClosesTheTownInBuildModeButItsLockedSectors) {
    GridDrawer* ground = TownGround();
    ASSERT_NE(ground, nullptr) << "the game scene carries a ground grid per sector";
    ASSERT_NE(ground->TileMap(), nullptr) << game->LogText();
    EXPECT_FALSE(ground->GetGameObject().ActiveSelf());
    EXPECT_EQ(ground->TileMap()->TilesPerGridX, town->MapWidth);
    EXPECT_EQ(ground->TileMap()->TilesPerGridY, town->MapHeight);
    std::optional<Vector2Int> lockedCell;
    for (const auto& locked : town->LockedSubMapView().GetViews()) {
        if (const auto sector = locked != nullptr ? locked->GetLockedSector() : nullptr) {
            lockedCell = sector->LeftBottomGridPos();
            break;
        }
    }
    ASSERT_TRUE(lockedCell.has_value()) << "the sample Town has locked sectors";
    const Vector2Int open = mill->GridPosition();

    // The first corner of a cell's quad: the tile's lower-left texture coordinate.
    auto cornerOf = [&](Vector2Int cell) { return ground->TileMap()->CellUvs(cell).at(0); };
    EXPECT_FLOAT_EQ(cornerOf(*lockedCell).x, 0.6f) << "locked ground, drawn inset";
    EXPECT_FLOAT_EQ(cornerOf(open).y, 0.0f);

    game->Get<RoadConstructSetActiveSignal>()->Dispatch(true);
    ASSERT_TRUE(controller->IsBuildModeEnabled());
    EXPECT_TRUE(ground->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(cornerOf(open).x, 0.0f);
    EXPECT_FLOAT_EQ(cornerOf(open).y, 0.5f) << "closed in build mode";
    EXPECT_FLOAT_EQ(cornerOf(*lockedCell).x, 0.6f);
    game->Get<RoadConstructSetActiveSignal>()->Dispatch(false);
    EXPECT_FALSE(ground->GetGameObject().ActiveSelf());
}

// The pick-up state under the game's dwelling view over the local server's house ends the house's
// wait for its pick-up animation.
TEST(PickUpStateGameTest, ThePickUpStateEndsTheWaitOfADwellingViewsHouse) {
    fd::testing::PlacedBuildingGame placed;
    ASSERT_TRUE(placed.Start(fd::testing::LevelledKind::Dwelling));
    const std::shared_ptr<IMapObject> house = placed.House(1);
    auto dwelling = std::dynamic_pointer_cast<DwellingHouseMapObject>(house);
    ASSERT_NE(dwelling, nullptr);
    auto* view = placed.Place<DwellingMapObjectView>(house, {4, 6});
    ASSERT_NE(view, nullptr);
    dwelling->IsWaitingForPickUpAnimationEnd(true);
    auto& animator = view->GetGameObject().CreateChild("Box").AddComponent<engine::Animator>();
    SetDwellingPickUpAnimationEndedState state;
    state.OnStateEnter(animator, {}, 0);
    EXPECT_FALSE(dwelling->IsWaitingForPickUpAnimationEnd());
}

}  // namespace ground_and_indicators_game_tests
}  // namespace fd::test
