// The merge service's test of a footprint against the cells of the marked twins, which the
// over-object widgets and the merge preview ask once a frame while a building is dragged: 50 twins
// of 3 x 3 cells in rows over the sector, asked for a 3 x 3 footprint beside them (the whole
// search, no match) and over the last one. Goal: under 10 us a call.
#include <chrono>
#include <memory>
#include <vector>

#include "city/mapobjects/MapBuilding.h"
#include "city/merge/MergeService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "views/mapobjects/MapObjectView.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kTwins = 50;
constexpr double kGoalMicroseconds = 10.0;

void BM_MergeCheckGridPositionInList(benchmark::State& state) {
    engine::Engine engine;
    MergeService service;
    std::vector<std::shared_ptr<MapBuilding>> models;
    for (int i = 0; i < kTwins; ++i) {
        auto model = std::make_shared<MapBuilding>();
        model->MapPosition(Vector2F(static_cast<float>((i % 10) * 4), static_cast<float>((i / 10) * 4)));
        model->Dimensions(Vector2F(3.0f, 3.0f));
        engine::GameObject& object = engine.CreateGameObject("Twin");
        auto& view = object.AddComponent<MapObjectView>();
        view.MapObjectModel(model);
        service.MarkCandidate(view);
        models.push_back(std::move(model));
    }
    const engine::Vector2Int size{3, 3};
    const engine::Vector2Int beside{41, 17};
    const engine::Vector2Int last{37, 17};
    std::int64_t calls = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(service.CheckGridPositionInList(beside, size));
        benchmark::DoNotOptimize(service.CheckGridPositionInList(last, size));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        calls += 2;
    }
    state.counters["measured"] = calls > 0 ? seconds * 1e6 / static_cast<double>(calls) : 0.0;
    state.counters["goal"] = kGoalMicroseconds;
}
BENCHMARK(BM_MergeCheckGridPositionInList);

}  // namespace
}  // namespace fd
