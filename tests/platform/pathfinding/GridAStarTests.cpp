/*
 * Exercises the grid path search on small maps written as text: a picture becomes a grid of cells,
 * a search runs on it, and the path is checked cell by cell. A result has a path and an error
 * text; an empty path with an empty error means that no route was found, while an error marks
 * cells outside the grid. Most checks accept any route that is sound and as long as expected.
 * Where one grid object is searched repeatedly, the exact cells are compared, because an earlier
 * search must not influence a later one.
 */
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pathfinding/GridAStar.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace grid_astar_tests {

using engine::Vector2Int;
using pathfinding::GridAStar;
using pathfinding::GridPathResult;

// Builds a grid from text rows given top row first ('.' walkable, '#' blocked); row 0 of the
// grid is the last text row.
GridAStar GridOf(const std::vector<std::string>& rows, int limit = GridAStar::kDefaultSearchLimit) {
    // The first row sets the width, so the list must not be empty and no later row may be shorter
    // than the first.
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows.front().size());
    std::vector<std::uint16_t> cells(static_cast<std::size_t>(width * height), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Turns the picture upside down: with height 3, y = 0 reads rows[2] and y = 2 reads
            // rows[0]. Any character other than '.' becomes a blocked cell.
            cells[static_cast<std::size_t>(y * width + x)] =
                rows[static_cast<std::size_t>(height - 1 - y)][static_cast<std::size_t>(x)] == '.' ? 1 : 0;
        }
    }
    return GridAStar(std::move(cells), width, height, limit);
}

// A path is sound when it runs from start to end in unit 4-way steps over walkable cells.
void ExpectSoundPath(const GridAStar& grid, const std::vector<Vector2Int>& path, Vector2Int from,
                     Vector2Int to) {
    // front() and back() need a non-empty path. A failure here leaves this helper before they run,
    // but the calling test goes on.
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), from);
    EXPECT_EQ(path.back(), to);
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_TRUE(grid.IsWalkable(path[i])) << "step " << i;
        if (i > 0) {
            // A Manhattan distance of exactly 1 rules out diagonal steps, jumps and a cell
            // repeated in place.
            EXPECT_EQ(std::abs(path[i].x - path[i - 1].x) + std::abs(path[i].y - path[i - 1].y), 1)
                << "step " << i;
        }
    }
}

