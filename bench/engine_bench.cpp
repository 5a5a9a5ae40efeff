#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

namespace fd::engine {
namespace {

// A component with the smallest real Update: it moves its object a little each frame.
class Drifter : public Component {
protected:
    void Update() override {
        Transform& transform = GetTransform();
        transform.SetLocalPosition(transform.LocalPosition() + Vector3{0.01f, 0.0f, 0.0f});
    }
};

// One frame of the engine with `range(0)` objects, each with one updating component.
void BM_EngineTick(benchmark::State& state) {
    Engine engine;
    const std::int64_t count = state.range(0);
    for (std::int64_t i = 0; i < count; ++i) {
        engine.CreateGameObject("drifter").AddComponent<Drifter>();
    }
    engine.Tick(1.0f / 60.0f);  // runs every Start, so the loop measures steady frames
    for ([[maybe_unused]] auto _ : state) {
        engine.Tick(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(engine.Scenes().ActiveScene().GetRoot(0).GetTransform().LocalPosition());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EngineTick)->Arg(1000)->Arg(10000);

// `measured`: milliseconds to tear down an engine whose scene holds `range(0)` root objects, each
// with one updating component (a grown city's views, pools and effects); `goal`: 100 ms at 50,000.
// Unloading a scene of many roots used to take a search and an erase per root.
void BM_EngineTeardownOfManyRoots(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    double total = 0.0;
    std::int64_t runs = 0;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        for (std::int64_t i = 0; i < count; ++i) {
            engine->CreateGameObject("root").AddComponent<Drifter>();
        }
        engine->Tick(1.0f / 60.0f);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        engine.reset();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++runs;
    }
    state.counters["measured"] = runs > 0 ? total / static_cast<double>(runs) : 0.0;
    state.counters["goal"] = 100.0;
}
BENCHMARK(BM_EngineTeardownOfManyRoots)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace fd::engine
