/*
 * Checks how drawn road rows become islands, car positions and a navigation map. The rows turn
 * into a road snapshot, which feeds either an IslandsCollection, whose islands the placement
 * service walks with a cursor, or BakeTraffic, which returns the map and the islands together. The
 * cursor carries over from request to request, so the order of the requests decides each expected
 * position. The logging channels are static state, opened before each fixture test and closed
 * after it, because several tests count captured log lines.
 */
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/roads/CarsData.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/engine/Vector2Int.h"
#include "roads/traffic/AStarNavigationMap.h"
#include "roads/traffic/RoadIslands.h"
#include "roads/traffic/SectorRoadsSnapshot.h"
#include "roads/traffic/TrafficBake.h"
#include "support/LogCounts.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace traffic_islands_tests {

using engine::Vector2Int;

// A sector's roads from text rows, top row first: '.' a free road, 'x' a blocked road, 'E' the
// entry tile (a free road), anything else no road.
SectorRoadsSnapshot RoadsOf(BusinessSectorsTypes sector, const std::vector<std::string>& rows,
                            Vector2Int offset = {0, 0}) {
    // There must be at least one row, since the width is read from the first, and no later row may
    // be shorter than that.
    SectorRoadsSnapshot roads;
    roads.sector = sector;
    roads.height = static_cast<int>(rows.size());
    roads.width = static_cast<int>(rows.front().size());
    roads.offset = offset;
    roads.freeRoad.assign(static_cast<std::size_t>(roads.width * roads.height), 0);
    // Everything starts as blocked and not free, so only '.' and 'E' are written below; an 'x' and
    // a blank give the same snapshot.
    roads.values.assign(roads.freeRoad.size(), SectorRoadsSnapshot::kBlocked);
    for (int y = 0; y < roads.height; ++y) {
        for (int x = 0; x < roads.width; ++x) {
            // Road y grows upwards while the rows run downwards, so the row index is mirrored:
            // with 3 rows, y = 0 reads row 2 and y = 2 reads row 0.
            const char mark =
                rows[static_cast<std::size_t>(roads.height - 1 - y)][static_cast<std::size_t>(x)];
            const std::size_t index = roads.IndexOf({x, y});
            if (mark == '.' || mark == 'E') {
                roads.freeRoad[index] = 1;
                roads.values[index] = mark == 'E' ? SectorRoadsSnapshot::kEntry : SectorRoadsSnapshot::kFree;
            }
        }
    }
    return roads;
}

// A collection holding, for the Town, islands of the given tile counts (straight rows).
std::shared_ptr<IslandsCollection> IslandsOfSizes(const std::vector<int>& sizes) {
    std::vector<std::string> rows;
    int width = 0;
    for (const int size : sizes) {
        width = std::max(width, size);
    }
    for (const int size : sizes) {
        rows.push_back(std::string(static_cast<std::size_t>(size), '.') +
                       std::string(static_cast<std::size_t>(width - size), ' '));
        // The blank row keeps neighbouring roads from touching; without it the stacked rows would
        // join into one island.
        rows.emplace_back(static_cast<std::size_t>(width), ' ');
    }
    auto islands = std::make_shared<IslandsCollection>();
    islands->CollectIslands(RoadsOf(BusinessSectorsTypes::Town, rows));
    return islands;
}

CarWithConditions TownCar(int id) {
    CarWithConditions car;
    car.Id = id;
    car.SectorId = BusinessSectorsTypes::Town;
    return car;
}

// The (island tile count, tile index) each of `cars` requests gets, {0, -1} for a refusal.
std::vector<std::pair<int, int>> Place(SimetricCarsPlacementService& placement, int cars) {
    std::vector<std::pair<int, int>> placed;
    for (int id = 1; id <= cars; ++id) {
        Vector2Int coord;
        std::shared_ptr<const RoadIsland> island;
        if (!placement.GetNextCoord(TownCar(id), coord, island)) {
            EXPECT_EQ(coord, Vector2Int(0, 0));
            EXPECT_EQ(island, nullptr);
            placed.emplace_back(0, -1);
            continue;
        }
        const auto& coords = island->Coords();
        // The index is the tile's place in the island's own tile order. A coordinate missing from
        // the island would give the island's size, one past the last valid index.
        const int index = static_cast<int>(std::find(coords.begin(), coords.end(), coord) - coords.begin());
        placed.emplace_back(static_cast<int>(coords.size()), index);
    }
    return placed;
}

