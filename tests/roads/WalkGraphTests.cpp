/*
 * Checks the walk graph and the path search over it. Text rows lock cells of a WalkStateGrid,
 * BuildWalkGraph turns the grid into numbered nodes, and CustomAStar searches from node to node;
 * results are turned back into cells, so most expectations are lists of coordinates. A search
 * leaves working data in the nodes, so tests that run several searches on one graph also check
 * that nothing carries over into the next. After a change of edges or grids, UpdateWalkNeighbors
 * has to run before neighbours are read.
 */
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "roads/walkgraph/CustomAStar.h"
#include "roads/walkgraph/WalkGraph.h"
#include "roads/walkgraph/WalkPoint.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace walk_graph_tests {

using engine::Vector2Int;

// A graph whose cell (x, y) lies at ground position (x, y); 'x' in a row (top row = highest y)
// is a locked cell.
WalkGraph GraphOf(int width, int height, const std::vector<std::string>& rows = {}) {
    WalkStateGrid states(width, height);
    // Fewer rows than the height leave the lower cells free, and no rows at all leave the whole
    // grid free. With a height of 5, row 0 is y = 4.
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        int y = height - 1 - row;
        for (int x = 0; x < static_cast<int>(rows[static_cast<std::size_t>(row)].size()); ++x) {
            if (rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)] == 'x') {
                states.Lock(x, y);
            }
        }
    }
    WalkGraph graph;
    BuildWalkGraph(graph, states, [](int x, int y) {
        // The ground plane is x and z. The constant height 1 shows up a node whose Y() reads the
        // height, since cells with y = 0 would then report 1.
        return engine::Vector3{static_cast<float>(x), 1.0f, static_cast<float>(y)};
    });
    return graph;
}

template <typename Points>
std::vector<Vector2Int> CellsOf(const Points& path) {
    std::vector<Vector2Int> cells;
    for (const Point* point : path) {
        cells.push_back({static_cast<int>(point->GridX), static_cast<int>(point->GridY)});
    }
    return cells;
}

std::vector<Vector2Int> Search(WalkGraph& graph, Vector2Int from, Vector2Int to) {
    return CellsOf(CustomAStar::FindPath(graph, graph.NodeAt(from), graph.NodeAt(to)));
}

TEST(WalkGraphTest, NodesAreNumberedColumnByColumnAndLinkedLeftRightDownUp) {
    WalkGraph graph = GraphOf(3, 2);
    ASSERT_EQ(graph.Nodes.size(), 6u);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y) {
            Point* node = graph.NodeAt({x, y});
            ASSERT_NE(node, nullptr);
            // An id is x times the height plus y, and it is also the node's index in Nodes: in
            // this 3 x 2 grid, cell (1, 0) has id 2 and cell (2, 1) id 5.
            EXPECT_EQ(node->Id, x * 2 + y);
            EXPECT_EQ(&graph.Nodes[static_cast<std::size_t>(node->Id)], node);
            EXPECT_FLOAT_EQ(node->X(), static_cast<float>(x));
            EXPECT_FLOAT_EQ(node->Y(), static_cast<float>(y));
        }
    }
    Point* node = graph.NodeAt({1, 0});
    EXPECT_EQ(node->Id, 2);
    EXPECT_EQ(CellsOf(graph.Neighbors(*node)), (std::vector<Vector2Int>{{0, 0}, {2, 0}, {1, 1}}));
    EXPECT_EQ(CellsOf(graph.Neighbors(*graph.NodeAt({0, 0}))), (std::vector<Vector2Int>{{1, 0}, {0, 1}}));
    EXPECT_EQ(graph.NodeAt({3, 0}), nullptr);
    EXPECT_EQ(graph.NodeAt({0, -1}), nullptr);
}

