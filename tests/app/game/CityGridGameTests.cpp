/*
 * Checks how buildings occupy the cells of a city grid and how the platforms service changes what
 * a search of that grid finds. Grids are created per request, while the platforms service is one
 * per context, so a building registered there affects searches on a grid that was made separately.
 * The tests place buildings with fixed map ids and sizes, then compare single cells, occupied
 * counts and log lines.
 */
#include <memory>
#include <string>
#include <vector>

#include "city/map/MCityGrid.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/IPlatformsService.h"
#include "contracts/city/map/SearchData.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "support/CityMapStubs.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_grid_game_tests {

using fd::testing::WholeGame;

class CityGridGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
    }

    // A building made by the running context.
    std::shared_ptr<IMapBuilding> Building(int mapId, Vector2F dimensions) {
        // The tests place several buildings side by side, so each call has to yield a separate
        // object; a shared one would have its map id and size overwritten by the next call.
        const auto building = game.Get<IMapBuilding>();
        building->MapID(mapId);
        building->Dimensions(dimensions);
        building->MapObjectType(MapObjectintTypes::DwellingHouse);
        building->IsVerificated(true);
        return building;
    }

    // Takes a grid from the context and gives it its cells before handing it out, so callers can
    // place objects at once.
    std::shared_ptr<ICityGrid> Grid(int width, int height) {
        const auto grid = game.Get<ICityGrid>();
        grid->CreateGrid(width, height);
        return grid;
    }

    WholeGame game;
};

TEST_F(CityGridGameTest, EachRequestGetsAGridOfItsOwnWithTheShippedTileSize) {
    const auto first = Grid(4, 4);
    const auto second = Grid(4, 4);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    const float scale = game.Get<ICityMapSettings>()->GridCellScale();
    // With a scale of zero the position compared below would be (0, 0) whichever cell was asked
    // for, so the shipped scale must be positive first.
    ASSERT_GT(scale, 0.0f);
    // Column and row differ on purpose: exchanging x and y would give (2, 3) times the scale and
    // fail.
    EXPECT_EQ(first->Cell(3, 2)->GlobalPosition, Vector2F(3.0f * scale, 2.0f * scale));

    // Occupying a cell of one grid must leave the other at zero, which shows that the two share no
    // cells even though their sizes match.
    first->SetMapObject({0, 0}, Building(1, {1, 1}));
    EXPECT_EQ(first->OccupiedCellsCount(), 1);
    EXPECT_EQ(second->OccupiedCellsCount(), 0);
}

TEST_F(CityGridGameTest, ABuildingPastTheEdgeIsClippedAndItsRemovalKeepsTheNeighbour) {
    const auto grid = Grid(10, 10);
    const auto edge = Building(1, {3, 2});
    // A 3 by 2 building at (9, 9) covers x 9 to 11 and y 9 to 10, six cells in all. Only (9, 9)
    // lies on a 10 by 10 grid, so one cell is occupied and the other five are each logged.
    grid->SetMapObject({9, 9}, edge);
    EXPECT_EQ(grid->GetMapObject({9.0f, 9.0f}), edge);
    EXPECT_EQ(grid->GetMapObject({10.0f, 9.0f}), nullptr);
    EXPECT_EQ(grid->Cell(11, 10), nullptr);
    EXPECT_EQ(grid->OccupiedCellsCount(), 1);
    EXPECT_EQ(game.LogCount("onto 10 10"), 5u);
    EXPECT_TRUE(game.Logged("11, 10 onto 10 10"));

    const auto removed = Building(2, {2, 2});
    const auto neighbour = Building(3, {2, 2});
    // `removed` fills x 0 to 1 and `neighbour` x 2 to 3, both over y 0 to 1. Removal from (1, 0)
    // therefore passes over x 1 to 2 and meets two cells that belong to the neighbour.
    grid->SetMapObject({0, 0}, removed);
    grid->SetMapObject({2, 0}, neighbour);
    // Removed where it is said to stand, one cell to the right of where it stood.
    grid->RemoveMapObject({1, 0}, removed);
    for (const engine::Vector2Int cell : {engine::Vector2Int{2, 0}, engine::Vector2Int{2, 1},
                                          engine::Vector2Int{3, 0}, engine::Vector2Int{3, 1}}) {
        EXPECT_EQ(grid->Cell(cell.x, cell.y)->Value, neighbour) << cell.x << "," << cell.y;
    }
    // One clipped cell of `edge`, the two cells of `removed` at x 0 that the shifted removal
    // didn't reach, and all four of `neighbour`.
    EXPECT_EQ(grid->OccupiedCellsCount(), 1 + 2 + 4);
}

TEST_F(CityGridGameTest, ABuildingThatLeavesItsPlatformTakesItsCellsAgain) {
    const auto platforms = game.Get<IPlatformsService>();
    const auto grid = Grid(10, 10);
    StubCityMap map;
    SearchData context;
    // The context is given the address of the stub, so `map` is declared first and outlives it.
    context.CityMap = &map;
    // These ids match neither the platform 40 nor the building 41, so the search can't take the
    // building on the slot for the one being placed.
    context.BuildingMapId = 99;
    context.MapObjectId = {500, 1, 0};

    const auto platform = Building(40, {4, 4});
    const auto onSlot = Building(41, {2, 2});
    grid->SetMapObject({2, 2}, onSlot);
    platforms->SetIsPartOfPlatform(41, platform);
    // The building still stands in the grid's cells, but as part of a platform it doesn't count as
    // an obstacle. Releasing it changes this answer without touching the grid.
    EXPECT_FALSE(grid->ContainsOtherMapObjects({2, 2}, {3, 3}, context, false));
    platforms->ReleaseFromPlatform(41);
    EXPECT_TRUE(grid->ContainsOtherMapObjects({2, 2}, {3, 3}, context, false));

    // Removed from the map: through the context's signal and through the building's own removal.
    const auto removedBySignal = Building(42, {1, 1});
    const auto removedByItself = Building(43, {1, 1});
    // One building is registered by map id and the other by the object itself; both forms must be
    // undone when the building is removed.
    platforms->SetIsPartOfPlatform(42, platform);
    platforms->SetIsPartOfPlatform(removedByItself, platform);
    game.Get<SignalOnMapObjectRemoved>()->Dispatch(removedBySignal);
    removedByItself->RemoveMapObject();
    EXPECT_FALSE(platforms->IsPartOfPlatform(42));
    EXPECT_FALSE(platforms->IsPartOfPlatform(43));
    EXPECT_EQ(game.Get<IPlatformsService>(), platforms);
}

TEST_F(CityGridGameTest, ARegisteredBuildingFollowsTheCommitOfItsTemporaryMapId) {
    const auto platforms = game.Get<IPlatformsService>();
    // A negative map id stands for a building whose final id isn't known yet. CommitBuilding
    // replaces it with 77, and the platform entry must move to the new id and leave nothing under
    // -5.
    const auto building = Building(-5, {1, 1});
    platforms->SetIsPartOfPlatform(building, Building(40, {4, 4}));
    building->CommitBuilding(77);
    EXPECT_FALSE(platforms->IsPartOfPlatform(-5));
    EXPECT_TRUE(platforms->IsPartOfPlatform(77));
}

}  // namespace city_grid_game_tests
}  // namespace fd::test
