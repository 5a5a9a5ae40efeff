// One frame of the balance strip with every counting label counting (budget 0.1 ms per frame, and
// no allocation in the frame). The strip is the game's balance view template, bound to a model;
// each of its counting labels (TextCounterEffect) is sent from a small number to a large one, and
// sent back between measured frames once it has arrived, so that every measured frame is one in
// which every label counts. The frame is the engine's tick at 60 frames a second. Allocations are
// counted only while a measured frame runs (`allocations` is the total over all measured frames).
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "BenchGameContext.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/TypeName.h"
#include "ui/framework/effects/TextCounterEffect.h"
#include "ui/hud/balance/BalancePanelModel.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/hud/balance/FlyingRewardsBindings.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Far apart, so that a count runs its whole half second in steps.
constexpr std::int32_t kLow = 1'000;
constexpr std::int32_t kHigh = 1'234'567;

void BM_BalanceStripFrameWithEveryCounterCounting(benchmark::State& state) {
    engine::Engine engine;
    bench::BenchGameContext context{engine};
    assets::TemplateRegistry registry;
    RegisterFlyingRewardTemplates(registry);
    const std::unique_ptr<engine::GameObject> balanceTemplate =
        registry.Build(ioc::ShortTypeName(typeid(BalancePanelView)));
    if (balanceTemplate == nullptr) {
        state.SkipWithError("the balance view's template is not registered");
        return;
    }
    engine::GameObject* balanceObject = engine::Instantiate(*balanceTemplate, nullptr);
    auto* balance = balanceObject->GetComponent<BalancePanelView>();
    BalancePanelModel model;
    balance->Init(model);
    engine.Tick(kFrame);

    std::vector<TextCounterEffect*> counters;
    for (TextCounterEffect* counter : balanceObject->GetComponentsInChildren<TextCounterEffect>(true)) {
        // A label whose object is switched off shows its value at once: it never counts.
        counter->GetGameObject().SetActive(true);
        for (engine::GameObject* up = counter->GetGameObject().Parent(); up != nullptr; up = up->Parent()) {
            up->SetActive(true);
        }
        counters.push_back(counter);
    }
    if (counters.empty()) {
        state.SkipWithError("the balance view has no counting label");
        return;
    }
    // The first value after switching on is shown at once; the next ones count.
    for (TextCounterEffect* counter : counters) {
        counter->text(kLow);
    }
    engine.Tick(kFrame);
    std::vector<std::int32_t> targets(counters.size(), kHigh);
    for (std::size_t i = 0; i < counters.size(); ++i) {
        counters[i]->text(targets[i]);
    }

    std::chrono::steady_clock::duration elapsed{};
    std::size_t allocations = 0;
    std::int64_t idleFrames = 0;
    for ([[maybe_unused]] auto _ : state) {
        // A label that has arrived goes back the other way, outside the measured frame.
        for (std::size_t i = 0; i < counters.size(); ++i) {
            if (counters[i]->text() == targets[i]) {
                targets[i] = targets[i] == kHigh ? kLow : kHigh;
                counters[i]->text(targets[i]);
            }
        }
        std::vector<std::int32_t> before;
        before.reserve(counters.size());
        for (const TextCounterEffect* counter : counters) {
            before.push_back(counter->text());
        }
        const auto start = std::chrono::steady_clock::now();
        bench::StartCountingAllocations();
        engine.Tick(kFrame);
        allocations += bench::CountedAllocations();
        elapsed += std::chrono::steady_clock::now() - start;
        for (std::size_t i = 0; i < counters.size(); ++i) {
            idleFrames += counters[i]->text() == before[i] ? 1 : 0;
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 0.1;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["labels"] = static_cast<double>(counters.size());
    // The share of label frames without a step (a step falls every 0.02 s, a frame is 1/60 s).
    state.counters["idle_share"] =
        state.iterations() > 0 ? static_cast<double>(idleFrames) / (static_cast<double>(state.iterations()) *
                                                                    static_cast<double>(counters.size()))
                               : 0.0;
}
BENCHMARK(BM_BalanceStripFrameWithEveryCounterCounting)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
