#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "roads/walkgraph/WalkPoint.h"

namespace fd {

// A block of a walk graph's nodes laid out as the cells of a width x height map (node FirstNode +
// x * Height + y is cell (x, y)), each with its edges to (x - 1, y), (x + 1, y), (x, y - 1) and
// (x, y + 1) where those cells exist. Those edges are implied by the block: a sector's grid has
// four a cell, and listing them would cost a sector map 32 bytes a cell.
struct WalkGrid {
    int FirstNode = 0;
    int Width = 0;
    int Height = 0;
};

// The neighbours of one node of a walk graph (WalkGraph::Neighbors): those its grid implies, in
// the order (x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1), then those of the graph's listed edges
// in their order. Valid while the graph's nodes and links stay as they are.
class WalkNeighbors {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Point*;
        using difference_type = std::ptrdiff_t;
        using pointer = Point* const*;
        using reference = Point*;

        Iterator() = default;
        Iterator(const WalkNeighbors* owner, std::size_t index) : m_owner(owner), m_index(index) {}
        Point* operator*() const { return (*m_owner)[m_index]; }
        Iterator& operator++() {
            ++m_index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++m_index;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_index == b.m_index; }

    private:
        const WalkNeighbors* m_owner = nullptr;
        std::size_t m_index = 0;
    };

    explicit WalkNeighbors(std::span<Point* const> listed) : m_listed(listed) {}
    void AddGridNeighbor(Point* node) { m_grid[m_gridCount++] = node; }

    std::size_t size() const { return m_gridCount + m_listed.size(); }
    bool empty() const { return size() == 0; }
    Point* operator[](std::size_t index) const {
        return index < m_gridCount ? m_grid[index] : m_listed[index - m_gridCount];
    }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

private:
    std::array<Point*, 4> m_grid{};
    std::size_t m_gridCount = 0;
    std::span<Point* const> m_listed;
};

// Where one node's links through the listed edges lie in its graph's array of links.
struct WalkLinkRun {
    std::uint32_t First = 0;
    std::uint32_t Count = 0;
};

// The walk graph of one sector: one node per city grid cell, linked to its four neighbours.
// Nodes never move in memory once added, so neighbour links and callers' pointers stay valid. The
// links of the listed edges lie in one array (NeighborLinks), each node's run in the order of its
// edges; the links a grid implies are worked out when asked for (Neighbors).
struct WalkGraph {
    WalkGraph() = default;
    // Neighbour links point into the node list: a move keeps them, a copy would not.
    WalkGraph(const WalkGraph&) = delete;
    WalkGraph& operator=(const WalkGraph&) = delete;
    WalkGraph(WalkGraph&&) = default;
    WalkGraph& operator=(WalkGraph&&) = default;

    std::deque<Point> Nodes;  // index = node id
    // The grids laid by BuildWalkGraph, with the edges they imply.
    std::vector<WalkGrid> Grids;
    // The edges besides those of the grids.
    std::vector<Edge> Edges;
    // Every node's neighbours through the listed edges, node after node.
    std::vector<Point*> NeighborLinks;
    // The run of NeighborLinks of each node that has listed neighbours (none on a sector's grid).
    std::unordered_map<const Point*, WalkLinkRun> ListedRuns;
    std::vector<Point*> NodesAvailables;
    int MapWidth = 0;
    int MapHeight = 0;

    // The node of a cell, or null when the cell is off the map or has no node.
    Point* NodeAt(engine::Vector2Int cell);

    // The nodes `node` links to through the listed edges (Edges), in their order; empty before
    // the graph links them (UpdateWalkNeighbors).
    std::span<Point* const> ListedNeighbors(const Point& node) const;

    // Every neighbour of `node`, a node of this graph: those of its grid, then those of the listed
    // edges (see WalkNeighbors).
    WalkNeighbors Neighbors(const Point& node);
};

// The state of every cell of a width x height map, indexed x * height + y.
struct WalkStateGrid {
    int Width = 0;
    int Height = 0;
    std::vector<CellState> States;

    WalkStateGrid(int width, int height);
    CellState At(int x, int y) const;
    void Lock(int x, int y);
};

using WalkCellPosition = std::function<engine::Vector3(int x, int y)>;
using WalkCellBlocked = std::function<bool(engine::Vector2Int cell)>;

// Appends a node per cell of the state grid (ids continue after the nodes already there, x outer,
// y inner) and a grid of them (Grids), whose edges go to (x - 1, y), (x + 1, y), (x, y - 1),
// (x, y + 1) whatever their state, then relinks the neighbours.
void BuildWalkGraph(WalkGraph& graph, const WalkStateGrid& states, const WalkCellPosition& position);

// Links every node to the destinations of its listed edges (Edges) in their order (a new
// NeighborLinks array); a grid's edges need no links.
void UpdateWalkNeighbors(WalkGraph& graph);

// The nodes, in order, that are Empty and whose cell the blocker does not report blocked.
void UpdateWalkNodesAvailables(WalkGraph& graph, const WalkCellBlocked& blocked);

// Sets the nodes of the footprint (origin + (i, j), i < size.x, j < size.y) to Empty or Locked.
// Ignored, returning false, when the origin is negative or the footprint reaches past the map.
bool MarkWalkFootprint(WalkGraph& graph, engine::Vector2Int origin, engine::Vector2Int size, bool empty);

}  // namespace fd
