#include <memory>
#include <optional>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "platform/engine/Vector2Int.h"
#include "roads/traffic/AStarNavigationMap.h"
#include "roads/traffic/RoadIslands.h"
#include "roads/traffic/SectorRoadsCopy.h"
#include "roads/traffic/SectorRoadsSnapshot.h"
#include "roads/traffic/TrafficBake.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "vocabulary/BusinessSectorsTypes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace traffic_roads_game_tests {

using engine::Vector2Int;
using fd::testing::WholeGame;

// The started game's sector maps, copied and baked as a rebuild of the traffic does: the
// islands lie on the maps' drivable roads and the cars' searches stay on them.
TEST(TrafficRoadsGameTest, TheStartedCitysRoadsBakeIntoIslandsAndDrivablePaths) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(std::move(options));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    game.RunFrames(10);

    const CityMapView* town = game.Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    const SectorRoadsSnapshot roads = CopySectorRoads(*town, {0, 0}, std::nullopt);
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

}  // namespace traffic_roads_game_tests
}  // namespace fd::test
