#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/CameraSwipeMode.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "platform/engine/Vector2Int.h"
#include "roads/traffic/SectorRoadsCopy.h"
#include "roads/traffic/SectorRoadsSnapshot.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "views/map/MapViewWindow.h"
#include "views/map/RoadViewGrid.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/RoadMapObjectView.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"
#include "vocabulary/MapObjectintTypes.h"
#include "vocabulary/Vector2F.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace waiting_roads_game_tests {

using engine::Vector2Int;
using fd::testing::WholeGame;

// The sample city grown tenfold, under a narrow window when given (under the defaults the
// tenfold Town lies whole in the window and every road has its view).
std::unique_ptr<WholeGame> StartGrown(MapViewWindowSettings* settings) {
    WholeGame::Options options;
    options.server.cityScale = 10;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    if (settings != nullptr) {
        options.rebind = [settings](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<MapViewWindowSettings>().ToValue(*settings);
        };
    }
    auto game = std::make_unique<WholeGame>(std::move(options));
    EXPECT_TRUE(game->ServerStarted()) << game->Server().LastError();
    EXPECT_TRUE(game->StartUpToTheChainsEnd());
    EXPECT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
    return game;
}

CityMapView& TownOf(WholeGame& game) {
    CityMapView* town = game.Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    EXPECT_NE(town, nullptr);
    return *town;
}

SectorRoadsSnapshot TrafficCopyOf(WholeGame& game) {
    const CityMapView& town = TownOf(game);
    const SectorBlockedCells blocked(*game.Get<IGridBlockerService>(),
                                     Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)),
                                     town.MapWidth, town.MapHeight);
    return CopySectorRoads(town, {0, 0}, std::nullopt, blocked);
}

bool IsRoadPiece(MapObjectintTypes kind) {
    return kind == MapObjectintTypes::Road || kind == MapObjectintTypes::IntercityRoad ||
           kind == MapObjectintTypes::Walls || kind == MapObjectintTypes::Tiles;
}

// What the view in a piece's cell shows: whether it is a road view, and then its mask and sprite.
struct Look {
    bool roadView = false;
    std::uint32_t mask = 0;
    std::string sprite;
    friend bool operator==(const Look&, const Look&) = default;
};

std::optional<Look> LookAt(const CityMapView& town, const IMapObject& model) {
    const RoadViewGrid* grid =
        model.MapObjectType() == MapObjectintTypes::Tiles ? town.TileGrid() : town.RoadGrid();
    const MapObjectView* view = grid->GetRoad({model.MapPosition().intX(), model.MapPosition().intY()});
    if (view == nullptr) {
        return std::nullopt;
    }
    const auto* road = dynamic_cast<const RoadMapObjectView*>(view);
    return road != nullptr ? Look{true, road->NewRoadTileType(), road->DrawnSprite()} : Look{};
}

// A grown city under a narrow window: its far roads and tiles wait without views, yet each stands
// in its grid's cell, the traffic copies the same drivable roads and finds the same entry as in a
// game where every road has its view; a pan gives the roads it reaches their views, each showing
// the look the same road shows in that game.
TEST(WaitingRoadsGameTest, FarRoadsWaitInTheirCellsAndShowTheirLooksWhenThePanReachesThem) {
    MapViewWindowSettings narrow{0.0f, 0, 2, 8};
    const auto windowed = StartGrown(&narrow);
    const auto whole = StartGrown(nullptr);
    CityMapView& town = TownOf(*windowed);
    CityMapView& wholeTown = TownOf(*whole);
    ASSERT_EQ(wholeTown.WaitingCount(), 0U);
    ASSERT_GT(town.RoadGrid()->WaitingRoadCount(), 0U) << "the grown Town's roads reach past the window";
    ASSERT_GT(town.TileGrid()->WaitingRoadCount(), 0U);

    // Every piece of the map stands in its grid's cell, with a view or waiting for one.
    std::vector<std::shared_ptr<IMapObject>> waitingRoads;
    for (const std::shared_ptr<IMapObject>& model : town.CityMapModel()->GetMapObjects()) {
        if (!IsRoadPiece(model->MapObjectType())) {
            continue;
        }
        const RoadViewGrid* grid =
            model->MapObjectType() == MapObjectintTypes::Tiles ? town.TileGrid() : town.RoadGrid();
        EXPECT_EQ(grid->GetModel({model->MapPosition().intX(), model->MapPosition().intY()}), model)
            << model->MapID().Value();
        if (town.IsWaitingForView(model->MapID()) && model->MapObjectType() == MapObjectintTypes::Road) {
            waitingRoads.push_back(model);
        }
    }
    ASSERT_FALSE(waitingRoads.empty());

    const SectorRoadsSnapshot roads = TrafficCopyOf(*windowed);
    const SectorRoadsSnapshot wholeRoads = TrafficCopyOf(*whole);
    EXPECT_EQ(roads.freeRoad, wholeRoads.freeRoad) << "the cars drive on the same cells";
    EXPECT_EQ(roads.values, wholeRoads.values);
    EXPECT_EQ(EntryRoadTileOf(town, *town.CityMapModel()),
              EntryRoadTileOf(wholeTown, *wholeTown.CityMapModel()));

    // Pan to a road of a far copy.
    const std::shared_ptr<IMapObject> target = waitingRoads.back();
    std::size_t roadsMadeLate = 0;
    const signals::ScopedConnection listening =
        town.OnViewMadeLate().AddListener([&roadsMadeLate](MapObjectView* view) {
            const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
            if (model != nullptr && IsRoadPiece(model->MapObjectType())) {
                ++roadsMadeLate;
            }
        });
    const std::size_t viewsBefore = town.RoadGrid()->RoadCount() + town.TileGrid()->RoadCount();
    windowed->Get<IGameCamera>()->SwipeTo(target->MapPosition(), CameraSwipeMode::Jump, std::nullopt, true);
    for (int frame = 0; frame < 120 && town.IsWaitingForView(target->MapID()); ++frame) {
        windowed->RunFrames(1);
    }
    windowed->RunFrames(3);
    ASSERT_FALSE(town.IsWaitingForView(target->MapID())) << "the pan reached the road";
    EXPECT_GT(roadsMadeLate, 0U);
    EXPECT_EQ(town.RoadGrid()->RoadCount() + town.TileGrid()->RoadCount(), viewsBefore + roadsMadeLate);

    std::size_t compared = 0;
    for (const std::shared_ptr<IMapObject>& model : town.CityMapModel()->GetMapObjects()) {
        if (!IsRoadPiece(model->MapObjectType())) {
            continue;
        }
        const std::optional<Look> look = LookAt(town, *model);
        if (!look.has_value()) {
            continue;
        }
        const std::shared_ptr<IMapObject> same = wholeTown.CityMapModel()->GetMapObjectById(model->MapID());
        ASSERT_NE(same, nullptr) << model->MapID().Value();
        EXPECT_TRUE(look->roadView) << model->MapID().Value();
        EXPECT_EQ(look, LookAt(wholeTown, *same)) << model->MapID().Value();
        ++compared;
    }
    EXPECT_EQ(compared, viewsBefore + roadsMadeLate);
}

}  // namespace waiting_roads_game_tests
}  // namespace fd::test
