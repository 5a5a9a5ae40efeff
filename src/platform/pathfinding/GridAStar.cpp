/*
 * Finds shortest four-way paths on a grid with A*, where each step costs one. Cells are stored row
 * by row and handled by index, y * columns + x. The nodes of the current search sit in a compact
 * list, and a per-cell table gives each node's place in it, so a new search clears only the list.
 * Since searches share both, one object can run only one search at a time.
 */
#include "platform/pathfinding/GridAStar.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace fd::pathfinding {

using engine::Vector2Int;

namespace {

// Open-list entry: ordered by F, then by H (closer to the end first), then by insertion.
struct OpenEntry {
    std::int32_t f;
    std::int32_t h;
    std::uint32_t order;
    std::int32_t index;
};

// std::priority_queue keeps its greatest element on top, so "greater" here means "later", which
// brings the smallest F to the top.
struct OpenEntryAfter {
    bool operator()(const OpenEntry& a, const OpenEntry& b) const {
        if (a.f != b.f) {
            return a.f > b.f;
        }
        if (a.h != b.h) {
            return a.h > b.h;
        }
        return a.order > b.order;
    }
};

std::string CellText(Vector2Int cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

}  // namespace

GridAStar::GridAStar(std::vector<std::uint16_t> cells, int columns, int rows, int searchLimit)
    : m_cells(std::move(cells)),
      m_columns(std::max(columns, 0)),
      m_rows(std::max(rows, 0)),
      m_searchLimit(searchLimit) {
    // Missing cells are filled with 0, which is not walkable, and surplus ones are cut off.
    m_cells.resize(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), 0);
    m_places.assign(m_cells.size(), std::numeric_limits<std::uint32_t>::max());
}

// Places from earlier searches are never reset, so one counts only if it lies within the list and
// the node there names this very cell; otherwise the cell is unreached and the result is null.
GridAStar::Node* GridAStar::Reached(std::int32_t index) {
    const std::uint32_t place = m_places[static_cast<std::size_t>(index)];
    return place < m_reached.size() && m_reached[place].index == index ? &m_reached[place] : nullptr;
}

// Skips that check, so the cell must already have been reached in the current search.
GridAStar::Node& GridAStar::ReachedNode(std::int32_t index) {
    return m_reached[m_places[static_cast<std::size_t>(index)]];
}

GridAStar::Node& GridAStar::Reach(std::int32_t index, std::int32_t g, std::int32_t cameFrom) {
    if (Node* node = Reached(index)) {
        *node = Node{index, g, cameFrom, false};
        return *node;
    }
    m_places[static_cast<std::size_t>(index)] = static_cast<std::uint32_t>(m_reached.size());
    return m_reached.emplace_back(Node{index, g, cameFrom, false});
}

bool GridAStar::Inside(Vector2Int cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.x < m_columns && cell.y < m_rows;
}

bool GridAStar::IsWalkable(Vector2Int cell) const {
    return Inside(cell) && m_cells[static_cast<std::size_t>(cell.y * m_columns + cell.x)] != 0;
}

GridPathResult GridAStar::FindPath(Vector2Int start, Vector2Int end) {
    GridPathResult result;
    if (!Inside(start) || !Inside(end)) {
        const Vector2Int outside = Inside(start) ? end : start;
        result.error = "The cell " + CellText(outside) + " lies outside the grid of " +
                       std::to_string(m_columns) + " x " + std::to_string(m_rows) + " cells";
        return result;
    }
    // A blocked start or end gives an empty path without an error text, unlike a cell outside the
    // grid.
    if (!IsWalkable(start) || !IsWalkable(end)) {
        return result;
    }
    m_reached.clear();
    const auto heuristic = [end](Vector2Int cell) {
        return std::abs(cell.x - end.x) + std::abs(cell.y - end.y);
    };
    const std::int32_t startIndex = start.y * m_columns + start.x;
    const std::int32_t endIndex = end.y * m_columns + end.x;
    std::priority_queue<OpenEntry, std::vector<OpenEntry>, OpenEntryAfter> open;
    std::uint32_t order = 0;
    Reach(startIndex, 0, -1);
    open.push(OpenEntry{heuristic(start), heuristic(start), order++, startIndex});
    // On full ties the earlier insertion wins, so this order picks among equal paths: from (0, 0)
    // to (1, 1) on open ground the path goes through (0, 1).
    constexpr Vector2Int kSteps[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    int expanded = 0;
    bool found = false;
    while (!open.empty()) {
        const OpenEntry entry = open.top();
        open.pop();
        Node& node = ReachedNode(entry.index);
        // Improving a cell leaves its old entry queued. F minus H recovers the cost at the time of
        // pushing: an entry with F 8 and H 3 meant 5, and is skipped once the node holds 3.
        if (node.closed || entry.f - entry.h != node.g) {
            continue;  // a stale entry of a cell reached more cheaply since
        }
        if (entry.index == endIndex) {
            found = true;
            break;
        }
        // The end is tested before this count, so with a limit of 0 a path from a cell to itself
        // is still found, while any other search stops with an empty path.
        if (++expanded > m_searchLimit) {
            break;
        }
        node.closed = true;
        // Reaching a cell may move the list: only the values are kept across it.
        const std::int32_t g = node.g + 1;
        const Vector2Int cell{entry.index % m_columns, entry.index / m_columns};
        for (const Vector2Int step : kSteps) {
            const Vector2Int next = cell + step;
            if (!IsWalkable(next)) {
                continue;
            }
            const std::int32_t nextIndex = next.y * m_columns + next.x;
            const Node* neighbour = Reached(nextIndex);
            // An equal cost is skipped too, so the first way found to a cell is kept.
            if (neighbour != nullptr && (neighbour->closed || neighbour->g <= g)) {
                continue;
            }
            Reach(nextIndex, g, entry.index);
            const std::int32_t h = heuristic(next);
            open.push(OpenEntry{g + h, h, order++, nextIndex});
        }
    }
    if (!found) {
        return result;
    }
    // The start was reached with -1 as its predecessor, which ends the walk. Indices turn back
    // into cells: with 4 columns, 9 is (1, 2).
    for (std::int32_t index = endIndex; index != -1; index = ReachedNode(index).cameFrom) {
        result.path.push_back(Vector2Int{index % m_columns, index / m_columns});
    }
    std::reverse(result.path.begin(), result.path.end());
    return result;
}

}  // namespace fd::pathfinding
