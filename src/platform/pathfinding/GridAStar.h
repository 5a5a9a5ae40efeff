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
// (x = column, y = row). A search keeps the state of the cells it reaches in a list of its own,
// which the next search starts again (its room is kept, bounded by the expansion limit), and each
// cell names its place there; a place counts only when it names the cell back. A search costs
// only the cells it touches, and the grid holds 6 bytes a cell.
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
    // The state of one cell reached by the current search.
    struct Node {
        std::int32_t index = 0;  // the cell's
        std::int32_t g = 0;
        std::int32_t cameFrom = -1;  // the predecessor's cell index
        bool closed = false;
    };

    bool Inside(engine::Vector2Int cell) const;
    // The cell's state in the current search, or null when the search has not reached it.
    Node* Reached(std::int32_t index);
    // The state of a cell the current search has reached.
    Node& ReachedNode(std::int32_t index);
    Node& Reach(std::int32_t index, std::int32_t g, std::int32_t cameFrom);

    std::vector<std::uint16_t> m_cells;
    int m_columns = 0;
    int m_rows = 0;
    int m_searchLimit = kDefaultSearchLimit;
    std::vector<std::uint32_t> m_places;  // per cell: its place in m_reached
    std::vector<Node> m_reached;
};

}  // namespace fd::pathfinding
