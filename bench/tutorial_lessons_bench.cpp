// The per-frame work of the drag lessons and the cut-scene panel in a city of 3,000 map object
// views:
// - one frame of a merge lesson's wait for its source's server id (the id still missing): 0.05 ms;
// - one frame of the cut-scene panel's outro watch (the outro not yet at its end): 0.05 ms.
// Each is one frame listener of the action or panel; the other views cost it nothing.
#include <any>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchGameContext.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/MapObjectStubs.h"
#include "tutorial/guide/actions/MergeActions.h"
#include "tutorial/guide/story/CutsceneData.h"
#include "tutorial/guide/story/CutscenePanelView.h"
#include "views/mapobjects/MapObjectView.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr double kFrameGoalMilliseconds = 0.05;
constexpr int kCityViews = 3000;

double MillisecondsPerFrame(std::chrono::steady_clock::duration elapsed, const benchmark::State& state) {
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    return state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
}

// A building whose server id has not come yet.
class PendingBuilding final : public test::StubMapBuilding {
public:
    using StubMapBuilding::MapID;
    using StubMapBuilding::ObjectTypeID;
    Id_IMapObject MapID() const override { return Id_IMapObject(-1); }
    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(21); }
};

std::vector<std::shared_ptr<IMapObject>> GrowCity(engine::Engine& engine) {
    std::vector<std::shared_ptr<IMapObject>> models;
    for (int i = 0; i < kCityViews; ++i) {
        models.push_back(std::make_shared<PendingBuilding>());
        engine.CreateGameObject("View").AddComponent<MapObjectView>().MapObjectModel(models.back());
    }
    return models;
}

void BM_TutorialMergeLessonNormalIdWait(benchmark::State& state) {
    engine::Engine engine;
    bench::BenchGameContext context{engine};
    const std::vector<std::shared_ptr<IMapObject>> city = GrowCity(engine);
    auto source = std::make_shared<PendingBuilding>();
    MapObjectView& view = engine.CreateGameObject("Source").AddComponent<MapObjectView>();
    view.MapObjectModel(source);
    std::shared_ptr<MergeMapObjectsTutorialAction> lesson =
        context.Binder().GetInstance<MergeMapObjectsTutorialAction>();
    lesson->Init(&view.GetGameObject(), true);
    lesson->MapObjectView = &view;
    lesson->Activate();
    engine::FramePhaseSignal& update =
        context.Binder().GetInstance<engine::IFrameHooks>()->OnPhase(engine::FramePhase::Update);
    const engine::FrameTime frame{};

    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        update.Dispatch(frame);
        elapsed += std::chrono::steady_clock::now() - start;
    }
    state.counters["measured"] = MillisecondsPerFrame(elapsed, state);
    state.counters["goal"] = kFrameGoalMilliseconds;
    state.counters["waiting"] = lesson->IsWaitingForNormalId() ? 1.0 : 0.0;
    lesson->Deactivate();
}
BENCHMARK(BM_TutorialMergeLessonNormalIdWait);

void BM_TutorialCutsceneOutroWatch(benchmark::State& state) {
    engine::Engine engine;
    bench::BenchGameContext context{engine};
    const std::vector<std::shared_ptr<IMapObject>> city = GrowCity(engine);
    engine::GameObject& object = engine.CreateGameObject("CutscenePanel");
    BuildCutscenePanel(object);
    auto* panel = object.GetComponent<CutscenePanelView>();
    panel->Initialize(std::any(0));
    panel->SpawnAnimationObject("CutsceneFigure");
    CutsceneData data;
    data.OutroAnimationClipName = "Leave";
    int hidden = 0;
    panel->PlayOutro(data, [&hidden] { ++hidden; });
    if (engine::GameObject* figure = panel->SpawnedAnimationObject()) {
        // A long outro: the watch reads it every frame without reaching its end.
        figure->GetComponent<engine::Animator>()->SetStateLength("Leave", 1.0e9f);
    }
    engine::FramePhaseSignal& update =
        context.Binder().GetInstance<engine::IFrameHooks>()->OnPhase(engine::FramePhase::Update);
    const engine::FrameTime frame{};

    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        update.Dispatch(frame);
        elapsed += std::chrono::steady_clock::now() - start;
    }
    state.counters["measured"] = MillisecondsPerFrame(elapsed, state);
    state.counters["goal"] = kFrameGoalMilliseconds;
    state.counters["watching"] = panel->IsWatchingOutro() ? 1.0 : 0.0;
    state.counters["hidden"] = static_cast<double>(hidden);
}
BENCHMARK(BM_TutorialCutsceneOutroWatch);

}  // namespace
}  // namespace fd
