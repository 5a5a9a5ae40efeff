// The lookers' frame: 500 lookers over 500 map object views with sprites, each placing, scaling
// and turning itself after the frame (late update), as the attention icons, bars and effects over a
// busy city do. Goal: the frame's late update of all 500 under 0.5 ms.
#include <chrono>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/SpriteRenderer.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "views/mapobjects/MapObjectView.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kLookers = 500;
constexpr double kGoalMilliseconds = 0.5;

void BM_LookersAfterAFrame(benchmark::State& state) {
    // The views here are built outside a game context; the warning each gives about that is kept
    // out of the benchmark's output.
    engine::ScopedLogCapture log;
    engine::Engine engine;
    std::vector<MapObjectLooker*> lookers;
    for (int i = 0; i < kLookers; ++i) {
        engine::GameObject& target = engine.CreateGameObject("View");
        target.GetTransform().SetPosition({static_cast<float>(i % 25), 0.0f, static_cast<float>(i / 25)});
        auto& view = target.AddComponent<MapObjectView>();
        auto& renderer = target.AddComponent<ui::SpriteRenderer>();
        renderer.SetSprite(ui::Sprite{"house", 200.0f, 150.0f, {100.0f, 0.0f}});
        view.SpriteRenderer(&renderer);
        auto& looker = engine.CreateGameObject("Icon").AddComponent<MapObjectLooker>();
        looker.Pivot(static_cast<MapObjectLooker::PivotModes>(i % 11));
        looker.TargetCustomOffset({0.0f, 0.5f, 0.0f});
        looker.LockRotation(i % 2 == 0);
        looker.SetTarget(&view);
        lookers.push_back(&looker);
    }
    engine.Tick(1.0f / 60.0f);  // the first frame starts them
    double seconds = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (MapObjectLooker* looker : lookers) {
            looker->UpdatePosition();
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
        benchmark::DoNotOptimize(lookers.front()->GetTransform().Position());
    }
    state.counters["measured"] = frames > 0 ? seconds * 1e3 / static_cast<double>(frames) : 0.0;
    state.counters["goal"] = kGoalMilliseconds;
}
BENCHMARK(BM_LookersAfterAFrame);

}  // namespace
}  // namespace fd