TEST(RoadIslandsTest, IslandsAreTheConnectedFreeRoadsBySizeWithTheirCorners) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::vector<Vector2Int>> corners;  // per island, by size ascending
    };
    // Corners come in the order the flood reaches them. In the tee the junction (1, 1) is no
    // corner, while the closed loop has no dead end and lists all 8 tiles. The split road leaves
    // tiles 0 to 1 and 3 to 5, so the island of 2 comes before the island of 3.
    const std::vector<Case> cases = {
        {"straight road of 5", {"....."}, {{{0, 0}, {4, 0}}}},
        {"2 x 2 block", {"..", ".."}, {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}}},
        {"single tile", {" . "}, {{{1, 0}}}},
        {"a blocked tile splits a road", {"..x..."}, {{{0, 0}, {1, 0}}, {{3, 0}, {5, 0}}}},
        {"closed loop: every tile",
         {"...", ". .", "..."},
         {{{0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}, {0, 1}}}},
        {"a tee has three dead ends", {"...", " . "}, {{{0, 1}, {2, 1}, {1, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IslandsCollection islands;
        islands.CollectIslands(RoadsOf(BusinessSectorsTypes::Farm, c.rows));
        const RoadIslandList list = islands.GetIslandsOf(BusinessSectorsTypes::Farm);
        ASSERT_EQ(list.size(), c.corners.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->Corners(), c.corners[i]) << "island " << i;
        }
    }
    IslandsCollection none;
    EXPECT_TRUE(none.GetIslandsOf(BusinessSectorsTypes::Town).empty());
}

TEST(RoadIslandsTest, TheFloodListsTilesDepthFirstUpRightDownLeft) {
    IslandsCollection islands;
    islands.CollectIslands(RoadsOf(BusinessSectorsTypes::Town, {"...", ".  ", "..."}));
    const RoadIslandList list = islands.GetIslandsOf(BusinessSectorsTypes::Town);
    ASSERT_EQ(list.size(), 1u);
    // From (0, 2) the flood runs right to (2, 2), backs up to the start and only then goes down. A
    // breadth-first walk would list (0, 1) before (2, 2).
    const std::vector<Vector2Int> order = {{0, 2}, {1, 2}, {2, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}};
    EXPECT_EQ(list.front()->Coords(), order);
}

class CarsPlacementTest : public ::testing::Test {
protected:
    void SetUp() override { Logging::ActiveChannels(LoggingChannel::All); }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }
};

TEST_F(CarsPlacementTest, CarsSpreadEvenlyOverTheIslandsLargeEnough) {
    // The island of 4 is passed over, which leaves 22 tiles for 4 cars: 5.5, cut to a spacing of
    // 5. Two cars sit at 0 and 5 of the first island; the next step, 10, is its end and becomes 0
    // of the second.
    SimetricCarsPlacementService placement(5, 3, IslandsOfSizes({4, 10, 12}), {{1, 4}});
    EXPECT_EQ(placement.SpacingOf(1), 5);
    const std::vector<std::pair<int, int>> expected = {{10, 0}, {10, 5}, {12, 0}, {12, 5}};
    EXPECT_EQ(Place(placement, 4), expected);
}

TEST_F(CarsPlacementTest, TheCursorCarriesIntoTheNextIslandAndStopsAfterTheLast) {
    // 30 tiles over 9 cars would give a spacing of 3; the expected 4 equals the second constructor
    // argument, which acts as a lower bound.
    SimetricCarsPlacementService placement(1, 4, IslandsOfSizes({10, 10, 10}), {{1, 9}});
    EXPECT_EQ(placement.SpacingOf(1), 4);
    engine::ScopedLogCapture log;
    // Steps of 4 over 30 tiles in a row hit 0, 4, 8, 12, 16, 20, 24 and 28; tile 12 is index 2 of
    // the second island, tile 20 index 0 of the third. The ninth step, 32, lies past the end, and
    // that car is refused, not wrapped round to the first island.
    const std::vector<std::pair<int, int>> expected = {{10, 0}, {10, 4}, {10, 8}, {10, 2}, {10, 6},
                                                       {10, 0}, {10, 4}, {10, 8}, {0, -1}};
    EXPECT_EQ(Place(placement, 9), expected);
    EXPECT_EQ(CountLogged(log,
                          "Car with id: 9 can not get next coord. Last island index (3) >= "
                          "valid islands count (3)"),
              1);
}

TEST_F(CarsPlacementTest, ResetAndRecalculationMoveTheCursor) {
    SimetricCarsPlacementService placement(5, 3, IslandsOfSizes({10, 12}), {{1, 4}});
    Place(placement, 2);
    placement.Reset({BusinessSectorsTypes::Town});
    EXPECT_EQ(Place(placement, 1), (std::vector<std::pair<int, int>>{{10, 0}}));
    // Two cars: spacing 11; the cursor steps 21 tiles: 10 of the first island, then 11.
    placement.RecalculateSpacing(1, 2);
    EXPECT_EQ(placement.SpacingOf(1), 11);
    engine::ScopedLogCapture log;
    EXPECT_EQ(Place(placement, 1), (std::vector<std::pair<int, int>>{{12, 11}}));
    // A sector without islands places nothing.
    CarWithConditions farmCar = TownCar(7);
    farmCar.SectorId = BusinessSectorsTypes::Farm;
    Vector2Int coord{3, 3};
    std::shared_ptr<const RoadIsland> island;
    EXPECT_FALSE(placement.GetNextCoord(farmCar, coord, island));
    EXPECT_EQ(coord, Vector2Int(0, 0));
    EXPECT_EQ(CountLogged(log, "Car with id: 7 can not get next coord"), 1);
}

