// The over-object views' own frame work: 50 attention bubbles over generator houses filling their
// seed counters toward the next wish and 100 construction bars ticking down (one frame each,
// measured over many; no heap allocation in the frames, `allocations` counting them all), and 2,000
// bubbles hearing build mode switch on and off (goal 0.5 ms for each).
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "BenchGameContext.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/clock/ServerTimeTickSignal.h"
#include "core/pools/IVantorPool.h"
#include "core/pools/PrefabInstanceProvider.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/RewardSignals.h"
#include "support/MapObjectStubs.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"
#include "ui/hud/worldspace/ConstructionProgressBar.h"
#include "views/mapobjects/MapObjectView.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

class BenchCanvas final : public IWorldSpaceCanvas {
public:
    // The parent is created in the caller's engine and kept as a plain pointer, so the engine has
    // to outlive the canvas. Each benchmark declares its engine first for that reason.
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

// The id is a plain field, so each target gets its own. The using declaration keeps the base's
// other MapID overloads visible, which the override would otherwise hide.
class IdModel final : public test::StubMapBuilding {
public:
    using StubMapBuilding::MapID;
    Id_IMapObject MapID() const override { return mapId; }
    Id_IMapObject mapId = 0;
};

// The bubbles of `count` targets, all held by the controller with `kinds` shown.
struct Bubbles {
    // Builds the whole scene in dependency order: the template is registered before it is built,
    // and the canvas is bound and the pool given its provider before the controller is fetched and
    // asked for its first view.
    Bubbles(engine::Engine& engine, int count, AttentionsTypes kinds) : canvas(engine), context{engine} {
        RegisterBuildingStatesAttentionViewTemplate(registry);
        bubbleTemplate = registry.Build(kBuildingStatesAttentionViewTemplate);
        context.Binder().Bind<IWorldSpaceCanvas>().ToValue(static_cast<IWorldSpaceCanvas&>(canvas));
        auto& pool = *context.Binder().GetInstance<IVantorPool<BuildingStatesAttentionView>>();
        // The provider is made from a component owned by bubbleTemplate, which is why the built
        // template is kept as a member instead of a local.
        pool.InstanceProvider(std::make_shared<PrefabInstanceProvider>(
            *bubbleTemplate->GetComponent<BuildingStatesAttentionView>()));
        controller = context.Binder().GetInstance<IBuildingAttentionsController>().get();
        // Ids start at 1 while the vectors start at 0, so index i of both models and bubbles
        // belongs to id i + 1. The seed benchmark relies on the two vectors running in parallel.
        for (int id = 1; id <= count; ++id) {
            engine::GameObject& object = engine.CreateGameObject("Target");
            object.SetActive(false);
            auto& target = object.AddComponent<MapObjectView>();
            auto model = std::make_shared<IdModel>();
            model->mapId = id;
            target.MapObjectModel(model);
            // The move comes after the view has received the model, because the local pointer is
            // empty from here on.
            models.push_back(std::move(model));
            BuildingStatesAttentionView* bubble = controller->AddAttentionView(id);
            bubble->UpdateState(AttentionData(kinds), &target);
            bubble->SetVisible(true);
            bubbles.push_back(bubble);
        }
    }