TEST(WalkGraphTest, LockedNeighboursStayLinkedAndOnlyFreeUnblockedNodesAreAvailable) {
    WalkGraph graph = GraphOf(3, 1, {".x."});
    // A locked cell is still listed as a neighbour, so whoever walks the links has to look at the
    // node's state as well.
    EXPECT_EQ(CellsOf(graph.Neighbors(*graph.NodeAt({0, 0}))), (std::vector<Vector2Int>{{1, 0}}));
    UpdateWalkNodesAvailables(graph, [](Vector2Int cell) { return cell == Vector2Int{2, 0}; });
    EXPECT_EQ(CellsOf(graph.NodesAvailables), (std::vector<Vector2Int>{{0, 0}}));
}

TEST(WalkGraphTest, FootprintsLockAndFreeTheirCellsAndAreIgnoredOffTheMap) {
    WalkGraph graph = GraphOf(6, 6);
    auto lockedCells = [&] {
        std::vector<Vector2Int> cells;
        for (const Point& node : graph.Nodes) {
            if (node.State == CellState::Locked) {
                cells.push_back({static_cast<int>(node.GridX), static_cast<int>(node.GridY)});
            }
        }
        return cells;
    };
    // The last argument is false to lock and true to free. The origin is the lowest corner: (3, 4)
    // with size 2 x 2 covers x 3 to 4 and y 4 to 5.
    EXPECT_TRUE(MarkWalkFootprint(graph, {3, 4}, {2, 2}, false));
    EXPECT_EQ(lockedCells(), (std::vector<Vector2Int>{{3, 4}, {3, 5}, {4, 4}, {4, 5}}));

    // Freed even where the blocker still blocks; the blocker keeps them out of the available ones.
    EXPECT_TRUE(MarkWalkFootprint(graph, {3, 4}, {2, 2}, true));
    EXPECT_TRUE(lockedCells().empty());
    UpdateWalkNodesAvailables(graph, [](Vector2Int cell) { return cell == Vector2Int{3, 4}; });
    EXPECT_EQ(graph.NodesAvailables.size(), 35u);

    struct Case {
        Vector2Int origin;
        Vector2Int size;
        bool applied;
    };
    // The first footprint ends exactly on the last cell, (5, 5). The others cross an edge and are
    // refused as a whole: (5, 4) with size 2 x 1 has one cell on the map, yet not even that one is
    // locked.
    for (const Case& c :
         {Case{{4, 4}, {2, 2}, true}, Case{{5, 4}, {2, 1}, false}, Case{{0, 5}, {1, 2}, false},
          Case{{-1, 0}, {2, 2}, false}, Case{{0, -1}, {1, 1}, false}}) {
        // Frees the whole map first, so the count below holds only the current case's cells.
        MarkWalkFootprint(graph, {0, 0}, {6, 6}, true);
        EXPECT_EQ(MarkWalkFootprint(graph, c.origin, c.size, false), c.applied)
            << c.origin.x << "," << c.origin.y;
        EXPECT_EQ(lockedCells().size(), c.applied ? static_cast<std::size_t>(c.size.x * c.size.y) : 0u);
    }
}

TEST(CustomAStarTest, ShortestPathsOverFreeCellsWithTiesToTheEarliestOpened) {
    WalkGraph open = GraphOf(3, 3);
    // Six paths of 5 cells lead from corner to corner. The tie rule alone picks this one, so a
    // change in the order of links or of opening nodes shows here.
    EXPECT_EQ(Search(open, {0, 0}, {2, 2}),
              (std::vector<Vector2Int>{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}));

    WalkGraph wall = GraphOf(3, 3,
                             {
                                 "...",
                                 ".x.",
                                 ".x.",
                             });
    EXPECT_EQ(Search(wall, {0, 0}, {2, 0}),
              (std::vector<Vector2Int>{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}}));
    // A start that is also the goal is answered with that one cell even when it is locked, while a
    // locked goal approached from elsewhere gives no path.
    EXPECT_EQ(Search(wall, {1, 1}, {1, 1}), (std::vector<Vector2Int>{{1, 1}}));
    EXPECT_TRUE(Search(wall, {0, 0}, {1, 1}).empty());

    WalkGraph cut = GraphOf(3, 1, {".x."});
    EXPECT_TRUE(Search(cut, {0, 0}, {2, 0}).empty());
    EXPECT_TRUE(CustomAStar::FindPath(cut, nullptr, cut.NodeAt({0, 0})).empty());
}

