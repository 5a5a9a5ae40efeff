#pragma once

#include <vector>

namespace fd {

struct Point;
struct WalkGraph;

// The walking characters' path search over walk graph nodes. Main thread only.
class CustomAStar final {
public:
    // Added to a step's cost when the step ends on a cell that is not Empty.
    static constexpr float COST_NO_EMPTY_CELL = 2.0f;
    // A reconstructed path holds at most this many points; a longer one loses its beginning.
    static constexpr int MAX_PATH_POINTS = 51;

    // The path from start to end (nodes of `graph`), both included, over Empty nodes; empty when
    // there is none. Every search keeps its scores and predecessors in its own list of the nodes it
    // reaches, so an earlier search never shapes this one.
    static std::vector<Point*> FindPath(WalkGraph& graph, Point* start, Point* end);
};

}  // namespace fd
