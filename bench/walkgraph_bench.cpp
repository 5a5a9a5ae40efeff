// The walking characters' path search over a 200 x 200 walk graph (40,000 nodes): a typical
// search across open ground has a goal of 0.5 ms; the worst, a target walled in so that the
// search visits every reachable node before it gives up, 5 ms. Recomputing the available nodes
// of that graph has a goal of 1 ms. Beside each search, in the same run, the same search with a
// plain open list scanned for the lowest score on every step (no goal), which must give the same
// path on these maps.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <limits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "roads/walkgraph/CustomAStar.h"
#include "roads/walkgraph/WalkGraph.h"
#include "roads/walkgraph/WalkPoint.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

using engine::Vector2Int;

constexpr int kWalkMapSize = 200;

// Buildings of 3 x 3 cells in a regular pattern, with a ring of locked cells around (150, 150).
void MakeWalkGraph(WalkGraph& graph) {
    WalkStateGrid states(kWalkMapSize, kWalkMapSize);
    for (int x = 0; x < kWalkMapSize; ++x) {
        for (int y = 0; y < kWalkMapSize; ++y) {
            if (x % 8 < 3 && y % 8 < 3 && x > 4 && y > 4) {
                states.Lock(x, y);
            }
        }
    }
    for (int i = -1; i <= 1; ++i) {
        states.Lock(150 + i, 149);
        states.Lock(150 + i, 151);
        states.Lock(149, 150 + i);
        states.Lock(151, 150 + i);
    }
    BuildWalkGraph(graph, states, [](int x, int y) {
        return engine::Vector3{static_cast<float>(x), 0.0f, static_cast<float>(y)};
    });
}

float ListCost(const Point& from, const Point& to) {
    const float dx = from.X() - to.X();
    const float dy = from.Y() - to.Y();
    float cost = std::sqrt(dx * dx + dy * dy);
    if (to.State != CellState::Empty) {
        cost += CustomAStar::COST_NO_EMPTY_CELL;
    }
    return cost;
}

// The search with a plain list: the open point of lowest F, the earliest in the list among equal
// scores, found by a scan on every step; membership of the open list by a walk over it; a hash set
// of closed points. Scores and predecessors are kept by node id (the benchmark's graph is one
// grid), fresh for every run.
std::vector<Point*> FindPathWithList(WalkGraph& graph, Point* start, Point* end) {
    struct ListScores {
        float g = std::numeric_limits<float>::max();
        float h = std::numeric_limits<float>::max();
        Point* cameFrom = nullptr;
    };
    std::vector<ListScores> scores(graph.Nodes.size());
    const auto at = [&scores](const Point* point) -> ListScores& {
        return scores[static_cast<std::size_t>(point->Id)];
    };
    const auto f = [&at](const Point* point) { return at(point).g + at(point).h; };
    at(start).g = 0.0f;
    at(start).h = ListCost(*start, *end);
    std::vector<Point*> open{start};
    std::unordered_set<Point*> closed;
    while (!open.empty()) {
        auto lowest = open.begin();
        for (auto it = open.begin() + 1; it != open.end(); ++it) {
            if (f(*it) < f(*lowest)) {
                lowest = it;
            }
        }
        Point* current = *lowest;
        if (current == end) {
            std::vector<Point*> path{end};
            for (Point* step = at(end).cameFrom;
                 step != nullptr && static_cast<int>(path.size()) < CustomAStar::MAX_PATH_POINTS &&
                 std::find(path.begin(), path.end(), step) == path.end();
                 step = at(step).cameFrom) {
                path.push_back(step);
            }
            std::reverse(path.begin(), path.end());
            return path;
        }
        open.erase(lowest);
        closed.insert(current);
        for (Point* neighbour : graph.Neighbors(*current)) {
            if (neighbour->State != CellState::Empty || closed.contains(neighbour)) {
                continue;
            }
            const float tentative = at(current).g + ListCost(*current, *neighbour);
            if (std::find(open.begin(), open.end(), neighbour) == open.end()) {
                open.push_back(neighbour);
            } else if (!(tentative < at(neighbour).g)) {
                continue;
            }
            at(neighbour).cameFrom = current;
            at(neighbour).g = tentative;
            at(neighbour).h = ListCost(*neighbour, *end);
        }
    }
    return {};
}

