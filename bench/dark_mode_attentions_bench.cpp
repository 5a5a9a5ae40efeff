// One toggle of the dark focus mode over a city of 1,000 building attentions: the state signal
// makes every attention component ask its policy again, re-apply the data to its bubble and decide
// the bubble's visibility (budget 2 ms per toggle). The components are the game's, made through
// their binding; the policy is a cheap stand-in that finds Requirements, the kind whose visibility
// depends on the mode, and the dark mode service lights every other view.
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
    std::vector<MapObjectView*> views;
    for (int i = 0; i < kAttentions; ++i) {
        models.push_back(std::make_shared<PlacedModel>(i + 1));
        auto& view = engine.CreateGameObject("View" + std::to_string(i))
                         .AddComponent<testing::NamedComponentsView>(
                             std::initializer_list<std::string_view>{"BuildingAttentionComponent"});
        binder.InjectInto(view);
        view.InitializeView(models.back());
        if (i % 2 == 0) {
            darkMode.lit.insert(&view);
        }
        views.push_back(&view);
    }

    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        darkMode.on = !darkMode.on;
        const auto start = std::chrono::steady_clock::now();
        changed->Dispatch(darkMode.on);
        elapsed += std::chrono::steady_clock::now() - start;
    }
    const auto* sample = dynamic_cast<const BuildingAttentionComponent*>(views[1]->AttentionComponent());
    if (sample == nullptr || !sample->IsShown()) {
        state.SkipWithError("the attentions did not show");
        return;
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 2.0;
}
BENCHMARK(BM_DarkModeToggleRecomputes1000Attentions)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
