#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/Vector3.h"

namespace fd {

// Whether a walk graph cell can be walked on. Only Empty and Locked are assigned.
enum class CellState : int {
    Empty = 0,
    Locked = 1,
    LockedTop = 2,
    LockedBottom = 3,
    LockedRight = 4,
    LockedLeft = 5,
};

// A node of a walk graph: one cell, linked to its neighbours. The search scores live in the node;
// they belong to the search whose stamp the node carries and count as unset under any other.
struct Point {
    int Id = 0;
    engine::Vector3 Position;
    // The ground-plane coordinates (the position's x and z) the path costs are measured in.
    float X = 0.0f;
    float Y = 0.0f;
    float GridX = 0.0f;
    float GridY = 0.0f;
    CellState State = CellState::Empty;
    std::vector<Point*> Neighbors;

    float GScore = std::numeric_limits<float>::max();
    float HScore = std::numeric_limits<float>::max();
    Point* CameFrom = nullptr;

    float FScore() const { return GScore + HScore; }

    // Search bookkeeping of CustomAStar.
    std::uint64_t SearchStamp = 0;
    bool InOpenList = false;
    bool Closed = false;
    std::uint64_t OpenOrder = 0;
};

struct Edge {
    int SourceNodeId = 0;
    int DestinationNodeId = 0;
};

}  // namespace fd
