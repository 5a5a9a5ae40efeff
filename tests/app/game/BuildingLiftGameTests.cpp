/*
 * Lifts a placed house in build mode, drags its view onto a cell held by another building and lets
 * go, then follows the landing through the view, the model, the town's grid, the log and the
 * server's recorded requests. The fixture loads the catalogue and sectors, and the test picks its
 * house and occupied cell from what the city holds. The landing cell is asked of the placement
 * service before the release, so the drop is compared with that answer and not with fixed
 * coordinates.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "citylife/effects/RecordingVfxManager.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "support/CityGameManager.h"
#include "support/CityLoad.h"
#include "support/MapViewStandIn.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/components/MapObjectDrag.h"
#include "views/mapobjects/components/MapObjectSelect.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace building_lift_game_tests {

using fd::testing::CellOf;

using fd::testing::CityGameManager;
using fd::testing::MapViewStandIn;
using fd::testing::WholeGame;

using fd::testing::Parameter;

// The sample city loaded against the local server with the stand-in map views, whose views carry
// the selection, drag and building animations components of the real bindings.
class BuildingLiftGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.channels = options.channels | LoggingChannel::Buildings | LoggingChannel::Map;
        options.rebind = [](FarrowdaleGameContext& context) { CityGameManager::BindInto(context); };
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        views = std::make_unique<MapViewStandIn>(game->Engine(), game->Context()->GetInjectionBinder());
        ASSERT_TRUE(fd::testing::LoadCatalogue(*game));
        ASSERT_TRUE(fd::testing::LoadSectors(*game, maps));
        controller = game->Get<IConstructionController>().get();
        placement = game->Get<IMapObjectPlacementService>().get();
        town = maps.at(BusinessSectorsTypes::Town);
    }

    // A PUT on a single building counts whatever its action, so the test compares counts and
    // checks the action itself. The trailing slash keeps out requests to /v1/user/building, the
    // path a construction is posted to.
    std::vector<localserver::RecordedRequest> MovesSent() const {
        std::vector<localserver::RecordedRequest> moves;
        for (const auto& request : game->Requests()) {
            if (request.method == "PUT" && request.path.rfind("/v1/user/building/", 0) == 0) {
                moves.push_back(request);
            }
        }
        return moves;
    }

    // Members are destroyed in reverse order, so the views go before the game whose engine and
    // binder they were built on.
    std::unique_ptr<WholeGame> game;
    fd::testing::SectorMaps maps;
    std::shared_ptr<ICityMap> town;
    std::unique_ptr<MapViewStandIn> views;
    IConstructionController* controller = nullptr;
    IMapObjectPlacementService* placement = nullptr;
};

// A placed house lifted in build mode, dragged onto another building and let go lands on the
// nearest free cell: its model moves there on the map, the move goes to the server, and the view
// glides there refusing taps until it arrives.
TEST_F(BuildingLiftGameTest, AHouseReleasedOnATakenCellLandsOnTheNearestFreeCellAndTheServerHearsTheMove) {
    const auto& objects = town->GetMapObjects();
    // The house needs a positive map id, which the path of the move must contain, and a 2 x 2
    // footprint, which the distance condition below relies on.
    const auto movable = std::find_if(objects.begin(), objects.end(), [](const auto& object) {
        return object->MapID().Value() > 0 && object->IsMovable() && !object->IsBlocked() &&
               object->Dimensions().intX() == 2 && object->Dimensions().intY() == 2;
    });
    ASSERT_NE(movable, objects.end());
    const std::shared_ptr<IMapObject> house = *movable;
    const engine::Vector2Int home = CellOf(*house);
    // More than 2 cells away on one axis keeps the target clear of the house's own footprint. With
    // the house at (10, 10), an object at (12, 11) is passed over and one at (13, 10) will do, as
    // 3 > 2.
    const auto occupant = std::find_if(objects.begin(), objects.end(), [&](const auto& object) {
        return object != house && object->MapID().Value() > 0 &&
               object->MapObjectType() != MapObjectintTypes::Tiles &&
               (std::abs(CellOf(*object).x - home.x) > 2 || std::abs(CellOf(*object).y - home.y) > 2);
    });
    ASSERT_NE(occupant, objects.end());
    const engine::Vector2Int taken = CellOf(**occupant);
    // The object list and the grid must agree that this cell is taken, or the drop would need no
    // search.
    ASSERT_EQ(
        town->CityGrid().GetMapObject(Vector2F(static_cast<float>(taken.x), static_cast<float>(taken.y))),
        *occupant);

    MapObjectView& view = views->Show(house);
    BuildingAnimationsComponent* animations = view.BuildingAnimationsComponent();
    ASSERT_NE(animations, nullptr);
    auto vfx = game->Get<RecordingVfxManager>();
    ASSERT_NE(vfx, nullptr) << "the effects manager of the running game";
    const int liftsBefore = vfx->CountOf("buildings/lift2");

    controller->ActivateBuildingMode(view);
    ASSERT_TRUE(controller->IsBuildModeEnabled());
    ASSERT_TRUE(view.SelectComponent()->IsSelected());
    EXPECT_EQ(animations->Status(), BuildingStatus::LiftingAsSelected);
    EXPECT_EQ(vfx->CountOf("buildings/lift2"), liftsBefore + 1);
    game->RunFrames(30);

    // The drag moves the view's cell alone; the model keeps its home cell until the release, which
    // is why the request's source is expected to be home.
    view.DragComponent()->MoveToCell(taken);
    ASSERT_EQ(view.GridPosition(), taken);
    game->RunFrames(5);
    // Asked before the release: afterwards the house itself stands on the found cell, and the same
    // search could answer differently.
    const auto expected = placement->GetFirstNotBlockedPosition(taken, placement->GetSearchData(*house));
    ASSERT_TRUE(expected.has_value());
    ASSERT_NE(*expected, taken);

    const std::size_t movesBefore = MovesSent().size();
    // The finger lets go: the house is deselected.
    view.SelectComponent()->ChangeSelect(false);
    // No frame runs between the release and these checks, so the model, the grid and the view's
    // cell must have changed within ChangeSelect; the glide is what takes time.
    EXPECT_FALSE(view.SelectComponent()->IsSelected());
    EXPECT_EQ(animations->Status(), BuildingStatus::Landing);
    EXPECT_EQ(view.GridPosition(), *expected);
    EXPECT_EQ(CellOf(*house), *expected);
    EXPECT_EQ(town->CityGrid().GetMapObject(Vector2F(static_cast<float>(home.x), static_cast<float>(home.y))),
              nullptr)
        << "it left its own cell";
    EXPECT_EQ(town->CityGrid().GetMapObject(
                  Vector2F(static_cast<float>(expected->x), static_cast<float>(expected->y))),
              house);
    EXPECT_EQ(
        town->CityGrid().GetMapObject(Vector2F(static_cast<float>(taken.x), static_cast<float>(taken.y))),
        *occupant)
        << "the other building keeps its cell";
    EXPECT_FALSE(view.Interactable) << "taps are refused while the view glides";
    EXPECT_GE(
        game->LogCount("MoveMapObject (" + std::to_string(home.x) + ", " + std::to_string(home.y) + ") => (" +
                       std::to_string(expected->x) + ", " + std::to_string(expected->y) + ")"),
        1u)
        << game->LogText();

    // The request shows up after further frames. The newest entry is taken as the move, then its
    // id, action and both cells are checked.
    ASSERT_TRUE(game->RunUntil([&] { return MovesSent().size() > movesBefore; })) << game->LogText();
    const auto moves = MovesSent();
    const auto& sent = moves.back();
    EXPECT_NE(sent.path.find(std::to_string(house->MapID().Value())), std::string::npos) << sent.path;
    EXPECT_EQ(Parameter(sent, "action"), "moving");
    EXPECT_EQ(Parameter(sent, "source_x"), std::to_string(home.x)) << "the model moves from its own cell";
    EXPECT_EQ(Parameter(sent, "source_y"), std::to_string(home.y));
    EXPECT_EQ(Parameter(sent, "target_x"), std::to_string(expected->x));
    EXPECT_EQ(Parameter(sent, "target_y"), std::to_string(expected->y));
    ASSERT_TRUE(game->RunUntil([&] { return view.Interactable; }, 60));
    EXPECT_EQ(animations->Status(), BuildingStatus::Default);
}

}  // namespace building_lift_game_tests
}  // namespace fd::test