    BenchCanvas canvas;
    assets::TemplateRegistry registry;
    std::unique_ptr<engine::GameObject> bubbleTemplate;
    // Declared after the canvas and the template so that it is destroyed before them. Moving it
    // above either would leave its bindings or pool referring to destroyed objects during
    // teardown.
    bench::BenchGameContext context;
    // Not owned: taken out of the shared pointer the binder returned, so it is usable only while
    // something in the context holds the controller.
    IBuildingAttentionsController* controller = nullptr;
    std::vector<std::shared_ptr<IdModel>> models;
    std::vector<BuildingStatesAttentionView*> bubbles;
};

void BM_AttentionBubbles50FillingSeedsAFrame(benchmark::State& state) {
    constexpr int kBubbles = 50;
    engine::Engine engine;
    Bubbles set(engine, kBubbles, AttentionsTypes::Booster);
    // The clock starts between the two wishes' 999 and 1'000'000'000 and gains one per frame. It
    // would take 999,999,000 frames to reach the second number, so the counters stay between the
    // wishes for the whole run.
    std::int64_t now = 1000;
    for (std::size_t i = 0; i < set.bubbles.size(); ++i) {
        WishesTimerData data({WishData{1, 999, {}}, WishData{2, 1'000'000'000, {}}}, 10.0f, 0,
                             set.models[i]->mapId);
        // Captured by reference, so a single increment of now reaches all 50 timers without
        // relaunching them.
        data.Clock = [&now] { return now; };
        set.bubbles[i]->LaunchLoadingSeedTimer(data);
    }
    std::chrono::steady_clock::duration elapsed{};
    std::int64_t frames = 0;
    // Started after the scene and timers exist, so their allocations are left out. Everything
    // inside the loop is counted, including code outside the timed section.
    bench::StartCountingAllocations();
    for ([[maybe_unused]] auto _ : state) {
        ++now;
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(1.0f / 60.0f);
        elapsed += std::chrono::steady_clock::now() - start;
        ++frames;
    }
    // Read before the counters below are filled, since inserting into that map allocates and would
    // be counted too.
    const std::size_t allocations = bench::CountedAllocations();
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    // The mean milliseconds per frame: 600 frames taking 120 ms in total give 0.2. The check
    // avoids a division by zero when no frame ran.
    state.counters["measured"] = frames > 0 ? ms / static_cast<double>(frames) : 0.0;
    state.counters["goal"] = 0.5;
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_AttentionBubbles50FillingSeedsAFrame)->Unit(benchmark::kMillisecond);

// A building under construction whose time left is read from a clock the benchmark moves.
class TimedModel final : public test::StubMapBuilding {
public:
    using StubMapBuilding::MapID;
    using StubMapBuilding::MaxConstructionTime;
    Id_IMapObject MapID() const override { return mapId; }
    bool IsTimerFinished() const override { return true; }
    // Reads through the shared pointer at each call, so left must be set before a bar asks for the
    // time.
    int CurrentConstructTime() const override { return *left; }
    int CurrentTimerTime() const override { return 0; }
    int MaxConstructionTime() const override { return kFullTime; }

    // Large enough that taking one off per frame does not bring the time left to zero in a
    // practical run: after 1,000 frames 999,999,000 remain.
    static constexpr int kFullTime = 1'000'000'000;
    Id_IMapObject mapId = 0;
    const int* left = nullptr;
};

void BM_ConstructionBars100TickingAFrame(benchmark::State& state) {
    constexpr int kBars = 100;
    engine::Engine engine;
    bench::BenchGameContext context(engine);
    assets::TemplateRegistry registry;
    RegisterConstructionProgressBarTemplate(registry);
    const std::unique_ptr<engine::GameObject> barTemplate =
        registry.Build(ConstructionProgressBar::kTemplateName);
    PrefabInstanceProvider bars(*barTemplate->GetComponent<ConstructionProgressBar>());
    // One counter serves all the models through its address, so one decrement moves all 100 bars.
    int left = TimedModel::kFullTime;
    std::vector<std::shared_ptr<TimedModel>> models;
    std::vector<std::shared_ptr<ConstructionProgressBar>> shown;
    for (int id = 1; id <= kBars; ++id) {
        engine::GameObject& object = engine.CreateGameObject("Site");
        auto& target = object.AddComponent<MapObjectView>();
        auto model = std::make_shared<TimedModel>();
        model->mapId = id;
        model->left = &left;
        target.MapObjectModel(model);
        models.push_back(std::move(model));
        std::shared_ptr<ConstructionProgressBar> bar = bars.GetInstance<ConstructionProgressBar>();
        // The model is already complete and attached to the target here, since the bar is handed
        // only the view and has to find its times through it.
        bar->StartTiming(target);
        bar->Show();
        // Holding the shared pointers keeps the bars alive through the measured frames.
        shown.push_back(std::move(bar));
    }
    auto& tick = *context.Binder().GetInstance<ServerTimeTickSignal>();
    std::int64_t now = 1000;
    // One unmeasured round of signal and tick, so that work done only on the first frame stays out
    // of both the time and the allocation count.
    tick.Dispatch(now);
    engine.Tick(1.0f / 60.0f);
    std::chrono::steady_clock::duration elapsed{};
    std::int64_t frames = 0;
    bench::StartCountingAllocations();
    for ([[maybe_unused]] auto _ : state) {
        ++now;
        // Time left falls as server time rises: after n frames now is 1000 + n and left is
        // kFullTime - n, so each frame has a new value to show.
        --left;
        const auto start = std::chrono::steady_clock::now();
        // Both the signal and the engine's tick are timed, so a bar's work counts whichever of the
        // two triggers it.
        tick.Dispatch(now);
        engine.Tick(1.0f / 60.0f);
        elapsed += std::chrono::steady_clock::now() - start;
        ++frames;
    }
    const std::size_t allocations = bench::CountedAllocations();
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = frames > 0 ? ms / static_cast<double>(frames) : 0.0;
    state.counters["goal"] = 0.5;
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_ConstructionBars100TickingAFrame)->Unit(benchmark::kMillisecond);

// No engine tick runs in the loop, so only what the listeners do during the dispatch itself is
// measured. Work they put off to a later frame would not appear.
void BM_AttentionBubbles2000SwitchingBuildMode(benchmark::State& state) {
    constexpr int kBubbles = 2000;
    engine::Engine engine;
    Bubbles set(engine, kBubbles, AttentionsTypes::Coin);
    auto& signal = *set.context.Binder().GetInstance<SignalOnConstructControllerChangeState>();
    bool on = true;
    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        signal.Dispatch(on);
        elapsed += std::chrono::steady_clock::now() - start;
        // Flipped outside the timed section so that each dispatch is a real change of mode.
        // Repeating the same value could let listeners skip their work.
        on = !on;
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 0.5;
}
BENCHMARK(BM_AttentionBubbles2000SwitchingBuildMode)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
