/*
 * Walls in one free Town cell with four unmovable rocks in the running game and checks that the
 * cell counts as blocked until a rock is taken away. The fixture starts the game and loads the
 * catalogue and the sectors; the test then finds open ground, builds the wall and only then
 * initialises the block service. Removing a rock and dispatching the removal signal asks for a new
 * pass, which runs on a later frame. The results are read both from the block service and from the
 * grid blocker service.
 */
#include <memory>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/map/BlockService.h"
#include "city/map/CitySectors.h"
#include "city/mapobjects/MapBuilding.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBlockService.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/CityLoad.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace blocked_cells_game_tests {

using engine::Vector2Int;
using fd::testing::WholeGame;

// An unmovable rock: a building that cannot be moved, with nothing to tear down when it goes.
class Rock final : public MapBuilding {
public:
    void RemoveMapObject() override {}
};

// The sample city loaded into the running game; the blocked-cell service of the context computes
// its Town and follows the map's removals through the context's signals.
class BlockedCellsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        // Adds the map channel to the default ones instead of replacing them.
        options.channels = options.channels | LoggingChannel::Map;
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(fd::testing::LoadCatalogue(*game));
        ASSERT_TRUE(fd::testing::LoadSectors(*game, maps));
    }

    // A free cell of the Town whose side neighbours and their neighbours are free and unlocked.
    bool FindOpenGround(const ICityMap& town, Vector2Int& found) const {
        const ICityGrid& grid = town.CityGrid();
        // The bounds are checked first, so the lookups after it get only cells of the grid. A map
        // without a locked-sector map counts as unlocked everywhere.
        const auto open = [&](int x, int y) {
            return grid.Contains(x, y) && grid.GetMapObject(Vector2F(x, y)) == nullptr &&
                   (town.SubLockedMap() == nullptr ||
                    !town.SubLockedMap()->ContainsLockedSectors({x, y}, {1, 1}));
        };
        // Starting at 2 and ending 2 short keeps the 5 x 5 square inside: with a width of 10, x
        // runs from 2 to 7 and the square spans 0 to 9. A grid narrower than 5 is never searched.
        for (int x = 2; x < grid.Width() - 2; ++x) {
            for (int y = 2; y < grid.Height() - 2; ++y) {
                bool all = true;
                // All 25 cells must be open, corners included: the cell itself, the ring for the
                // wall and the ground beyond it. The first closed cell ends both loops.
                for (int dx = -2; dx <= 2 && all; ++dx) {
                    for (int dy = -2; dy <= 2 && all; ++dy) {
                        all = open(x + dx, y + dy);
                    }
                }
                if (all) {
                    found = {x, y};
                    return true;
                }
            }
        }
        // The output cell is left as it was when nothing is found.
        return false;
    }

    // Declared before the maps, so the maps are released while the game still exists.
    std::unique_ptr<WholeGame> game;
    fd::testing::SectorMaps maps;
};

TEST_F(BlockedCellsGameTest, AWallRemovedThroughTheContextFreesTheEnclosedCellOneFrameLater) {
    const std::shared_ptr<IBlockService> blocks = game->Get<IBlockService>();
    const std::shared_ptr<BlockService> service = game->Get<BlockService>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(dynamic_cast<BlockService*>(blocks.get()), service.get()) << "one instance under both keys";

    const std::shared_ptr<ICityMap>& town = maps.at(BusinessSectorsTypes::Town);
    Vector2Int pocket;
    ASSERT_TRUE(FindOpenGround(*town, pocket));
    std::vector<std::shared_ptr<Rock>> wall;
    int mapId = 90000;
    // Only the four sides are closed; the diagonal cells stay open, so the test also relies on
    // paths not passing corners. For a pocket at (5, 5) the rocks stand at (4, 5), (6, 5), (5, 4)
    // and (5, 6), with ids 90001 to 90004.
    for (const Vector2Int side : {Vector2Int{-1, 0}, Vector2Int{1, 0}, Vector2Int{0, -1}, Vector2Int{0, 1}}) {
        auto rock = std::make_shared<Rock>();
        rock->MapID(Id_IMapObject(++mapId));
        rock->Dimensions(Vector2F(1, 1));
        rock->IsMovable(false);
        rock->SectorId(Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)));
        town->AddObject(rock, pocket + side);
        wall.push_back(rock);
    }

    // Called once the wall stands; the pocket is expected to be blocked right after these two
    // calls, with no frame in between.
    service->Init();
    service->PostInit();
    EXPECT_TRUE(service->HasDecorationConfigs()) << "the shipped settings assets are found by name";
    const auto blocker = game->Get<IGridBlockerService>();
    const Id<IBusinessSector> townId{static_cast<int>(BusinessSectorsTypes::Town)};
    EXPECT_TRUE(service->IsCellBlocked(BusinessSectorsTypes::Town, pocket));
    EXPECT_TRUE(blocker->GetBlockedState(townId, pocket, {BlockReason::UnmovableBlockPath}));
    // Two cells to the right lies just behind the rock at (1, 0), and the search has already made
    // sure that this cell is free.
    EXPECT_FALSE(service->IsCellBlocked(BusinessSectorsTypes::Town, pocket + Vector2Int{2, 0}))
        << "open ground beside the wall reaches the target";

    int executed = 0;
    // Added after the first checks, so it counts only passes that run from here on.
    auto counting = game->Get<SignalOnRecaclutationExecuted>()->AddListener([&executed] { ++executed; });
    // The left rock leaves the map before the signal announces it, so the new pass finds the gap
    // already open.
    town->RemoveMapObject(wall[0]);
    game->Get<SignalOnMapObjectRemoved>()->Dispatch(wall[0]);
    EXPECT_TRUE(service->IsCellBlocked(BusinessSectorsTypes::Town, pocket))
        << "the pass waits for the next frame";
    // Waits for exactly one pass; two passes before the condition is next looked at would never
    // match.
    ASSERT_TRUE(game->RunUntil([&] { return executed == 1; }));
    EXPECT_FALSE(service->IsCellBlocked(BusinessSectorsTypes::Town, pocket));
    EXPECT_FALSE(blocker->IsBlocked(townId, pocket)) << "the hold is released";
    service->Dispose();
}

}  // namespace blocked_cells_game_tests
}  // namespace fd::test
