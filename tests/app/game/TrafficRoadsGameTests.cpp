#include <memory>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2Int.h"
#include "roads/traffic/AStarNavigationMap.h"
#include "roads/traffic/RoadIslands.h"
#include "roads/traffic/SectorRoadsCopy.h"
#include "roads/traffic/SectorRoadsSnapshot.h"
#include "roads/traffic/TrafficBake.h"
#include "roads/traffic/TrafficService.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "views/map/RoadViewGrid.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/RoadMapObjectView.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"
#include "vocabulary/MapObjectintTypes.h"
#include "vocabulary/Vector2F.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace traffic_roads_game_tests {

using engine::Vector2Int;
using fd::testing::WholeGame;

// The started game's sector maps, copied and baked as a rebuild of the traffic does: the
// islands lie on the maps' drivable roads and the cars' searches stay on them. The copy of the
// road grid's drivable cells and the kept blocked cells reads what asking every road's model reads.
TEST(TrafficRoadsGameTest, TheStartedCitysRoadsBakeIntoIslandsAndDrivablePaths) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(std::move(options));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    game.RunFrames(10);

    const CityMapView* town = game.Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    const SectorBlockedCells blocked(*game.Get<IGridBlockerService>(),
                                     Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)),
                                     town->MapWidth, town->MapHeight);
    const SectorRoadsSnapshot roads = CopySectorRoads(*town, {0, 0}, std::nullopt, blocked);
    const SectorRoadsSnapshot walked = CopySectorRoadsByWalk(*town, {0, 0}, std::nullopt);
    EXPECT_EQ(roads.freeRoad, walked.freeRoad);
    EXPECT_EQ(roads.values, walked.values);
    // The entry road found through the road grid is the one the walk of the map's objects finds.
    for (const auto& [sector, view] : game.Get<IGameManager>()->CityMapViews()) {
        ASSERT_NE(view->CityMapModel(), nullptr);
        EXPECT_EQ(EntryRoadTileOf(*view, *view->CityMapModel()), EntryRoadTileByWalk(*view->CityMapModel()))
            << ToString(sector);
    }
    ASSERT_TRUE(EntryRoadTileByWalk(*town->CityMapModel()).has_value())
        << "the sample Town has its entry road";
    ASSERT_EQ(roads.width, town->MapWidth);
    ASSERT_EQ(roads.height, town->MapHeight);
    const TrafficBakeResult baked = BakeTraffic({roads});

    const RoadIslandList islands = baked.islands->GetIslandsOf(BusinessSectorsTypes::Town);
    ASSERT_FALSE(islands.empty()) << "the sample Town has roads";
    std::size_t tiles = 0;
    for (const auto& island : islands) {
        tiles += island->Coords().size();
        EXPECT_FALSE(island->Corners().empty());
        for (const Vector2Int tile : island->Coords()) {
            EXPECT_TRUE(roads.IsFreeRoad(tile));
            EXPECT_TRUE(baked.map->IsWalkable(tile - baked.map->Origin()));
        }
    }
    EXPECT_EQ(tiles, baked.map->Collect(static_cast<int>(BusinessSectorsTypes::Town)).size());

    // A car of the largest island drives from its first corner to its last over road cells only.
    const RoadIsland& largest = *islands.back();
    const Vector2Int from = largest.Corners().front() - baked.map->Origin();
    const Vector2Int to = largest.Corners().back() - baked.map->Origin();
    const std::vector<Vector2Int> path = baked.map->FindPath(from, to);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), from);
    EXPECT_EQ(path.back(), to);
    for (const Vector2Int cell : path) {
        EXPECT_TRUE(roads.IsFreeRoad(cell + baked.map->Origin()));
    }
}

