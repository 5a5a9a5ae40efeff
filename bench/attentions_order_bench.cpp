// The attentions controller's drawing order after a depth sort of the map: 1,000 held bubbles whose
// targets' depths all changed (each run swaps between two depth layouts, so every bubble moves),
// sorted stably by the rounded depth and placed under their parent (goal 0.5 ms per run).
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchGameContext.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/pools/IVantorPool.h"
#include "core/pools/PrefabInstanceProvider.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/RewardSignals.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"
#include "views/mapobjects/MapObjectView.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

// Supplies the parent under which the bubbles are ordered and the template's name. The other
// members do nothing or return null, as ordering needs no hints, gifts or long tap progress.
class BenchCanvas final : public IWorldSpaceCanvas {
public:
    explicit BenchCanvas(engine::Engine& engine) : m_parent(&engine.CreateGameObject("BuildingAttentions")) {}
    using IWorldSpaceCanvas::ShowHint;
    void ShowHint(Vector3F /*worldPosition*/, std::string_view /*text*/, TypeHintText /*type*/) override {}
    engine::GameObject* BuildingAttentionsParent() const override { return m_parent; }
    engine::GameObject* CitizensGiftsAttentionsParent() const override { return nullptr; }
    std::string AttentionTemplateReference() const override { return kBuildingStatesAttentionViewTemplate; }
    LongTapProgressView* PopLongTapProgress() override { return nullptr; }
    void PushLongTapProgress(LongTapProgressView* /*view*/) override {}

private:
    engine::GameObject* m_parent;
};

// Calls the controller directly and never ticks the engine, so the figure covers the ordering call
// alone, without any frame work.
void BM_AttentionsOrder1000BubblesAfterADepthSort(benchmark::State& state) {
    constexpr int kBubbles = 1000;
    engine::Engine engine;
    BenchCanvas canvas(engine);
    assets::TemplateRegistry registry;
    RegisterBuildingStatesAttentionViewTemplate(registry);
    const std::unique_ptr<engine::GameObject> bubbleTemplate =
        registry.Build(kBuildingStatesAttentionViewTemplate);

    // Declared after the canvas and template it is given, so it is destroyed before them.
    bench::BenchGameContext context{engine};
    context.Binder().Bind<IWorldSpaceCanvas>().ToValue(static_cast<IWorldSpaceCanvas&>(canvas));
    auto& pool = *context.Binder().GetInstance<IVantorPool<BuildingStatesAttentionView>>();
    pool.InstanceProvider(std::make_shared<PrefabInstanceProvider>(
        *bubbleTemplate->GetComponent<BuildingStatesAttentionView>()));
    auto& controller = *context.Binder().GetInstance<IBuildingAttentionsController>();

    // Index i holds the target with id i + 1. The pointers stay owned by their game objects and
    // let the layouts change depths without going through the controller.
    std::vector<MapObjectView*> targets;
    for (int id = 1; id <= kBubbles; ++id) {
        engine::GameObject& object = engine.CreateGameObject("Target");
        object.SetActive(false);
        auto& target = object.AddComponent<MapObjectView>();
        targets.push_back(&target);
        controller.AddAttentionView(id)->UpdateState(AttentionData(AttentionsTypes::Coin), &target);
    }
    // Two layouts: ascending and descending depth by id, a third of them within 0.005 of another.
    const auto layout = [&targets](bool ascending) {
        for (int i = 0; i < kBubbles; ++i) {
            // Descending order mirrors the rank: i = 0 gets 999 and i = 999 gets 0. With an even
            // number of targets no rank is its own mirror, so each swap changes every depth.
            const int rank = ascending ? i : kBubbles - 1 - i;
            // Integer division puts ranks in groups of three: ranks 3, 4 and 5 give 0.030, 0.031
            // and 0.032, and rank 6 jumps to 0.060. The near-equal depths within a group exercise
            // the handling of ties, while the groups stay clearly apart.
            targets[static_cast<std::size_t>(i)]->Depth =
                0.01f * static_cast<float>(rank / 3 * 3) + 0.001f * static_cast<float>(rank % 3);
        }
    };
    bool ascending = true;
    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        // Writing the depths is kept out of the timed section. Without the swap, each run after
        // the first would sort bubbles that are already in order.
        layout(ascending);
        ascending = !ascending;
        const auto start = std::chrono::steady_clock::now();
        controller.OrderBuildingStatesAttentionViews();
        elapsed += std::chrono::steady_clock::now() - start;
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    // The mean of the hand-timed part only. The benchmark's own reported time also includes the
    // layout step, so the goal is to be compared with this counter.
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 0.5;
}
BENCHMARK(BM_AttentionsOrder1000BubblesAfterADepthSort)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