TEST(CustomAStarTest, LongPathsKeepTheirLastPointsUpToTheEnd) {
    WalkGraph chain = GraphOf(61, 1);
    std::vector<Vector2Int> path = Search(chain, {0, 0}, {60, 0});
    // The only path has 61 points and the limit keeps the last 51, cells 10 to 60. A caller can
    // therefore get a path that does not begin at its start.
    ASSERT_EQ(static_cast<int>(path.size()), CustomAStar::MAX_PATH_POINTS);
    EXPECT_EQ(path.front(), (Vector2Int{10, 0}));
    EXPECT_EQ(path.back(), (Vector2Int{60, 0}));
}

TEST(CustomAStarTest, AnEarlierSearchDoesNotShapeTheNextOne) {
    WalkGraph used = GraphOf(5, 3);
    Search(used, {0, 0}, {4, 2});
    Search(used, {4, 0}, {0, 2});
    struct Case {
        Vector2Int from;
        Vector2Int to;
    };
    for (const Case& c :
         {Case{{2, 1}, {4, 2}}, Case{{1, 0}, {4, 2}}, Case{{4, 2}, {0, 0}}, Case{{0, 2}, {0, 2}}}) {
        WalkGraph fresh = GraphOf(5, 3);
        EXPECT_EQ(Search(used, c.from, c.to), Search(fresh, c.from, c.to)) << c.from.x << "," << c.from.y;
    }
}

// The paths of a small map with walls, start and goal both ways round, from locked cells and to
// them; searched one after the other on one graph, so each search runs over the places an
// earlier one left in the nodes. Each path is the one the search has always given.
TEST(CustomAStarTest, PathsOverAMapWithWallsAreTheKnownOnes) {
    WalkGraph graph = GraphOf(7, 5,
                              {
                                  ".......",
                                  ".xx.x..",
                                  "...x.x.",
                                  ".x.x...",
                                  ".x...x.",
                              });
    struct Case {
        Vector2Int from;
        Vector2Int to;
        std::vector<Vector2Int> path;
    };
    // A locked start is no obstacle: (5, 0), (2, 3) and (1, 1) are locked and still lead out. A
    // locked goal such as (1, 3) has no path. From (0, 2) to (6, 2) the walls force 10 steps where
    // the straight distance is 6.
    const std::vector<Case> cases = {
        {{0, 0},
         {6, 4},
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}}},
        {{6, 4},
         {0, 0},
         {{6, 4}, {5, 4}, {4, 4}, {3, 4}, {2, 4}, {1, 4}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}}},
        {{0, 4},
         {6, 0},
         {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {5, 3}, {6, 3}, {6, 2}, {6, 1}, {6, 0}}},
        {{2, 0}, {4, 2}, {{2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}}},
        {{4, 2}, {2, 0}, {{4, 2}, {4, 1}, {4, 0}, {3, 0}, {2, 0}}},
        {{0, 2},
         {6, 2},
         {{0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {5, 1}, {6, 1}, {6, 2}}},
        {{3, 0},
         {3, 4},
         {{3, 0}, {4, 0}, {4, 1}, {5, 1}, {6, 1}, {6, 2}, {6, 3}, {5, 3}, {5, 4}, {4, 4}, {3, 4}}},
        {{5, 0}, {0, 3}, {{5, 0}, {4, 0}, {3, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 3}}},
        {{2, 3}, {6, 3}, {{2, 3}, {3, 3}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {6, 3}}},
        {{1, 1},
         {5, 3},
         {{1, 1}, {2, 1}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {5, 1}, {6, 1}, {6, 2}, {6, 3}, {5, 3}}},
        {{0, 0}, {1, 3}, {}},
        {{4, 3}, {4, 3}, {{4, 3}}},
        {{6, 0},
         {0, 4},
         {{6, 0}, {6, 1}, {6, 2}, {6, 3}, {5, 3}, {5, 4}, {4, 4}, {3, 4}, {2, 4}, {1, 4}, {0, 4}}},
        {{2, 2}, {5, 1}, {{2, 2}, {2, 1}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {5, 1}}},
    };
    // In the second round even the first case runs over nodes marked by the whole list; in the
    // first round it met an unused graph.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            EXPECT_EQ(Search(graph, c.from, c.to), c.path) << "round " << round << ": " << c.from.x << ","
                                                           << c.from.y << " to " << c.to.x << "," << c.to.y;
        }
    }
}

