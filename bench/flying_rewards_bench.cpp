// One frame of 100 reward icons in flight (budget 0.5 ms per frame, and no allocation in the
// frame). The icons are the game's flying item template (RegisterFlyingBalanceItemPanel) with its
// flying effect, each played towards a counter of the game's balance view template and slowed so
// that none lands while the benchmark runs; the frame is the engine's tick, which moves them all.
// Allocations are counted by the replaceable global operator new below, only while a measured
// frame runs (`allocations` is the total over all measured frames).
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "BenchGameContext.h"
#include "core/pools/PrefabInstanceProvider.h"
#include "core/pools/VantorPool.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/TypeName.h"
#include "ui/framework/effects/SceneObjectFlyEffect.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/hud/balance/FlyingBalanceItemPanel.h"
#include "ui/hud/balance/FlyingObject.h"
#include "ui/hud/balance/FlyingRewardsBindings.h"

#include <benchmark/benchmark.h>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<std::size_t> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

namespace fd::bench {

void StartCountingAllocations() {
    g_allocations = 0;
    g_counting = true;
}
void PauseCountingAllocations() {
    g_counting = false;
}
void ResumeCountingAllocations() {
    g_counting = true;
}
std::size_t CountedAllocations() {
    g_counting = false;
    return g_allocations.load();
}

}  // namespace fd::bench

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

namespace fd {
namespace {

constexpr int kIcons = 100;

void BM_FlyingRewardsFrameOf100Icons(benchmark::State& state) {
    engine::Engine engine;
    bench::BenchGameContext context{engine};
    assets::TemplateRegistry registry;
    RegisterFlyingRewardTemplates(registry);
    const std::unique_ptr<engine::GameObject> panelTemplate =
        registry.Build(FlyingBalanceItemPanel::kTemplateName);
    const std::unique_ptr<engine::GameObject> balanceTemplate =
        registry.Build(ioc::ShortTypeName(typeid(BalancePanelView)));
    if (panelTemplate == nullptr || balanceTemplate == nullptr) {
        state.SkipWithError("the flying templates are not registered");
        return;
    }
    engine::GameObject* panelObject = engine::Instantiate(*panelTemplate, nullptr);
    engine::GameObject* balanceObject = engine::Instantiate(*balanceTemplate, nullptr);
    auto* panel = panelObject->GetComponent<FlyingBalanceItemPanel>();
    auto* balance = balanceObject->GetComponent<BalancePanelView>();
    VantorPool<FlyingObject> pool(std::make_shared<PrefabInstanceProvider>(*panel->MadeObject()));

    const std::string_view counters[] = {BalancePanelView::kSoftCurrency, BalancePanelView::kLevelPanel,
                                         BalancePanelView::kWarehousePanel,
                                         BalancePanelView::kEnergyCurrency};
    std::vector<std::shared_ptr<FlyingObject>> icons;
    for (int i = 0; i < kIcons; ++i) {
        std::shared_ptr<FlyingObject> icon = pool.Pop();
        icon->GetGameObject().SetParent(panel->Container(), false);
        icon->Effect()->_speed = 1.0e-9f;
        icon->Play({static_cast<float>(i * 7), static_cast<float>(i * 3), 0.0f}, nullptr,
                   "+" + std::to_string(i), balance->Element(counters[i % 4]), i % 2 == 0);
        icons.push_back(std::move(icon));
    }
    engine.Tick(1.0f / 60.0f);  // the icons' first frame starts them

    std::chrono::steady_clock::duration elapsed{};
    g_allocations = 0;
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        g_counting = true;
        engine.Tick(1.0f / 60.0f);
        g_counting = false;
        elapsed += std::chrono::steady_clock::now() - start;
    }
    for (const std::shared_ptr<FlyingObject>& icon : icons) {
        if (!icon->Effect()->IsPlaying()) {
            state.SkipWithError("an icon stopped flying");
            return;
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 0.5;
    state.counters["allocations"] = static_cast<double>(g_allocations.load());
}
BENCHMARK(BM_FlyingRewardsFrameOf100Icons)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
