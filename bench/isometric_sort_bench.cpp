// The isometric depth sort of one map: the pair pass over 2,000 views, the work one worker does
// for a sort (budget 20 ms), and the main thread's share, numbering the views and placing each
// (budget 1 ms per 1,000 views). The map is laid out as a city is: views of footprints 1x1 to
// 3x3 side by side in slots of 3x3 cells, rows of 45 slots.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "BenchGameContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"
#include "support/MapObjectStubs.h"
#include "views/mapobjects/IsometricDepthSorter.h"
#include "views/mapobjects/IsometryUtils.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/Vector2F.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kSlotsPerRow = 45;

engine::Vector2Int FootprintOf(int index) {
    return {1 + index % 3, 1 + (index / 3) % 3};
}
engine::Vector2Int CellOf(int index) {
    return {3 * (index % kSlotsPerRow), 3 * (index / kSlotsPerRow)};
}

// `measured` and `goal` in milliseconds per run of the measured step, scaled by `per`.
void SetCounters(benchmark::State& state, std::chrono::steady_clock::duration elapsed, double goalMs,
                 double per = 1.0) {
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] =
        state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) / per : 0.0;
    state.counters["goal"] = goalMs;
}

void MeasurePairPass(benchmark::State& state, int views, double goalMs) {
    std::vector<IsoSortEntry> entries;
    for (int i = 0; i < views; ++i) {
        const engine::Vector2Int cell = CellOf(i);
        const engine::Vector2Int footprint = FootprintOf(i);
        const engine::Vector3 position{static_cast<float>(cell.x), static_cast<float>(cell.y), 0.0f};
        const engine::Vector3 size{static_cast<float>(footprint.x), static_cast<float>(footprint.y),
                                   static_cast<float>(footprint.x)};
        entries.push_back({IsoBox::Of(position, size), IsoHexagon::Of(position, size), false});
    }
    std::vector<std::vector<std::uint32_t>> behind;
    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        IsometryUtils::ComparePairs(entries, behind);
        elapsed += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(behind.data());
    }
    SetCounters(state, elapsed, goalMs);
}

void BM_IsometricPairPass2000Views(benchmark::State& state) {
    MeasurePairPass(state, 2000, 20.0);
}
BENCHMARK(BM_IsometricPairPass2000Views)->Unit(benchmark::kMillisecond);

// A grown city's sector: the pass stays linear in the views, so the goal is twenty times the one
// of 2,000.
void BM_IsometricPairPass40000Views(benchmark::State& state) {
    MeasurePairPass(state, 40000, 400.0);
}
BENCHMARK(BM_IsometricPairPass40000Views)->Unit(benchmark::kMillisecond);

// A building with its footprint, the only field the view's isometry reads.
class FootprintModel final : public test::StubMapBuilding {
public:
    explicit FootprintModel(engine::Vector2Int footprint)
        : m_footprint(static_cast<float>(footprint.x), static_cast<float>(footprint.y)) {}
    using StubMapBuilding::Dimensions;
    Vector2F Dimensions() const override { return m_footprint; }

private:
    Vector2F m_footprint;
};

void BM_IsometricNumberAndPlacePer1000Views(benchmark::State& state) {
    constexpr int kViews = 2000;
    engine::Engine engine;
    // The views are injected by the game's context, as the map object factory injects them.
    bench::BenchGameContext context{engine};
    std::vector<std::shared_ptr<IMapObject>> models;
    std::vector<MapObjectView*> views;
    for (int i = 0; i < kViews; ++i) {
        models.push_back(std::make_shared<FootprintModel>(FootprintOf(i)));
        MapObjectView& view = engine.CreateGameObject("View").AddComponent<MapObjectView>();
        context.Binder().InjectInto(view);
        view.InitializeView(models.back());
        view.SetGridPosition(CellOf(i));
        views.push_back(&view);
    }
    engine::ManualFrameHooks hooks;
    rx::MainThreadDispatcher dispatcher{hooks};
    tasks::WorkerPool pool{tasks::WorkerPool::kManual};
    IsometricDepthSorter::Hooks sorterHooks;
    sorterHooks.Objects = [&views](std::vector<IIsometryObject*>& out) {
        out.assign(views.begin(), views.end());
    };
    IsometricDepthSorter sorter(std::move(sorterHooks), &pool, &dispatcher);

    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        sorter.RequestSort();
        pool.RunQueued();
        const auto start = std::chrono::steady_clock::now();
        dispatcher.Drain();  // numbering and placing on the main thread
        elapsed += std::chrono::steady_clock::now() - start;
    }
    SetCounters(state, elapsed, 1.0, kViews / 1000.0);
}
BENCHMARK(BM_IsometricNumberAndPlacePer1000Views)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
