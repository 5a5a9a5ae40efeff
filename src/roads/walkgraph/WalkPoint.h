#pragma once

#include <cstdint>
#include <limits>

#include "platform/engine/Vector3.h"

namespace fd {

// Whether a walk graph cell can be walked on. Only Empty and Locked are assigned.
enum class CellState : std::uint8_t {
    Empty = 0,
    Locked = 1,
    LockedTop = 2,
    LockedBottom = 3,
    LockedRight = 4,
    LockedLeft = 5,
};

// A node of a walk graph: one cell. A graph holds one node per cell of a sector map, so the node
// is kept to 32 bytes: the neighbours its grid implies are worked out from its id
// (WalkGraph::Neighbors), those of listed edges lie in its graph's one array of links
// (UpdateWalkNeighbors), and a path search keeps its scores apart, in a list of the nodes it
// reached (CustomAStar), so that a graph never holds the scores of every cell.
struct Point {
    int Id = 0;
    engine::Vector3 Position;
    float GridX = 0.0f;
    float GridY = 0.0f;
    CellState State = CellState::Empty;
    // Where the path search that reached this node last keeps its scores; a search reads it only
    // after checking that the place it names is this node's.
    std::uint32_t SearchSlot = std::numeric_limits<std::uint32_t>::max();

    // The ground-plane coordinates (the position's x and z) the path costs are measured in.
    float X() const { return Position.x; }
    float Y() const { return Position.z; }
};

struct Edge {
    int SourceNodeId = 0;
    int DestinationNodeId = 0;
};

}  // namespace fd
