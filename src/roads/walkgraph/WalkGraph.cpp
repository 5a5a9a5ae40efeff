#include "roads/walkgraph/WalkGraph.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace fd {

// A sector map holds a node per cell: what a node costs counts for every cell.
static_assert(sizeof(void*) != 8 || sizeof(Point) <= 64, "a walk graph node fits 64 bytes");

Point* WalkGraph::NodeAt(engine::Vector2Int cell) {
    if (cell.x < 0 || cell.y < 0 || cell.x >= MapWidth || cell.y >= MapHeight) {
        return nullptr;
    }
    // Nodes of the last build come last; a rebuild appends a full grid after the earlier ones.
    std::size_t cells = static_cast<std::size_t>(MapWidth) * static_cast<std::size_t>(MapHeight);
    if (Nodes.size() < cells) {
        return nullptr;
    }
    std::size_t first = Nodes.size() - cells;
    return &Nodes[first + static_cast<std::size_t>(cell.x) * static_cast<std::size_t>(MapHeight) +
                  static_cast<std::size_t>(cell.y)];
}

std::uint32_t WalkGraph::NextSearch() {
    if (++LastSearch == 0) {
        for (Point& node : Nodes) {
            node.SearchStamp = 0;
        }
        LastSearch = 1;
    }
    return LastSearch;
}

WalkStateGrid::WalkStateGrid(int width, int height)
    : Width(width < 0 ? 0 : width),
      Height(height < 0 ? 0 : height),
      States(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), CellState::Empty) {}

CellState WalkStateGrid::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) {
        return CellState::Empty;
    }
    return States[static_cast<std::size_t>(x) * static_cast<std::size_t>(Height) +
                  static_cast<std::size_t>(y)];
}

void WalkStateGrid::Lock(int x, int y) {
    if (x < 0 || y < 0 || x >= Width || y >= Height) {
        return;
    }
    States[static_cast<std::size_t>(x) * static_cast<std::size_t>(Height) + static_cast<std::size_t>(y)] =
        CellState::Locked;
}

void BuildWalkGraph(WalkGraph& graph, const WalkStateGrid& states, const WalkCellPosition& position) {
    int first = static_cast<int>(graph.Nodes.size());
    int width = states.Width;
    int height = states.Height;
    graph.MapWidth = width;
    graph.MapHeight = height;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            Point node;
            node.Id = first + x * height + y;
            node.Position = position ? position(x, y) : engine::Vector3{};
            node.GridX = static_cast<float>(x);
            node.GridY = static_cast<float>(y);
            node.State = states.At(x, y);
            graph.Nodes.push_back(node);
        }
    }
    if (width > 0 && height > 0) {
        graph.Grids.push_back({first, width, height});
    }
    UpdateWalkNeighbors(graph);
}

namespace {

// Calls `link(source, destination)` for each edge the grid implies, node by node in id order, each
// node's in the order (x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1).
template <typename Link>
void ForEachGridEdge(const WalkGrid& grid, Link&& link) {
    for (int x = 0; x < grid.Width; ++x) {
        for (int y = 0; y < grid.Height; ++y) {
            const int node = grid.FirstNode + x * grid.Height + y;
            if (x > 0) {
                link(node, node - grid.Height);
            }
            if (x < grid.Width - 1) {
                link(node, node + grid.Height);
            }
            if (y > 0) {
                link(node, node - 1);
            }
            if (y < grid.Height - 1) {
                link(node, node + 1);
            }
        }
    }
}

}  // namespace

void UpdateWalkNeighbors(WalkGraph& graph) {
    // Each node's neighbours in the order of its edges; an edge from or to a node the graph does not
    // hold links nothing. The links go in one array, each node's run placed by a count of its
    // edges first.
    const std::size_t count = graph.Nodes.size();
    const auto links = [count](int source, int destination) {
        return source >= 0 && destination >= 0 && static_cast<std::size_t>(source) < count &&
               static_cast<std::size_t>(destination) < count;
    };
    std::vector<std::size_t> next(count + 1, 0);
    const auto countEdge = [&](int source, int destination) {
        if (links(source, destination)) {
            ++next[static_cast<std::size_t>(source) + 1];
        }
    };
    for (const WalkGrid& grid : graph.Grids) {
        ForEachGridEdge(grid, countEdge);
    }
    for (const Edge& edge : graph.Edges) {
        countEdge(edge.SourceNodeId, edge.DestinationNodeId);
    }
    for (std::size_t i = 0; i < count; ++i) {
        next[i + 1] += next[i];
    }
    std::vector<Point*> linked(next[count], nullptr);
    for (std::size_t i = 0; i < count; ++i) {
        graph.Nodes[i].SetNeighbors(std::span<Point* const>(linked.data() + next[i], next[i + 1] - next[i]));
    }
    const auto place = [&](int source, int destination) {
        if (links(source, destination)) {
            linked[next[static_cast<std::size_t>(source)]++] =
                &graph.Nodes[static_cast<std::size_t>(destination)];
        }
    };
    for (const WalkGrid& grid : graph.Grids) {
        ForEachGridEdge(grid, place);
    }
    for (const Edge& edge : graph.Edges) {
        place(edge.SourceNodeId, edge.DestinationNodeId);
    }
    // The nodes read the new array; the old one goes only now.
    graph.NeighborLinks = std::move(linked);
}

void UpdateWalkNodesAvailables(WalkGraph& graph, const WalkCellBlocked& blocked) {
    std::vector<Point*> available;
    for (Point& node : graph.Nodes) {
        if (node.State != CellState::Empty) {
            continue;
        }
        engine::Vector2Int cell{static_cast<int>(node.GridX), static_cast<int>(node.GridY)};
        if (blocked && blocked(cell)) {
            continue;
        }
        available.push_back(&node);
    }
    graph.NodesAvailables = std::move(available);
}

bool MarkWalkFootprint(WalkGraph& graph, engine::Vector2Int origin, engine::Vector2Int size, bool empty) {
    if (origin.x < 0 || origin.y < 0 || origin.x + size.x > graph.MapWidth ||
        origin.y + size.y > graph.MapHeight) {
        return false;
    }
    for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
            if (Point* node = graph.NodeAt({origin.x + i, origin.y + j})) {
                node->State = empty ? CellState::Empty : CellState::Locked;
            }
        }
    }
    return true;
}

}  // namespace fd
