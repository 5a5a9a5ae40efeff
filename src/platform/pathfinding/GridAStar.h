#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Vector2Int.h"

namespace fd::pathfinding {

// The result of one grid search: the cells from start to end inclusive, or none when no path
// was found within the expansion limit. `error` is set (and the path empty) when the start or
// the end lies outside the grid.
struct GridPathResult {
    std::vector<engine::Vector2Int> path;
    std::string error;
};

// A* over a grid of 16-bit cells (a cell is walkable when non-zero): 4-neighbour moves, unit
// step cost, Manhattan heuristic and a limit on the number of expanded cells. Cells are given as
// (x = column, y = row). The search state is kept between searches and reset by a generation
// stamp, so a search costs only the cells it touches.
class GridAStar final {
public:
    static constexpr int kDefaultSearchLimit = 2000;

    // `cells` holds rows × columns values, row by row.
    GridAStar(std::vector<std::uint16_t> cells, int columns, int rows, int searchLimit = kDefaultSearchLimit);

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    bool IsWalkable(engine::Vector2Int cell) const;

    GridPathResult FindPath(engine::Vector2Int start, engine::Vector2Int end);

private:
    struct Node {
        std::uint32_t generation = 0;
        std::int32_t g = 0;
        std::int32_t cameFrom = -1;
        bool closed = false;
    };

    bool Inside(engine::Vector2Int cell) const;

    std::vector<std::uint16_t> m_cells;
    int m_columns = 0;
    int m_rows = 0;
    int m_searchLimit = kDefaultSearchLimit;
    std::vector<Node> m_nodes;
    std::uint32_t m_generation = 0;
};

}  // namespace fd::pathfinding