TEST(GridAStarTest, FindsShortestPathsAroundWalls) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Vector2Int from;
        Vector2Int to;
        std::size_t length;  // cells, start and end included; 0 = no path
    };
    // In "around a wall" the bottom text row is y = 0, so (2,0) is blocked and the route climbs to
    // y = 2: two cells to reach (0,0), two up, four across to (4,2), two down and one back to
    // (3,0), 11 cells in all.
    const std::vector<Case> cases = {
        {"same cell", {"..."}, {1, 0}, {1, 0}, 1},
        {"straight row", {"....."}, {0, 0}, {4, 0}, 5},
        {"around a wall", {".....", ".###.", "..#.."}, {1, 0}, {3, 0}, 11},
        {"u-turn detour", {".....", "####.", "....."}, {0, 0}, {0, 2}, 11},
        {"walled off", {"..#..", "..#..", "..#.."}, {0, 0}, {4, 2}, 0},
        {"blocked end", {"...#"}, {0, 0}, {3, 0}, 0},
        {"blocked start", {"#..."}, {0, 0}, {3, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridAStar grid = GridOf(c.rows);
        const GridPathResult result = grid.FindPath(c.from, c.to);
        // Being walled off or blocked is an ordinary outcome, so the error stays empty even where
        // no path is expected.
        EXPECT_TRUE(result.error.empty());
        EXPECT_EQ(result.path.size(), c.length);
        if (c.length > 0) {
            ExpectSoundPath(grid, result.path, c.from, c.to);
        }
    }
}

TEST(GridAStarTest, CellsOutsideTheGridAreAnErrorNotAPath) {
    GridAStar grid = GridOf({"...", "..."});
    // The grid is 3 wide and 2 high, so x = 3 and y = 2 are the first coordinates past its edges.
    // The bad cell is once the start and twice the end.
    for (const auto& [from, to] : std::vector<std::pair<Vector2Int, Vector2Int>>{
             {{-1, 0}, {1, 1}}, {{0, 0}, {3, 0}}, {{0, 0}, {0, 2}}}) {
        const GridPathResult result = grid.FindPath(from, to);
        EXPECT_TRUE(result.path.empty());
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(GridAStarTest, TheExpansionLimitEndsALongSearchWithNoPath) {
    // A serpentine of 10 rows of 30 cells needs about 300 expansions.
    std::vector<std::string> rows;
    for (int row = 0; row < 19; ++row) {
        if (row % 2 == 0) {
            rows.emplace_back(30, '.');
        } else {
            // Gaps alternate between the right and left ends: text row 1 gives 1 / 2 = 0 and opens
            // x = 29, row 3 gives 1 and opens x = 0. The route must therefore walk each open row
            // in full, 300 cells plus 9 gaps.
            std::string wall(30, '#');
            wall[(row / 2) % 2 == 0 ? 29 : 0] = '.';
            rows.push_back(wall);
        }
    }
    const Vector2Int from{0, 0};
    const Vector2Int to{0, 18};
    GridAStar limited = GridOf(rows, 100);
    EXPECT_TRUE(limited.FindPath(from, to).path.empty());
    // The same map with the default limit has a path, so the empty result above comes from the
    // limit and not from the walls.
    GridAStar unlimited = GridOf(rows);
    const GridPathResult result = unlimited.FindPath(from, to);
    ExpectSoundPath(unlimited, result.path, from, to);
}

TEST(GridAStarTest, ASearchAfterAnotherGivesThePathItGivesAlone) {
    const std::vector<std::string> rows = {"......", ".####.", "......", ".##.#.", "......"};
    GridAStar fresh = GridOf(rows);
    const std::vector<Vector2Int> alone = fresh.FindPath({5, 4}, {0, 0}).path;
    GridAStar reused = GridOf(rows);
    // These results are dropped on purpose: the two searches are there to leave their marks on the
    // grid object before the compared one.
    reused.FindPath({0, 0}, {5, 4});
    reused.FindPath({3, 1}, {0, 4});
    EXPECT_EQ(reused.FindPath({5, 4}, {0, 0}).path, alone);
    // Two empty paths would also compare equal, so the shared path is checked to be a real one.
    ExpectSoundPath(reused, alone, {5, 4}, {0, 0});
}

// The paths of a small map with walls (some ends on walls), searched one after the other on one
// grid and then again, so each search runs over what the earlier ones reached. Each path is the
// one the search has always given.
TEST(GridAStarTest, PathsOverAMapWithWallsAreTheKnownOnes) {
    GridAStar grid = GridOf({"........", ".##.#.#.", "...#....", ".#.#.##.", ".#...#..", "...#...."});
    struct Case {
        Vector2Int from;
        Vector2Int to;
        std::vector<Vector2Int> path;
    };
    // Several shortest routes exist between some of these cells, and the lists pin which one is
    // chosen. From (0,0) to (7,5) and back both take 13 cells but run through different ones. The
    // last four cases have a blocked start or end; (5,2) to itself yields nothing because that
    // cell is a wall, whereas a walkable cell yields a path of one.
    const std::vector<Case> cases = {
        {{0, 0},
         {7, 5},
         {{0, 0},
          {0, 1},
          {0, 2},
          {0, 3},
          {0, 4},
          {0, 5},
          {1, 5},
          {2, 5},
          {3, 5},
          {4, 5},
          {5, 5},
          {6, 5},
          {7, 5}}},
        {{7, 5},
         {0, 0},
         {{7, 5},
          {7, 4},
          {7, 3},
          {6, 3},
          {5, 3},
          {4, 3},
          {4, 2},
          {4, 1},
          {3, 1},
          {2, 1},
          {2, 0},
          {1, 0},
          {0, 0}}},
        {{0, 5},
         {7, 0},
         {{0, 5},
          {1, 5},
          {2, 5},
          {3, 5},
          {4, 5},
          {5, 5},
          {6, 5},
          {7, 5},
          {7, 4},
          {7, 3},
          {7, 2},
          {7, 1},
          {7, 0}}},
        {{2, 0}, {4, 2}, {{2, 0}, {2, 1}, {3, 1}, {4, 1}, {4, 2}}},
        {{4, 3}, {6, 0}, {{4, 3}, {4, 2}, {4, 1}, {4, 0}, {5, 0}, {6, 0}}},
        {{0, 2},
         {7, 2},
         {{0, 2},
          {0, 3},
          {1, 3},
          {2, 3},
          {2, 2},
          {2, 1},
          {3, 1},
          {4, 1},
          {4, 2},
          {4, 3},
          {5, 3},
          {6, 3},
          {7, 3},
          {7, 2}}},
        {{3, 0}, {3, 5}, {}},
        {{6, 4}, {0, 1}, {}},
        {{5, 2}, {5, 2}, {}},
        {{1, 1}, {7, 3}, {}},
    };
    // In the second round even the first case runs after all the others, so state left by any of
    // them would show.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            EXPECT_EQ(grid.FindPath(c.from, c.to).path, c.path)
                << "round " << round << ": " << c.from.x << "," << c.from.y << " to " << c.to.x << ","
                << c.to.y;
        }
    }
}

}  // namespace grid_astar_tests
}  // namespace fd::test
