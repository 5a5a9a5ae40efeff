// The road constructor's hot paths at a grown city's size. The gap fill's distance field at
// 200 x 200 cells: the breadth-first search from the start, capped at 99 steps and asking each cell
// once (goal 1 ms), beside the whole-grid sweeps the field was first made with (no goal). The road
// view grid with 5,000 road views: the refresh of the views within reach of one drawn cell (goal
// 0.2 ms a cell), one road edit redrawn by the dirty list (goal 0.1 ms) beside one redrawn by a walk
// over every view (no goal), and a full pass over every view (goal 3 ms).
#include <chrono>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "roads/constructor/RoadConstructorParts.h"
#include "support/MapModelFakes.h"
#include "views/map/RoadViewGrid.h"
#include "views/mapobjects/RoadMapObjectView.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kSide = 200;

// A 200 x 200 map with a fifth of its cells taken, the start in its middle.
struct GapMap {
    GapMap() : blocked(static_cast<std::size_t>(kSide * kSide), false) {
        std::mt19937 random(14);
        for (std::size_t i = 0; i < blocked.size(); ++i) {
            blocked[i] = random() % 5 == 0;
        }
        blocked[static_cast<std::size_t>(kSide / 2 * kSide + kSide / 2)] = false;
    }
    CellCheck Check() const {
        return [this](engine::Vector2Int cell) {
            return cell.x >= 0 && cell.y >= 0 && cell.x < kSide && cell.y < kSide &&
                   !blocked[static_cast<std::size_t>(cell.x * kSide + cell.y)];
        };
    }
    std::vector<bool> blocked;
};

template <typename Fill>
void MeasureField(benchmark::State& state, Fill fill, double goal) {
    const GapMap map;
    const CellCheck check = map.Check();
    RoadDistanceField field;
    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        fill(field, engine::Vector2Int{kSide / 2, kSide / 2}, kSide, kSide, check);
        elapsed += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(field.size());
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    if (goal > 0.0) {
        state.counters["goal"] = goal;
    }
}

void BM_RoadGapFillSearch200(benchmark::State& state) {
    MeasureField(state, &SearchDistanceField, 1.0);
}
BENCHMARK(BM_RoadGapFillSearch200)->Unit(benchmark::kMillisecond);

void BM_RoadGapFillSweep200(benchmark::State& state) {
    MeasureField(state, &SweepDistanceField, 0.0);
}
BENCHMARK(BM_RoadGapFillSweep200)->Unit(benchmark::kMillisecond)->Iterations(3);

// 5,000 road views on a 100 x 100 grid (every other cell of a checkered half, in runs).
struct RoadCity {
    RoadCity() : grid(100, 100) {
        // One block of services for every road, as a context injects it.
        auto roadServices = std::make_shared<MapObjectView::Services>();
        roadServices->jCityMapSettings = &settings;
        std::mt19937 random(5000);
        std::set<std::pair<int, int>> taken;
        while (views.size() < 5000) {
            const engine::Vector2Int cell{static_cast<int>(random() % 100), static_cast<int>(random() % 100)};
            if (!taken.insert({cell.x, cell.y}).second) {
                continue;
            }
            engine::GameObject& object = engine.CreateGameObject("Road");
            auto& view = object.AddComponent<RoadMapObjectView>();
            view.jServices.Set(roadServices);
            view.SetGridPosition(cell);
            views.push_back(&view);
        }
        grid.updateRoadTiles = false;
        for (RoadMapObjectView* view : views) {
            grid.AddRoad(*view);
        }
        grid.updateRoadTiles = true;
        grid.UpdateRoads();
    }
    engine::Engine engine;
    test::FakeCityMapSettings settings;
    RoadViewGrid grid;
    std::vector<RoadMapObjectView*> views;
};

void MeasureEdits(benchmark::State& state, bool fullWalk, double goal);

// Each iteration takes a cell off and draws it again: two cell refreshes.
void BM_RoadGridDrawnCellRefresh5000(benchmark::State& state) {
    MeasureEdits(state, false, 0.2);
}
BENCHMARK(BM_RoadGridDrawnCellRefresh5000)->Unit(benchmark::kMillisecond);

// One road taken off or drawn again among 5,000: the redraw by the dirty list (goal 0.1 ms an
// edit) beside the redraw that walks every road view (no goal), in the same run.
void MeasureEdits(benchmark::State& state, bool fullWalk, double goal) {
    RoadCity city;
    city.grid.redrawByFullWalk = fullWalk;
    std::size_t next = 0;
    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        RoadMapObjectView& view = *city.views[next++ % city.views.size()];
        const auto start = std::chrono::steady_clock::now();
        city.grid.RemoveRoad(view);
        city.grid.AddRoad(view);
        elapsed += std::chrono::steady_clock::now() - start;
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] =
        state.iterations() > 0 ? ms / (2.0 * static_cast<double>(state.iterations())) : 0.0;
    if (goal > 0.0) {
        state.counters["goal"] = goal;
    }
}

void BM_RoadGridEditByDirtyList5000(benchmark::State& state) {
    MeasureEdits(state, false, 0.1);
}
BENCHMARK(BM_RoadGridEditByDirtyList5000)->Unit(benchmark::kMillisecond);

void BM_RoadGridEditByFullWalk5000(benchmark::State& state) {
    MeasureEdits(state, true, 0.0);
}
BENCHMARK(BM_RoadGridEditByFullWalk5000)->Unit(benchmark::kMillisecond);

void BM_RoadGridFullPass5000(benchmark::State& state) {
    RoadCity city;
    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        city.grid.UpdateRoads();
        elapsed += std::chrono::steady_clock::now() - start;
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 3.0;
}
BENCHMARK(BM_RoadGridFullPass5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
