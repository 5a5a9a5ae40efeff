#include "roads/walkgraph/WalkGraph.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace fd {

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
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    graph.Edges.reserve(graph.Edges.size() + 4 * cells);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            Point node;
            node.Id = first + x * height + y;
            node.Position = position ? position(x, y) : engine::Vector3{};
            node.X = node.Position.x;
            node.Y = node.Position.z;
            node.GridX = static_cast<float>(x);
            node.GridY = static_cast<float>(y);
            node.State = states.At(x, y);
            graph.Nodes.push_back(node);
            auto link = [&](int nx, int ny) { graph.Edges.push_back({node.Id, first + nx * height + ny}); };
            if (x > 0) {
                link(x - 1, y);
            }
            if (x < width - 1) {
                link(x + 1, y);
            }
            if (y > 0) {
                link(x, y - 1);
            }
            if (y < height - 1) {
                link(x, y + 1);
            }
        }
    }
    UpdateWalkNeighbors(graph);
}

void UpdateWalkNeighbors(WalkGraph& graph) {
    // Each node's neighbours in the order of its edges; an edge from or to a node the graph does not
    // hold links nothing.
    // Each list is sized once, from a count of its edges, rather than grown edge by edge (a graph
    // is rebuilt whole, and a fresh one has thousands of nodes).
    const std::size_t count = graph.Nodes.size();
    const auto links = [count](const Edge& edge) {
        return edge.SourceNodeId >= 0 && edge.DestinationNodeId >= 0 &&
               static_cast<std::size_t>(edge.SourceNodeId) < count &&
               static_cast<std::size_t>(edge.DestinationNodeId) < count;
    };
    std::vector<std::uint32_t> edgesFrom(count, 0);
    for (const Edge& edge : graph.Edges) {
        if (links(edge)) {
            ++edgesFrom[static_cast<std::size_t>(edge.SourceNodeId)];
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<Point*>& neighbors = graph.Nodes[i].Neighbors;
        neighbors.clear();
        neighbors.reserve(edgesFrom[i]);
    }
    for (const Edge& edge : graph.Edges) {
        if (links(edge)) {
            graph.Nodes[static_cast<std::size_t>(edge.SourceNodeId)].Neighbors.push_back(
                &graph.Nodes[static_cast<std::size_t>(edge.DestinationNodeId)]);
        }
    }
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