class NavigationMapTest : public CarsPlacementTest {};

TEST_F(NavigationMapTest, ACellBakedTwiceKeepsTheSmallerValue) {
    struct Case {
        const char* name;
        int first;
        int second;
        bool walkable;
    };
    // Free beats blocked in either order, and a later blocked beats an entry, so the kept value
    // depends on its rank and not on which write came last.
    const std::vector<Case> cases = {
        {"free over blocked stays free", PositionObject::Blocked, PositionObject::None, true},
        {"blocked over free stays free", PositionObject::None, PositionObject::Blocked, true},
        {"entry under blocked becomes blocked", PositionObject::Entry, PositionObject::Blocked, false},
        {"entry alone is walkable", PositionObject::Entry, PositionObject::Entry, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AStarNavigationMap map;
        map.SetObject({5, 7}, {c.first, 1});
        map.SetObject({5, 7}, {c.second, 3});
        map.Build();
        EXPECT_EQ(map.Origin(), Vector2Int(5, 7));
        EXPECT_EQ(map.IsWalkable({0, 0}), c.walkable);
        // The sector follows the last write even where the value does not: in the second case the
        // first write's free value stays, yet the sector is 3.
        EXPECT_EQ(map.SectorOf({0, 0}), 3);
    }
}

TEST_F(NavigationMapTest, SearchesRunInMapCellsAndAnOffGridSearchGivesTheTarget) {
    AStarNavigationMap map;
    const TrafficBakeResult baked =
        BakeTraffic({RoadsOf(BusinessSectorsTypes::Town, {"....", ".  .", "E..."}, {10, 20})});
    AStarNavigationMap& built = *baked.map;
    EXPECT_EQ(built.Origin(), Vector2Int(10, 20));
    // Search cells count from the map's origin, not from the offset (10, 20). From (0, 0) to (3,
    // 2) takes 3 + 2 = 5 steps, so 6 cells with both ends.
    EXPECT_EQ(built.FindPath({0, 0}, {3, 2}).size(), 6u);
    EXPECT_EQ(built.Collect(1).size(), 10u);
    EXPECT_TRUE(built.Collect(5).empty());
    engine::ScopedLogCapture log;
    // (9, 9) lies outside the 4 x 3 grid; the answer is the target alone, not an empty path.
    EXPECT_EQ(built.FindPath({0, 0}, {9, 9}), (std::vector<Vector2Int>{{9, 9}}));
    EXPECT_EQ(CountLogged(log, "[RoadsSystem] "), 1);
    map.Build();
    EXPECT_EQ(map.FindPath({0, 0}, {1, 1}), (std::vector<Vector2Int>{{1, 1}}));
}

TEST_F(NavigationMapTest, TheBakeJoinsSectorsAtTheirOffsetsAndCollectsEachOnesIslands) {
    const TrafficBakeResult baked = BakeTraffic({RoadsOf(BusinessSectorsTypes::Town, {"...", "x.."}, {0, 0}),
                                                 RoadsOf(BusinessSectorsTypes::Farm, {"..", " ."}, {3, 0})});
    EXPECT_EQ(baked.map->Width(), 5);
    EXPECT_EQ(baked.map->Height(), 2);
    // The roads of the two sectors meet: a car drives from one into the other.
    EXPECT_EQ(baked.map->FindPath({1, 0}, {4, 0}).size(), 6u);
    EXPECT_FALSE(baked.map->IsWalkable({0, 0}));
    EXPECT_EQ(baked.map->SectorOf({4, 1}), static_cast<int>(BusinessSectorsTypes::Farm));
    // Islands stay per sector even where the roads touch: 5 and 3 tiles, not one island of 8.
    EXPECT_EQ(baked.islands->GetIslandsOf(BusinessSectorsTypes::Town).front()->Coords().size(), 5u);
    EXPECT_EQ(baked.islands->GetIslandsOf(BusinessSectorsTypes::Farm).front()->Coords().size(), 3u);
}

TEST_F(NavigationMapTest, ASecondMapOnATakenOriginCellGetsNoOffset) {
    engine::ScopedLogCapture log;
    const auto offsets = SettleSectorOffsets({{BusinessSectorsTypes::Town, {0, 0}},
                                              {BusinessSectorsTypes::Farm, {0, 0}},
                                              {BusinessSectorsTypes::HeavyIndustry, {40, 0}}});
    // The refused sector is left out of the result altogether, so a lookup has to expect a missing
    // key. HeavyIndustry is still settled after the clash.
    const std::map<BusinessSectorsTypes, Vector2Int> expected = {
        {BusinessSectorsTypes::Town, {0, 0}}, {BusinessSectorsTypes::HeavyIndustry, {40, 0}}};
    EXPECT_EQ(offsets, expected);
    EXPECT_EQ(CountLogged(log, "The map of Farm lies on the origin cell of Town"), 1);
}

}  // namespace traffic_islands_tests
}  // namespace fd::test
