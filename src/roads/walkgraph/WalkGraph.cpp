/*
 * Builds walk graphs from a map of cell states and answers which node holds a cell and which nodes
 * adjoin it. One layout, x * height + y, is shared by the state grid, the node list, the cell
 * lookup and the neighbour arithmetic, so it must change in all of them together. Building appends
 * nodes and then relinks the listed edges. Changing the state of a footprint does not touch the
 * list of available nodes, which has to be rebuilt afterwards to show it.
 */
#include "roads/walkgraph/WalkGraph.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fd {

// A sector map holds a node per cell: what a node costs counts for every cell.
static_assert(sizeof(Point) <= 32, "a walk graph node fits 32 bytes");

Point* WalkGraph::NodeAt(engine::Vector2Int cell) {
    if (cell.x < 0 || cell.y < 0 || cell.x >= MapWidth || cell.y >= MapHeight) {
        return nullptr;
    }
    // Nodes of the last build come last; a rebuild appends a full grid after the earlier ones.
    std::size_t cells = static_cast<std::size_t>(MapWidth) * static_cast<std::size_t>(MapHeight);
    if (Nodes.size() < cells) {
        return nullptr;
    }
    // With 24 nodes and a 3 by 4 map the last grid starts at 12, so the cell (2, 1) is node 12 + 2
    // * 4 + 1 = 21.
    std::size_t first = Nodes.size() - cells;
    return &Nodes[first + static_cast<std::size_t>(cell.x) * static_cast<std::size_t>(MapHeight) +
                  static_cast<std::size_t>(cell.y)];
}

std::span<Point* const> WalkGraph::ListedNeighbors(const Point& node) const {
    if (ListedRuns.empty()) {
        return {};
    }
    // The lookup goes by address, so the node must be the graph's own element; a copy of it finds
    // no links.
    const auto found = ListedRuns.find(&node);
    if (found == ListedRuns.end()) {
        return {};
    }
    // The span looks into NeighborLinks and goes stale when UpdateWalkNeighbors replaces that
    // array.
    return {NeighborLinks.data() + found->second.First, found->second.Count};
}

WalkNeighbors WalkGraph::Neighbors(const Point& node) {
    WalkNeighbors neighbors(ListedNeighbors(node));
    // Nearly every graph has one grid; a later one comes after the earlier ones. The cell comes
    // from the node's place in its grid, so every neighbour found lies in the grid.
    for (auto grid = Grids.rbegin(); grid != Grids.rend(); ++grid) {
        const int height = grid->Height;
        const int local = node.Id - grid->FirstNode;
        if (node.Id < grid->FirstNode || local >= grid->Width * height) {
            continue;
        }
        // In a 3 by 4 grid that starts at node 12, node 21 has local 9 and so is the cell (2, 1).
        // Its neighbours are 17, 20 and 22; x = 2 is the last column, so there is none at x + 1.
        const int x = local / height;
        const int y = local % height;
        const auto at = [this, &node](int offset) {
            return &Nodes[static_cast<std::size_t>(node.Id + offset)];
        };
        if (x > 0) {
            neighbors.AddGridNeighbor(at(-height));
        }
        if (x < grid->Width - 1) {
            neighbors.AddGridNeighbor(at(height));
        }
        if (y > 0) {
            neighbors.AddGridNeighbor(at(-1));
        }
        // Without this check the top cell of one column would link to the bottom cell of the next,
        // whose id follows directly.
        if (y < height - 1) {
            neighbors.AddGridNeighbor(at(1));
        }
        break;
    }
    return neighbors;
}

// Negative sizes become 0 before the multiplication, where they would turn into huge unsigned
// counts. States is sized from the members Width and Height, so these must stay declared before
// it.
WalkStateGrid::WalkStateGrid(int width, int height)
    : Width(width < 0 ? 0 : width),
      Height(height < 0 ? 0 : height),
      States(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), CellState::Empty) {}

CellState WalkStateGrid::At(int x, int y) const {
    // A cell off the map reads as Empty, and Lock ignores it, so callers need not clip their
    // coordinates.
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
    // Taken before nodes are added, so that each new id equals the node's index in the list.
    int first = static_cast<int>(graph.Nodes.size());
    int width = states.Width;
    int height = states.Height;
    // The map size follows the newest build, which is the grid NodeAt looks in.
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
    // Added nodes can bring a listed edge into range: one to node 15 links nothing with 12 nodes
    // but does with 24.
    UpdateWalkNeighbors(graph);
}

void UpdateWalkNeighbors(WalkGraph& graph) {
    // Each node's neighbours in the order of its listed edges; an edge from or to a node the graph
    // does not hold links nothing. The links go in one array, each node's run placed by a count of
    // its edges first.
    const std::size_t count = graph.Nodes.size();
    const auto links = [count](const Edge& edge) {
        return edge.SourceNodeId >= 0 && edge.DestinationNodeId >= 0 &&
               static_cast<std::size_t>(edge.SourceNodeId) < count &&
               static_cast<std::size_t>(edge.DestinationNodeId) < count;
    };
    // Edges 0-2, 2-1 and 0-1 over three nodes give the counts 0, 2, 0, 1, which the sums turn into
    // the starts 0, 2, 2, 3. Node 0 then owns links 0 and 1, and node 2 owns link 2.
    std::vector<std::size_t> next(count + 1, 0);
    for (const Edge& edge : graph.Edges) {
        if (links(edge)) {
            ++next[static_cast<std::size_t>(edge.SourceNodeId) + 1];
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        next[i + 1] += next[i];
    }
    std::vector<Point*> linked(next[count], nullptr);
    std::unordered_map<const Point*, WalkLinkRun> runs;
    // The runs are recorded before the links are filled in, because filling moves the starts in
    // next forward.
    for (std::size_t i = 0; i < count; ++i) {
        if (next[i + 1] > next[i]) {
            runs[&graph.Nodes[i]] = {static_cast<std::uint32_t>(next[i]),
                                     static_cast<std::uint32_t>(next[i + 1] - next[i])};
        }
    }
    for (const Edge& edge : graph.Edges) {
        if (links(edge)) {
            linked[next[static_cast<std::size_t>(edge.SourceNodeId)]++] =
                &graph.Nodes[static_cast<std::size_t>(edge.DestinationNodeId)];
        }
    }
    graph.NeighborLinks = std::move(linked);
    graph.ListedRuns = std::move(runs);
}

void UpdateWalkNodesAvailables(WalkGraph& graph, const WalkCellBlocked& blocked) {
    std::vector<Point*> available;
    for (Point& node : graph.Nodes) {
        if (node.State != CellState::Empty) {
            continue;
        }
        engine::Vector2Int cell{static_cast<int>(node.GridX), static_cast<int>(node.GridY)};
        // An empty blocker function blocks nothing, and one that is set is asked about Empty nodes
        // alone.
        if (blocked && blocked(cell)) {
            continue;
        }
        available.push_back(&node);
    }
    graph.NodesAvailables = std::move(available);
}

bool MarkWalkFootprint(WalkGraph& graph, engine::Vector2Int origin, engine::Vector2Int size, bool empty) {
    // The whole footprint is checked before a node changes, so a refusal leaves no part of it
    // marked. A size of 0 within the map changes nothing and returns true.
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
