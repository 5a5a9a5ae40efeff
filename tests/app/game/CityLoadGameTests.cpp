#include <map>
#include <memory>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/map/CitySectors.h"
#include "city/map/UnlockSectorService.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/CityLoad.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_load_game_tests {

using fd::testing::WholeGame;

// The three sector maps of the local server's sample city, loaded and initialised as the city map
// load does: each map is read through the context's converters on a worker, given its sector and
// its locked sectors, added to the city and initialised over frames.
class CityLoadGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.channels = options.channels | LoggingChannel::Map | LoggingChannel::Buildings;
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(fd::testing::LoadCatalogue(*game));
    }

    ::testing::AssertionResult LoadSectors() { return fd::testing::LoadSectors(*game, maps); }

    std::unique_ptr<WholeGame> game;
    fd::testing::SectorMaps maps;
};

TEST_F(CityLoadGameTest, TheSampleCityLandsOnThreeGrids) {
    ASSERT_TRUE(LoadSectors());
    for (const auto& [sector, map] : maps) {
        SCOPED_TRACE(static_cast<int>(sector));
        const ICityGrid& grid = map->CityGrid();
        EXPECT_EQ(grid.Width(), map->GetMapSize().Width);
        EXPECT_EQ(grid.Height(), map->GetMapSize().Height);
        EXPECT_FALSE(map->GetMapObjects().empty());
        // Every placed object stands on each cell of its footprint that lies in the grid.
        for (const auto& object : map->GetMapObjects()) {
            const Vector2F at = object->MapPosition();
            if (at.intX() == -10 && at.intY() == -10) {
                EXPECT_EQ(map->GetMapObject(object->MapID()), nullptr);
                continue;
            }
            if (!object->LockedSectorId().empty() && object->MapObjectType() != MapObjectintTypes::Road) {
                continue;
            }
            if (object->MapObjectType() == MapObjectintTypes::Tiles) {
                continue;
            }
            EXPECT_EQ(map->GetMapObject(object->MapID()), object);
            EXPECT_EQ(grid.GetMapObject(at), object) << object->MapID().Value();
        }
        // A cell is taken when an object stands on it or a locked sector covers it, once either way.
        int taken = 0;
        for (int x = 0; x < grid.Width(); ++x) {
            for (int y = 0; y < grid.Height(); ++y) {
                if (grid.GetMapObject(Vector2F(x, y)) != nullptr ||
                    map->SubLockedMap()->ContainsLockedSectors({x, y}, {1, 1})) {
                    ++taken;
                }
            }
        }
        EXPECT_EQ(map->GetOccupiedCellsCount(), taken);
        EXPECT_EQ(static_cast<int>(map->GetEmptyCells().size()), grid.Width() * grid.Height() - taken);
        EXPECT_EQ(map->GetTotalCellsCount(), grid.Width() * grid.Height());
    }
    // The town's buildings in its locked sectors wait in the game's hidden list; the road is placed.
    std::vector<int> hidden;
    for (const auto& record : game->Get<UnlockSectorService>()->HiddenBuildings()) {
        hidden.push_back(record->MapID().Value());
    }
    EXPECT_EQ(hidden, (std::vector<int>{107, 114}));
    const auto& town = maps.at(BusinessSectorsTypes::Town);
    EXPECT_EQ(town->GetMapObject(Id_IMapObject(108)), town->GetMapObject(Vector2F(26, 8)));
    EXPECT_NE(town->GetMapObject(Id_IMapObject(108)), nullptr);
    // The object at (-10, -10) is kept but not placed.
    EXPECT_EQ(town->GetMapObject(Id_IMapObject(106)), nullptr);
    EXPECT_EQ(town->GetMapObjects().size(), 41u);
}

}  // namespace city_load_game_tests
}  // namespace fd::test
