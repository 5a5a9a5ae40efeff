#include "roads/walkgraph/CustomAStar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>
#include <vector>

#include "roads/walkgraph/WalkGraph.h"
#include "roads/walkgraph/WalkPoint.h"

namespace fd {

namespace {

float Cost(const Point& from, const Point& to) {
    float dx = from.X() - to.X();
    float dy = from.Y() - to.Y();
    float cost = std::sqrt(dx * dx + dy * dy);
    if (to.State != CellState::Empty) {
        cost += CustomAStar::COST_NO_EMPTY_CELL;
    }
    return cost;
}

// Brings a node into the current search with unset scores, no predecessor and no list.
void Touch(Point& point, std::uint32_t stamp) {
    if (point.SearchStamp == stamp) {
        return;
    }
    point.SearchStamp = stamp;
    point.GScore = std::numeric_limits<float>::max();
    point.HScore = std::numeric_limits<float>::max();
    point.CameFrom = nullptr;
    point.InOpenList = false;
    point.Closed = false;
    point.OpenOrder = 0;
}

// An open list entry. The open list takes the lowest F and, among equal F, the point that joined
// the list first; an improved point is pushed again with its first order, and entries whose F no
// longer matches the point's are stale.
struct OpenEntry {
    float f;
    std::uint32_t order;
    Point* point;
};

struct LaterOrWorse {
    bool operator()(const OpenEntry& a, const OpenEntry& b) const {
        if (a.f != b.f) {
            return a.f > b.f;
        }
        return a.order > b.order;
    }
};

std::vector<Point*> Reconstruct(Point* end) {
    std::vector<Point*> path{end};
    Point* current = end;
    while (current->CameFrom != nullptr && static_cast<int>(path.size()) < CustomAStar::MAX_PATH_POINTS) {
        current = current->CameFrom;
        if (std::find(path.begin(), path.end(), current) != path.end()) {
            break;
        }
        path.push_back(current);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

std::vector<Point*> CustomAStar::FindPath(WalkGraph& graph, Point* start, Point* end) {
    if (start == nullptr || end == nullptr) {
        return {};
    }
    const std::uint32_t stamp = graph.NextSearch();
    std::uint32_t nextOrder = 0;
    Touch(*start, stamp);
    Touch(*end, stamp);
    start->GScore = 0.0f;
    start->HScore = Cost(*start, *end);
    start->InOpenList = true;
    start->OpenOrder = nextOrder++;

    std::priority_queue<OpenEntry, std::vector<OpenEntry>, LaterOrWorse> open;
    open.push({start->FScore(), start->OpenOrder, start});
    while (!open.empty()) {
        OpenEntry entry = open.top();
        open.pop();
        Point* current = entry.point;
        if (current->Closed || entry.f != current->FScore()) {
            continue;
        }
        if (current == end) {
            return Reconstruct(end);
        }
        current->InOpenList = false;
        current->Closed = true;
        for (Point* neighbour : graph.Neighbors(*current)) {
            Touch(*neighbour, stamp);
            if (neighbour->State != CellState::Empty || neighbour->Closed) {
                continue;
            }
            float tentative = current->GScore + Cost(*current, *neighbour);
            if (neighbour->InOpenList) {
                if (!(tentative < neighbour->GScore)) {
                    continue;
                }
            } else {
                neighbour->InOpenList = true;
                neighbour->OpenOrder = nextOrder++;
            }
            neighbour->CameFrom = current;
            neighbour->GScore = tentative;
            neighbour->HScore = Cost(*neighbour, *end);
            open.push({neighbour->FScore(), neighbour->OpenOrder, neighbour});
        }
    }
    return {};
}

}  // namespace fd
