#include <cstdint>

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

}  // namespace
}  // namespace fd::engine