// A node's neighbours are those its grid implies (worked out when asked for: neither listed in
// Edges nor linked), then those of the listed edges in their order, its run of the graph's one
// array of links; relinking after a change of the edges replaces the runs.
TEST(WalkGraphTest, NeighbourRunsFollowTheGridThenTheListedEdgesAndTheirChanges) {
    WalkGraph graph = GraphOf(4, 3);
    EXPECT_TRUE(graph.Edges.empty()) << "the grid's edges are implied";
    std::size_t links = 0;
    for (const Point& node : graph.Nodes) {
        links += graph.Neighbors(node).size();
    }
    const std::size_t gridEdges = 2 * (3 * 3) + 2 * (4 * 2);
    EXPECT_EQ(links, gridEdges);
    EXPECT_TRUE(graph.NeighborLinks.empty()) << "a grid's links are worked out when asked for";

    // With ids of x * 3 + y, node 2 is (0, 2) and node 11 is (3, 2). Edges {2, 99} and {-1, 3}
    // name ids that do not exist and are dropped, which leaves 4 links.
    graph.Edges = {{2, 0}, {5, 7}, {2, 11}, {2, 99}, {-1, 3}, {11, 2}};
    UpdateWalkNeighbors(graph);
    EXPECT_EQ(CellsOf(graph.Neighbors(graph.Nodes[2])),
              (std::vector<Vector2Int>{{1, 2}, {0, 1}, {0, 0}, {3, 2}}));
    EXPECT_EQ(CellsOf(graph.Neighbors(graph.Nodes[11])), (std::vector<Vector2Int>{{2, 2}, {3, 1}, {0, 2}}));
    EXPECT_EQ(graph.NeighborLinks.size(), 4u);

    // Without the grid only the listed edges remain. They run one way: {2, 0} gives node 2 a
    // neighbour but node 0 none. The count stays 4, since relinking rebuilds the array instead of
    // adding to it.
    graph.Grids.clear();
    UpdateWalkNeighbors(graph);
    EXPECT_EQ(CellsOf(graph.Neighbors(graph.Nodes[2])), (std::vector<Vector2Int>{{0, 0}, {3, 2}}));
    EXPECT_EQ(CellsOf(graph.Neighbors(graph.Nodes[5])), (std::vector<Vector2Int>{{2, 1}}));
    EXPECT_EQ(CellsOf(graph.Neighbors(graph.Nodes[11])), (std::vector<Vector2Int>{{0, 2}}));
    EXPECT_TRUE(graph.Neighbors(graph.Nodes[0]).empty());
    EXPECT_EQ(graph.NeighborLinks.size(), 4u);
}

// A second grid laid on the same graph continues the ids and links its own nodes only.
TEST(WalkGraphTest, ASecondGridLinksItsOwnNodes) {
    WalkGraph graph = GraphOf(2, 2);
    // The first grid holds ids 0 to 3, so the second gets 4 to 6 and its middle cell is node 5.
    // Node 0 keeps its two neighbours and gains none from the new grid.
    BuildWalkGraph(graph, WalkStateGrid(3, 1), nullptr);
    ASSERT_EQ(graph.Nodes.size(), 7u);
    EXPECT_EQ(graph.Neighbors(graph.Nodes[0]).size(), 2u);
    const WalkNeighbors middle = graph.Neighbors(graph.Nodes[5]);
    ASSERT_EQ(middle.size(), 2u);
    EXPECT_EQ(middle[0], &graph.Nodes[4]);
    EXPECT_EQ(middle[1], &graph.Nodes[6]);
    EXPECT_EQ(graph.NodeAt({2, 0}), &graph.Nodes[6]) << "cells name the last grid's nodes";
}

}  // namespace walk_graph_tests
}  // namespace fd::test
