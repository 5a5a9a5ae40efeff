/*
 * Checks the free functions that lay out road cells on a grid. The line test compares the cells of
 * a direct path, order included, with a table of hand-worked results. The distance tests fill one
 * field by sweeping and another by searching from the same start, map size and passability check,
 * then compare them. Random maps cover agreement between the two fills, and a long corridor covers
 * the upper end of the distance range.
 */
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "roads/constructor/RoadConstructorParts.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace road_cells_tests {

using engine::Vector2Int;

// Keeps the path's order, since the expected lists put both end points ahead of the cells between
// them.
std::vector<Vector2Int> Cells(const std::vector<WayPoint>& path) {
    std::vector<Vector2Int> cells;
    for (const WayPoint& point : path) {
        cells.push_back(point.Position);
    }
    return cells;
}

struct LineCase {
    Vector2Int from;
    Vector2Int to;
    std::vector<Vector2Int> cells;
};

TEST(RoadLineTest, StraightLinesListFromToThenTheCellsBetween) {
    // In the diagonal case the length 2.83 rounds to 3, and t = 1/3 and t = 2/3 both round to (1,
    // 1), which is expected only once.
    const LineCase cases[] = {
        // 3.16 rounds to 3; t = 1/3 gives (1, 0.33), t = 2/3 gives (2, 0.67).
        {{0, 0}, {3, 1}, {{0, 0}, {3, 1}, {1, 0}, {2, 1}}},
        {{2, 2}, {2, 2}, {{2, 2}}},
        {{2, 2}, {0, -1}, {{2, 2}}},  // the unset cell
        {{4, 5}, {4, 8}, {{4, 5}, {4, 8}, {4, 6}, {4, 7}}},
        {{3, 0}, {0, 0}, {{3, 0}, {0, 0}, {2, 0}, {1, 0}}},
        // A diagonal is a staircase, not a four-connected way.
        {{0, 0}, {2, 2}, {{0, 0}, {2, 2}, {1, 1}}},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(Cells(FindDirectPath(c.from, c.to)), c.cells)
            << "(" << c.from.x << ", " << c.from.y << ") -> (" << c.to.x << ", " << c.to.y << ")";
    }
}

// The search gives the same field as the sweeps: every square's content and distance.
TEST(RoadDistanceFieldTest, SearchMatchesTheSweepOnRandomMaps) {
    // A fixed seed yields the same maps on every run, so the round number in a failure message is
    // enough to find the map again.
    std::mt19937 random(64);
    for (int round = 0; round < 40; ++round) {
        const int width = 5 + static_cast<int>(random() % 30);
        const int height = 5 + static_cast<int>(random() % 30);
        // Gives 0 to 44, the percentage chance that a cell is blocked.
        const int density = static_cast<int>(random() % 45);
        std::set<std::pair<int, int>> blocked;
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                if (static_cast<int>(random() % 100) < density) {
                    blocked.insert({x, y});
                }
            }
        }
        // The start is drawn without looking at the blocked set, so it can land on a blocked cell.
        const Vector2Int start{static_cast<int>(random() % width), static_cast<int>(random() % height)};
        const CellCheck possible = [&](Vector2Int cell) {
            return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height &&
                   !blocked.contains({cell.x, cell.y});
        };
        RoadDistanceField swept;
        RoadDistanceField searched;
        SweepDistanceField(swept, start, width, height, possible);
        SearchDistanceField(searched, start, width, height, possible);
        // Equal sizes together with the lookup of each swept cell below show that the search holds
        // no extra cells.
        ASSERT_EQ(swept.size(), searched.size()) << "round " << round;
        for (const auto& [cell, square] : swept.Entries()) {
            const RoadPathfinderSquare* found = searched.Find(cell);
            ASSERT_NE(found, nullptr) << cell.first << ", " << cell.second;
            EXPECT_EQ(found->DistanceSteps, square.DistanceSteps)
                << "round " << round << " cell " << cell.first << ", " << cell.second;
            EXPECT_EQ(found->ContentCode, square.ContentCode);
        }
    }
}

TEST(RoadDistanceFieldTest, CellsPastNinetyNineStepsStayUnreached) {
    // A corridor one cell high: the cell 100 steps from the start keeps 100.
    const CellCheck possible = [](Vector2Int cell) { return cell.y == 0 && cell.x >= 0 && cell.x < 120; };
    // The corridor runs on to x = 119, so neither a wall nor the map edge stops the fill at 100.
    RoadDistanceField field;
    SearchDistanceField(field, {0, 0}, 120, 1, possible);
    EXPECT_EQ(field.Find({99, 0})->DistanceSteps, 99);
    EXPECT_EQ(field.Find({100, 0})->DistanceSteps, 100);
    RoadDistanceField swept;
    SweepDistanceField(swept, {0, 0}, 120, 1, possible);
    EXPECT_EQ(swept.Find({100, 0})->DistanceSteps, 100);
}

}  // namespace road_cells_tests
}  // namespace fd::test
