// One toggle of the dark focus mode over a city of 1,000 building attentions: the state signal
// makes every attention component ask its policy again, re-apply the data to its bubble and decide
// the bubble's visibility (budget 2 ms per toggle). The components are the game's, made through
// their binding; the policy is a cheap stand-in that finds Requirements, the kind whose visibility
// depends on the mode, and the dark mode service lights every other view. The game's own service
// is measured beside the stand-in, and so is a region removal among 1,000 rectangles.
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BenchGameContext.h"
#include "citylife/attentions/components/BuildingAttentionComponent.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "contracts/triggers/IDarkModeService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/MapObjectStubs.h"
#include "support/MapObjectViewTemplates.h"
#include "support/SceneAttentionsController.h"
#include "triggers/DarkModeService.h"
#include "views/mapobjects/MapObjectView.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kAttentions = 1000;

class PlacedModel final : public test::StubMapBuilding {
public:
    explicit PlacedModel(int mapId) : m_mapId(mapId) {}
    using StubMapBuilding::MapID;
    Id_IMapObject MapID() const override { return m_mapId; }
    bool IsConstructed() const override { return true; }

private:
    int m_mapId;
};

class HalfLitDarkMode final : public IDarkModeService {
public:
    bool IsDarkMode() const override { return on; }
    bool ContainsView(const MapObjectView& view) const override { return lit.count(&view) != 0U; }
    bool on = false;
    std::set<const MapObjectView*> lit;
};

// The city of attention views, made and injected through the context's binder.
std::vector<MapObjectView*> MakeAttentionViews(engine::Engine& engine, ioc::InjectionBinder& binder,
                                               std::vector<std::shared_ptr<IMapObject>>& models) {
    std::vector<MapObjectView*> views;
    for (int i = 0; i < kAttentions; ++i) {
        models.push_back(std::make_shared<PlacedModel>(i + 1));
        auto& view = engine.CreateGameObject("View" + std::to_string(i))
                         .AddComponent<testing::NamedComponentsView>(
                             std::initializer_list<std::string_view>{"BuildingAttentionComponent"});
        binder.InjectInto(view);
        view.InitializeView(models.back());
        views.push_back(&view);
    }
    return views;
}

bool SampleShown(const std::vector<MapObjectView*>& views) {
    const auto* sample = dynamic_cast<const BuildingAttentionComponent*>(views[1]->AttentionComponent());
    return sample != nullptr && sample->IsShown();
}

void ReportToggle(benchmark::State& state, std::chrono::steady_clock::duration elapsed) {
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 2.0;
}

void BM_DarkModeToggleRecomputes1000Attentions(benchmark::State& state) {
    engine::Engine engine;
    testing::SceneAttentionsController controller(engine);
    controller.kinds = AttentionsTypes::Requirements;
    HalfLitDarkMode darkMode;
    bench::BenchGameContext context{engine};
    ioc::InjectionBinder& binder = context.Binder();
    binder.Bind<IBuildingAttentionsController>().ToValue(
        static_cast<IBuildingAttentionsController&>(controller));
    binder.Bind<IDarkModeService>().ToValue(static_cast<IDarkModeService&>(darkMode));
    const std::shared_ptr<DarkModeStateChangedSignal> changed =
        binder.GetInstance<DarkModeStateChangedSignal>();

    std::vector<std::shared_ptr<IMapObject>> models;
    const std::vector<MapObjectView*> views = MakeAttentionViews(engine, binder, models);
    for (std::size_t i = 0; i < views.size(); i += 2) {
        darkMode.lit.insert(views[i]);
    }

    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        darkMode.on = !darkMode.on;
        const auto start = std::chrono::steady_clock::now();
        changed->Dispatch(darkMode.on);
        elapsed += std::chrono::steady_clock::now() - start;
    }
    if (!SampleShown(views)) {
        state.SkipWithError("the attentions did not show");
        return;
    }
    ReportToggle(state, elapsed);
}
BENCHMARK(BM_DarkModeToggleRecomputes1000Attentions)->Unit(benchmark::kMillisecond);

// The same toggle through the game's own dark-mode service: switching on, half the views kept
// lit as attentions (a tutorial adds them after switching; not measured), switching off.
void BM_RealDarkModeServiceToggle(benchmark::State& state) {
    engine::Engine engine;
    testing::SceneAttentionsController controller(engine);
    controller.kinds = AttentionsTypes::Requirements;
    bench::BenchGameContext context{engine};
    ioc::InjectionBinder& binder = context.Binder();
    binder.Bind<IBuildingAttentionsController>().ToValue(
        static_cast<IBuildingAttentionsController&>(controller));
    IDarkModeService& darkMode = *binder.GetInstance<IDarkModeService>();
    if (dynamic_cast<DarkModeService*>(&darkMode) == nullptr) {
        state.SkipWithError("the context binds no real dark-mode service");
        return;
    }
    std::vector<std::shared_ptr<IMapObject>> models;
    const std::vector<MapObjectView*> views = MakeAttentionViews(engine, binder, models);

    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const bool on = !darkMode.IsDarkMode();
        const auto start = std::chrono::steady_clock::now();
        darkMode.EnterDarkMode(on);
        elapsed += std::chrono::steady_clock::now() - start;
        if (on) {
            for (std::size_t i = 0; i < views.size(); i += 2) {
                darkMode.AddAttention(*views[i]);
            }
        }
    }
    if (!SampleShown(views)) {
        state.SkipWithError("the attentions did not show");
        return;
    }
    ReportToggle(state, elapsed);
}
BENCHMARK(BM_RealDarkModeServiceToggle)->Unit(benchmark::kMillisecond);

// Removing one rectangle of a sector that holds 1,000 (budget 20 us): the removal walks the
// sector's list once.
void BM_DarkModeRemoveRegionAmong1000(benchmark::State& state) {
    engine::Engine engine;
    bench::BenchGameContext context{engine};
    DarkModeService service;
    context.Binder().InjectInto(service);
    service.EnterDarkMode(true);
    for (int i = 0; i < 1000; ++i) {
        service.AddRegion(BusinessSectorsTypes::Town, {i % 40, i / 40}, {2, 2});
    }
    std::chrono::steady_clock::duration elapsed{};
    int round = 0;
    for ([[maybe_unused]] auto _ : state) {
        const engine::Vector2Int cell{round % 40, (round / 40) % 25};
        const auto start = std::chrono::steady_clock::now();
        service.RemoveRegion(BusinessSectorsTypes::Town, cell, {2, 2});
        elapsed += std::chrono::steady_clock::now() - start;
        service.AddRegion(BusinessSectorsTypes::Town, cell, {2, 2});
        ++round;
    }
    const double us = std::chrono::duration<double, std::micro>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? us / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 20.0;
}
BENCHMARK(BM_DarkModeRemoveRegionAmong1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fd