template <typename Search>
void RunSearches(benchmark::State& state, double goal, Search search) {
    WalkGraph graph;
    MakeWalkGraph(graph);
    std::chrono::steady_clock::duration elapsed{};
    std::size_t points = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        points += search(graph);
        elapsed += std::chrono::steady_clock::now() - start;
    }
    benchmark::DoNotOptimize(points);
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = goal;
}

// One search between two cells, timed with the heap search or the list search; it stops with an
// error unless both searches give the same path.
void RunPathSearch(benchmark::State& state, engine::Vector2Int from, engine::Vector2Int to, bool withList,
                   double goal) {
    WalkGraph graph;
    MakeWalkGraph(graph);
    // The timed pair and pairs across the map, walled-in cells among them.
    std::vector<std::pair<engine::Vector2Int, engine::Vector2Int>> compared{{from, to}};
    for (int i = 0; i < 24; ++i) {
        compared.push_back({{(i * 37) % kWalkMapSize, (i * 53) % kWalkMapSize},
                            {(i * 71 + 11) % kWalkMapSize, (i * 29 + 5) % kWalkMapSize}});
    }
    for (const auto& [a, b] : compared) {
        if (CustomAStar::FindPath(graph, graph.NodeAt(a), graph.NodeAt(b)) !=
            FindPathWithList(graph, graph.NodeAt(a), graph.NodeAt(b))) {
            state.SkipWithError("the heap search and the list search give different paths");
            return;
        }
    }
    Point* start = graph.NodeAt(from);
    Point* end = graph.NodeAt(to);
    std::chrono::steady_clock::duration elapsed{};
    std::size_t points = 0;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        points += withList ? FindPathWithList(graph, start, end).size()
                           : CustomAStar::FindPath(graph, start, end).size();
        elapsed += std::chrono::steady_clock::now() - began;
    }
    benchmark::DoNotOptimize(points);
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    if (goal > 0.0) {
        state.counters["goal"] = goal;
    }
}

constexpr engine::Vector2Int kWalkStart{3, 3};
constexpr engine::Vector2Int kOpenGroundTarget{43, 37};
constexpr engine::Vector2Int kEnclosedTarget{150, 150};

void BM_WalkPathTypical(benchmark::State& state) {
    RunPathSearch(state, kWalkStart, kOpenGroundTarget, false, 0.5);
}
BENCHMARK(BM_WalkPathTypical)->Unit(benchmark::kMillisecond);

void BM_WalkPathTypicalByList(benchmark::State& state) {
    RunPathSearch(state, kWalkStart, kOpenGroundTarget, true, 0.0);
}
BENCHMARK(BM_WalkPathTypicalByList)->Unit(benchmark::kMillisecond);

void BM_WalkPathEnclosedTarget(benchmark::State& state) {
    RunPathSearch(state, kWalkStart, kEnclosedTarget, false, 5.0);
}
BENCHMARK(BM_WalkPathEnclosedTarget)->Unit(benchmark::kMillisecond);

void BM_WalkPathEnclosedTargetByList(benchmark::State& state) {
    RunPathSearch(state, kWalkStart, kEnclosedTarget, true, 0.0);
}
BENCHMARK(BM_WalkPathEnclosedTargetByList)->Unit(benchmark::kMillisecond);

void BM_WalkNodesAvailables(benchmark::State& state) {
    RunSearches(state, 1.0, [](WalkGraph& graph) {
        UpdateWalkNodesAvailables(graph, [](Vector2Int cell) { return (cell.x + cell.y) % 17 == 0; });
        return graph.NodesAvailables.size();
    });
}
BENCHMARK(BM_WalkNodesAvailables)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
