// A ray cast on one layer in a grown city: 100,000 running colliders on the buildings' layer (a city
// of 52,000 map objects has about that many) and 20 cars on their own layer, the ray along the row
// of cars as a car's look-ahead casts it. `measured`: microseconds per cast; `goal`: 1 µs, what the
// 20 colliders of the cars' layer cost to test, with room: a cast pays for what its mask can hit,
// whatever else runs (a walk over every running collider, skipping those of other layers, took
// about 290 µs here).
#include <array>
#include <chrono>
#include <cstddef>
#include <span>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Physics.h"

#include <benchmark/benchmark.h>

namespace fd::input {
namespace {

constexpr int kBuildings = 100000;
constexpr int kCars = 20;
constexpr int kBuildingsLayer = 8;
constexpr int kCarsLayer = 16;

void BM_RaycastOnALayerAmong100000Colliders(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < kBuildings; ++i) {
        engine::GameObject& building = engine.CreateGameObject("Building");
        building.SetLayer(kBuildingsLayer);
        building.GetTransform().SetPosition(
            {static_cast<float>(i % 316) * 2.0f, 0.0f, static_cast<float>(i / 316) * 2.0f});
        building.AddComponent<BoxCollider>();
    }
    for (int i = 0; i < kCars; ++i) {
        engine::GameObject& car = engine.CreateGameObject("Car");
        car.SetLayer(kCarsLayer);
        car.GetTransform().SetPosition({static_cast<float>(i) * 3.0f, 0.5f, 1.0f});
        car.AddComponent<SphereCollider>().radius = 0.4f;
    }
    const Ray ahead{{-1.0f, 0.5f, 1.0f}, {1.0f, 0.0f, 0.0f}};
    const int mask = 1 << kCarsLayer;
    std::array<RaycastHit, 8> hits{};
    int found = 0;
    const auto start = std::chrono::steady_clock::now();
    for ([[maybe_unused]] auto _ : state) {
        found = Physics::RaycastNonAlloc(ahead, std::span(hits), 4.0f, mask);
        benchmark::DoNotOptimize(hits);
    }
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    if (found != 2) {
        state.SkipWithError("the look-ahead should meet the two nearest cars");
        return;
    }
    state.counters["measured"] = state.iterations() > 0 ? us / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 1.0;
}
BENCHMARK(BM_RaycastOnALayerAmong100000Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fd::input
