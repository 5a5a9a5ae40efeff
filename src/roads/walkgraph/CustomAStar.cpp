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

// The scores of one node in one search, in the order the search reached the nodes. A node names
// its place (Point::SearchSlot); the place counts as the node's only when it names the node back,
// so every search starts from unset scores whatever earlier searches left in the nodes.
struct Scores {
    Point* node;
    float g;
    float h;
    std::uint32_t cameFrom;  // the predecessor's place, or kNoPlace
    std::uint32_t order;     // when the node first joined the open list
    bool inOpenList;
    bool closed;
};

constexpr std::uint32_t kNoPlace = std::numeric_limits<std::uint32_t>::max();

class SearchScores {
public:
    SearchScores() { m_scores.reserve(256); }

    // The node's place in this search, made with unset scores, no predecessor and no list when the
    // search has not reached it yet.
    std::uint32_t Touch(Point& point) {
        if (point.SearchSlot < m_scores.size() && m_scores[point.SearchSlot].node == &point) {
            return point.SearchSlot;
        }
        point.SearchSlot = static_cast<std::uint32_t>(m_scores.size());
        m_scores.push_back({&point, std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                            kNoPlace, 0, false, false});
        return point.SearchSlot;
    }

    Scores& operator[](std::uint32_t place) { return m_scores[place]; }

private:
    std::vector<Scores> m_scores;
};

// An open list entry. The open list takes the lowest F and, among equal F, the point that joined
// the list first; an improved point is pushed again with its first order, and entries whose F no
// longer matches the point's are stale.
struct OpenEntry {
    float f;
    std::uint32_t order;
    std::uint32_t place;
};

struct LaterOrWorse {
    bool operator()(const OpenEntry& a, const OpenEntry& b) const {
        if (a.f != b.f) {
            return a.f > b.f;
        }
        return a.order > b.order;
    }
};

std::vector<Point*> Reconstruct(SearchScores& scores, std::uint32_t end) {
    std::vector<Point*> path{scores[end].node};
    std::uint32_t current = end;
    while (scores[current].cameFrom != kNoPlace &&
           static_cast<int>(path.size()) < CustomAStar::MAX_PATH_POINTS) {
        current = scores[current].cameFrom;
        Point* node = scores[current].node;
        if (std::find(path.begin(), path.end(), node) != path.end()) {
            break;
        }
        path.push_back(node);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

std::vector<Point*> CustomAStar::FindPath(WalkGraph& graph, Point* start, Point* end) {
    if (start == nullptr || end == nullptr) {
        return {};
    }
    SearchScores scores;
    std::uint32_t nextOrder = 0;
    const std::uint32_t first = scores.Touch(*start);
    const std::uint32_t last = scores.Touch(*end);
    {
        Scores& from = scores[first];
        from.g = 0.0f;
        from.h = Cost(*start, *end);
        from.inOpenList = true;
        from.order = nextOrder++;
    }

    std::priority_queue<OpenEntry, std::vector<OpenEntry>, LaterOrWorse> open;
    open.push({scores[first].g + scores[first].h, scores[first].order, first});
    while (!open.empty()) {
        const OpenEntry entry = open.top();
        open.pop();
        Scores& current = scores[entry.place];
        if (current.closed || entry.f != current.g + current.h) {
            continue;
        }
        if (entry.place == last) {
            return Reconstruct(scores, last);
        }
        current.inOpenList = false;
        current.closed = true;
        Point& node = *current.node;
        const float reached = current.g;
        // Touching a neighbour may move the scores: only places are held across it.
        for (Point* neighbour : graph.Neighbors(node)) {
            if (neighbour->State != CellState::Empty) {
                continue;
            }
            const std::uint32_t place = scores.Touch(*neighbour);
            Scores& next = scores[place];
            if (next.closed) {
                continue;
            }
            const float tentative = reached + Cost(node, *neighbour);
            if (next.inOpenList) {
                if (!(tentative < next.g)) {
                    continue;
                }
            } else {
                next.inOpenList = true;
                next.order = nextOrder++;
            }
            next.cameFrom = entry.place;
            next.g = tentative;
            next.h = Cost(*neighbour, *end);
            open.push({next.g + next.h, next.order, place});
        }
    }
    return {};
}

}  // namespace fd
