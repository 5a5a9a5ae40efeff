#pragma once

#include <cstdint>
#include <limits>
#include <span>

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

// A node of a walk graph: one cell, linked to its neighbours. The search scores live in the node;
// they belong to the search whose stamp the node carries and count as unset under any other. A
// graph holds one node per cell of a sector map, so the node is kept to 64 bytes: the neighbours
// its grid implies are worked out from its id (WalkGraph::Neighbors), those of listed edges lie in
// its graph's one array of links (UpdateWalkNeighbors), and the ground-plane coordinates are read
// from the position.
struct Point {
    int Id = 0;
    engine::Vector3 Position;
    float GridX = 0.0f;
    float GridY = 0.0f;

    float GScore = std::numeric_limits<float>::max();
    float HScore = std::numeric_limits<float>::max();
    Point* CameFrom = nullptr;

    // Search bookkeeping of CustomAStar.
    std::uint32_t SearchStamp = 0;
    std::uint32_t OpenOrder = 0;
    CellState State = CellState::Empty;
    bool InOpenList = false;
    bool Closed = false;

    // The ground-plane coordinates (the position's x and z) the path costs are measured in.
    float X() const { return Position.x; }
    float Y() const { return Position.z; }
    float FScore() const { return GScore + HScore; }

    // The nodes this one links to through its graph's listed edges (WalkGraph::Edges), in their
    // order; empty before its graph links them. All of its neighbours, those its grid implies
    // first: WalkGraph::Neighbors.
    std::span<Point* const> ListedNeighbors() const { return {m_neighbors, m_neighborCount}; }
    void SetListedNeighbors(std::span<Point* const> neighbors) {
        m_neighbors = neighbors.data();
        m_neighborCount = static_cast<std::uint32_t>(neighbors.size());
    }

private:
    std::uint32_t m_neighborCount = 0;
    Point* const* m_neighbors = nullptr;
};

struct Edge {
    int SourceNodeId = 0;
    int DestinationNodeId = 0;
};

}  // namespace fd
