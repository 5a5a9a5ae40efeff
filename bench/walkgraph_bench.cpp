// The walking characters' path search over a 200 x 200 walk graph (40,000 nodes): a typical
// search across open ground has a goal of 0.5 ms; the worst, a target walled in so that the
// search visits every reachable node before it gives up, 5 ms. Recomputing the available nodes
// of that graph has a goal of 1 ms.
#include <chrono>
#include <cstddef>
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

void BM_WalkPathTypical(benchmark::State& state) {
    RunSearches(state, 0.5, [](WalkGraph& graph) {
        return CustomAStar::FindPath(graph, graph.NodeAt({3, 3}), graph.NodeAt({43, 37})).size();
    });
}
BENCHMARK(BM_WalkPathTypical)->Unit(benchmark::kMillisecond);

void BM_WalkPathEnclosedTarget(benchmark::State& state) {
    RunSearches(state, 5.0, [](WalkGraph& graph) {
        return CustomAStar::FindPath(graph, graph.NodeAt({3, 3}), graph.NodeAt({150, 150})).size();
    });
}
BENCHMARK(BM_WalkPathEnclosedTarget)->Unit(benchmark::kMillisecond);

void BM_WalkNodesAvailables(benchmark::State& state) {
    RunSearches(state, 1.0, [](WalkGraph& graph) {
        UpdateWalkNodesAvailables(graph, [](Vector2Int cell) { return (cell.x + cell.y) % 17 == 0; });
        return graph.NodesAvailables.size();
    });
}
BENCHMARK(BM_WalkNodesAvailables)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
