// The world buttons' late pass: 500 shown world buttons, clones of the game's reward and timer
// button templates, each placed by its looker over its map object (half followed by their
// transform, half standing on a sprite's box with its lift), scaled and turned. Goal: the pass of
// all 500 under 0.5 ms, with no allocation in it (`allocations`, the total over all measured
// passes).
#include <chrono>
#include <memory>
#include <vector>

#include "AllocationCount.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/SpriteRenderer.h"
#include "ui/hud/worldbuttons/RewardWorldButtonView.h"
#include "ui/hud/worldbuttons/WorldButtonViews.h"
#include "ui/hud/worldbuttons/WorldObjectLooker.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kButtons = 500;
constexpr double kGoalMilliseconds = 0.5;

void BM_WorldButtonLookersOneLatePass(benchmark::State& state) {
    engine::Engine engine;
    assets::TemplateRegistry templates;
    RegisterWorldButtonTemplates(templates);
    std::vector<std::unique_ptr<engine::GameObject>> buttons;
    std::vector<WorldObjectLooker*> lookers;
    for (int i = 0; i < kButtons; ++i) {
        engine::GameObject& target = engine.CreateGameObject("View");
        const engine::Vector3 at{static_cast<float>(i % 25), 0.0f, static_cast<float>(i / 25)};
        target.GetTransform().SetPosition(at);
        target.AddComponent<ui::SpriteRenderer>().SetSprite(
            ui::Sprite{"house", 200.0f, 150.0f, {100.0f, 0.0f}});
        buttons.push_back(templates.Build(i % 2 == 0 ? RewardWorldButtonView::kTemplateName
                                                     : TimerWorldButtonView::kTemplateName));
        auto* looker = buttons.back()->GetComponent<WorldObjectLooker>();
        looker->SetPivot(static_cast<Pivot>(i % 11));
        if (i % 2 == 0) {
            looker->SetProvider(std::make_shared<TransformLookerProvider>(target, false));
        } else {
            looker->SetProvider(
                std::make_shared<PositionLookerProvider>(at, engine::Vector2{1.0f, 0.75f}, &target, false));
        }
        lookers.push_back(looker);
    }
    double seconds = 0.0;
    std::int64_t passes = 0;
    engine::Vector3 placed;
    bench::StartCountingAllocations();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (WorldObjectLooker* looker : lookers) {
            looker->Place(placed);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++passes;
        benchmark::DoNotOptimize(placed);
    }
    const std::size_t allocations = bench::CountedAllocations();
    state.counters["measured"] = passes > 0 ? seconds * 1e3 / static_cast<double>(passes) : 0.0;
    state.counters["goal"] = kGoalMilliseconds;
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_WorldButtonLookersOneLatePass);

}  // namespace
}  // namespace fd