// The copy a rebuild makes (the road grid's drivable cells and the kept blocked cells) against
// asking every road's model, after each step of random edits to the started Town's roads with the
// game's road models and grid blocker: roads added (some walls, some covering two cells), replaced,
// removed one by one or by rectangle, and cells blocked and freed for two reasons. The grid's list
// of entry roads follows the same edits.
TEST(TrafficRoadsGameTest, TheCopyOfDrivableAndBlockedCellsMatchesAskingEveryRoad) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(std::move(options));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    game.RunFrames(10);

    CityMapView* town = game.Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    RoadViewGrid& grid = *town->RoadGrid();
    grid.updateRoadTiles = false;  // the looks are not what is compared
    const std::shared_ptr<IGridBlockerService> blocker = game.Get<IGridBlockerService>();
    const Id<IBusinessSector> sectorId(static_cast<int>(BusinessSectorsTypes::Town));
    // Made before the edits: it follows them from here on.
    const SectorBlockedCells blocked(*blocker, sectorId, town->MapWidth, town->MapHeight);
    const std::shared_ptr<ICityMapSettings> settings = game.Get<ICityMapSettings>();

    std::mt19937 random(65);
    const auto cellIn = [&](int margin) {
        return Vector2Int{
            static_cast<int>(random() % static_cast<unsigned>(town->MapWidth + margin)) - margin / 2,
            static_cast<int>(random() % static_cast<unsigned>(town->MapHeight + margin)) - margin / 2};
    };
    std::vector<RoadMapObjectView*> added;
    std::vector<std::shared_ptr<IMapObject>> models;
    const Vector2Int entry{1, 2};
    for (int step = 0; step < 400; ++step) {
        const unsigned action = random() % 10;
        if (action < 4) {
            const Vector2Int cell = cellIn(0);
            auto& road = game.Engine()
                             .CreateGameObject("Road", &town->GetGameObject())
                             .AddComponent<RoadMapObjectView>();
            auto services = std::make_shared<MapObjectView::Services>();
            services->jCityMapSettings = settings.get();
            road.jServices.Set(services);
            road.SetGridPosition(cell);
            std::shared_ptr<IMapObject> model = game.Get<IRoad>();
            const unsigned kind = random() % 8;
            model->MapObjectType(kind == 0   ? MapObjectintTypes::Walls
                                 : kind == 1 ? MapObjectintTypes::IntercityRoad
                                             : MapObjectintTypes::Road);
            model->SectorId(sectorId);
            model->MapPosition(Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y)));
            model->Dimensions(kind == 2 ? Vector2F(2.0f, 1.0f) : Vector2F(1.0f, 1.0f));
            if (kind == 3) {
                model->Level(TrafficService::FIRST_ROAD_TILE_LEVEL);
            }
            road.MapObjectModel(model);
            models.push_back(std::move(model));
            grid.AddRoad(road);
            added.push_back(&road);
        } else if (action < 6 && !added.empty()) {
            const std::size_t which = random() % added.size();
            grid.RemoveRoad(*added[which]);
            added.erase(added.begin() + static_cast<std::ptrdiff_t>(which));
        } else if (action == 6) {
            const Vector2Int corner = cellIn(4);
            grid.RemoveTilesByPosition(Vector2F(static_cast<float>(corner.x), static_cast<float>(corner.y)),
                                       Vector2F(2.0f, 2.0f));
        } else {
            // Cells off the map are told too and must change nothing.
            const Vector2Int cell = cellIn(4);
            const BlockReason reason =
                random() % 2 == 0 ? BlockReason::LockedArea : BlockReason::UnmovableBlockPath;
            blocker->SetBlockedState(sectorId, cell, reason, action != 9);
        }
        const SectorRoadsSnapshot copied = CopySectorRoads(*town, {3, 4}, entry, blocked);
        const SectorRoadsSnapshot walked = CopySectorRoadsByWalk(*town, {3, 4}, entry);
        ASSERT_EQ(copied.freeRoad, walked.freeRoad) << "after step " << step;
        ASSERT_EQ(copied.values, walked.values) << "after step " << step;
        ASSERT_EQ(copied.offset, walked.offset);
        std::set<std::pair<int, int>> entryRoads;
        for (int x = 0; x < town->MapWidth; ++x) {
            for (int y = 0; y < town->MapHeight; ++y) {
                const MapObjectView* view = grid.GetRoad({x, y});
                if (view != nullptr && view->MapObjectModel() != nullptr &&
                    view->MapObjectModel()->Level() == TrafficService::FIRST_ROAD_TILE_LEVEL) {
                    entryRoads.emplace(x, y);
                }
            }
        }
        std::set<std::pair<int, int>> listed;
        for (const Vector2Int cell : grid.EntryRoadCells()) {
            listed.emplace(cell.x, cell.y);
        }
        ASSERT_EQ(listed, entryRoads) << "after step " << step;
        ASSERT_EQ(listed.size(), grid.EntryRoadCells().size()) << "a cell listed twice";
    }
}

}  // namespace traffic_roads_game_tests
}  // namespace fd::test
