// The tutorial's per-frame work and its sweeps over a grown city:
// - the cut-out follow of the two highlight panels a multi-panel show keeps (the map object panel
//   and the world-space panel) in one late frame: 0.02 ms, with no allocation, and no write of the
//   cut-out when its target moved by less than 1e-5;
// - an action making every building of three sector maps of 1,000 views each not interactable
//   (and back): 0.3 ms;
// - one frame's poll of the map-object wait over 3,000 objects of the kind, none of them its
//   target: 0.05 ms.
#include <any>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "AllocationCount.h"
#include "BenchGameContext.h"
#include "GrownCity.h"
#include "SectorModel.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "tutorial/guide/actions/TutorialAction.h"
#include "tutorial/guide/actions/WaitActions.h"
#include "tutorial/guide/core/TutorialCanvas.h"
#include "tutorial/guide/core/TutorialLookAtPanels.h"
#include "tutorial/guide/core/TutorialPanelsProvider.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

// Three independent cases share the goals and sizes below and the helper that averages the elapsed
// time. Each builds its scene first and times only the call under test, then publishes its figure
// and goal as counters without failing when the goal is missed. The follow case drives real
// tutorial panels, while the other two put a stub game manager into the binder so that the action
// under test sees a city filled in by hand.
constexpr double kFollowGoalMilliseconds = 0.02;
constexpr double kInteractableGoalMilliseconds = 0.3;
constexpr double kPollGoalMilliseconds = 0.05;
constexpr int kViewsPerSector = 1000;
constexpr int kSlotsPerRow = 40;
constexpr int kPolledObjects = 3000;

// Gives 0 when no iteration ran, which avoids dividing by zero. A total of 30 ms over 1,000
// iterations gives 0.03.
double MillisecondsPerIteration(std::chrono::steady_clock::duration elapsed, const benchmark::State& state) {
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    return state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
}

void BM_TutorialCutOutFollowOfTwoPanels(benchmark::State& state) {
    engine::Engine engine;
    bench::BenchGameContext context{engine};
    engine::GameObject& ui = engine.CreateGameObject("Canvas");
    ui.AddComponent<ui::RectTransform>();
    ui.AddComponent<ui::Canvas>();
    engine::GameObject& canvasObject = ui.CreateChild("TutorialCanvas");
    canvasObject.AddComponent<ui::RectTransform>();
    auto& canvas = canvasObject.AddComponent<TutorialCanvas>();
    canvas.LoadPanels();
    engine::GameObject& building = engine.CreateGameObject("Building");
    engine::GameObject& scenery = engine.CreateGameObject("Scenery");
    TutorialLookAtParameters parameters;
    // One parameters object serves both shows: it is aimed at the scenery for the world-space
    // panel, then at the building for the map object panel.
    parameters.Target = &scenery;
    canvas.Show(typeid(TutorialLookAtControllerWorldSpace), parameters, false);
    parameters.Target = &building;
    canvas.Show(typeid(TutorialLookAtMapObject), parameters, true);
    // Read only after both shows, since the two panels come from the canvas's state at that point.
    // Both must be present, as the next lines dereference them. Index 0 is the second panel and
    // index 1 the active one, and cutOuts keeps the same order.
    TutorialLookAtPanelView* panels[] = {canvas.SecondPanel(), canvas.ActivePanel()};
    ui::RectTransform* cutOuts[] = {panels[0]->GetGameObject().GetComponent<ui::RectTransform>(),
                                    panels[1]->GetGameObject().GetComponent<ui::RectTransform>()};

    // Targets that drift by a whole unit a frame, then by 1e-7: the second must write nothing.
    std::chrono::steady_clock::duration elapsed{};
    float x = 0.0f;
    std::size_t smallMoveWrites = 0;
    // Counting starts after the scene is built, so setup allocations are left out. Within a round
    // it covers the moves and the timed follows, and it is paused for the small-move check.
    bench::StartCountingAllocations();
    for ([[maybe_unused]] auto _ : state) {
        x += 1.0f;
        building.GetTransform().SetPosition({x, 0.0f, x});
        scenery.GetTransform().SetPosition({x, 0.0f, -x});
        const auto start = std::chrono::steady_clock::now();
        for (TutorialLookAtPanelView* panel : panels) {
            panel->FollowTarget();
        }
        elapsed += std::chrono::steady_clock::now() - start;
        bench::PauseCountingAllocations();
        // Taken after the timed follow, so the comparison below sees only what the second follow
        // changes.
        const engine::Vector2 before[] = {cutOuts[0]->AnchoredPosition(), cutOuts[1]->AnchoredPosition()};
        building.GetTransform().SetPosition({x + 1e-7f, 0.0f, x});
        scenery.GetTransform().SetPosition({x + 1e-7f, 0.0f, -x});
        for (TutorialLookAtPanelView* panel : panels) {
            panel->FollowTarget();
        }
        // Each negated comparison adds 0 or 1, so a round adds at most 2. Movement of the cut-out
        // is used as the sign of a write.
        smallMoveWrites +=
            !(cutOuts[0]->AnchoredPosition() == before[0]) + !(cutOuts[1]->AnchoredPosition() == before[1]);
        bench::ResumeCountingAllocations();
    }
    // Read before the counters are filled, because inserting into that map allocates and counting
    // is still on after the last round.
    const std::size_t allocations = bench::CountedAllocations();
    state.counters["measured"] = MillisecondsPerIteration(elapsed, state);
    state.counters["goal"] = kFollowGoalMilliseconds;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["small_move_writes"] = static_cast<double>(smallMoveWrites);
}
BENCHMARK(BM_TutorialCutOutFollowOfTwoPanels);

// Hands out a new view for every model.
class NewViews final : public test::StubMapObjectsGenerator {
public:
    explicit NewViews(engine::Engine& engine) : m_engine(engine) {}
    using StubMapObjectsGenerator::GetMapObjectView;
    // The model is ignored and no view is reused. The engine owns the object made here, so the
    // returned pointer is only borrowed.
    MapObjectView* GetMapObjectView(IMapObject* /*model*/) override {
        return &m_engine.CreateGameObject("View").AddComponent<MapObjectView>();
    }

private:
    // Held by reference, so the engine must outlive this factory; the case below declares it
    // first.
    engine::Engine& m_engine;
};

// The sector map views by sector, and the lists of one kind.
class CityViews final : public testing::GameManagerStub {
public:
    const MapViews& CityMapViews() const override { return views; }
    const MapObjects* FindSectorListByKind(BusinessSectorsTypes sector,
                                           MapObjectintTypes kind) const override {
        // Only Town with Decoration has a list; every other pair gives null. The poll case must
        // therefore ask for exactly this pair to reach its objects.
        return sector == BusinessSectorsTypes::Town && kind == MapObjectintTypes::Decoration ? &objects
                                                                                             : nullptr;
    }
    // The cases fill these members directly: the interactable sweep fills the views and the poll
    // fills the objects.
    MapViews views;
    MapObjects objects;
};

void BM_TutorialSetAllBuildingsInteractable(benchmark::State& state) {
    engine::Engine engine;
    rx::MainThreadDispatcher dispatcher{engine};
    // In manual mode the queued work waits for the RunQueued call below, so the build finishes at
    // a known point on this thread.
    tasks::WorkerPool pool{tasks::WorkerPool::kManual};
    NewViews factory{engine};
    bench::BenchGameContext context{engine};
    CityViews manager;
    // The stubs are bound before the maps and the action are made, so that injection hands them
    // these objects. The casts make the bound value the interface type rather than the concrete
    // stub.
    context.Binder().Bind<IMapObjectsGenerator>().ToValue(static_cast<IMapObjectsGenerator&>(factory));
    context.Binder().Bind<tasks::WorkerPool>().ToValue(pool);
    context.Binder().Bind<rx::MainThreadDispatcher>().ToValue(dispatcher);
    context.Binder().Bind<IGameManager>().ToValue(static_cast<IGameManager&>(manager));
    std::vector<std::shared_ptr<IMapObject>> models;
    int mapId = 1;
    for (BusinessSectorsTypes sector :
         {BusinessSectorsTypes::Town, BusinessSectorsTypes::HeavyIndustry, BusinessSectorsTypes::Farm}) {
        auto& view = engine.CreateGameObject("CityMapView").AddComponent<CityMapView>();
        view.BusinessSector = sector;
        view.UsesViewWindow = false;
        // The sizes come to 3 * (1000 / 40 + 1) = 78 and 3 * 40 = 120, which holds 25 rows of 40
        // slots, three cells apart, with one row to spare.
        view.Initialize(3 * (kViewsPerSector / kSlotsPerRow + 1), 3 * kSlotsPerRow);
        for (int i = 0; i < kViewsPerSector; ++i) {
            // The id runs on across the sectors, from 1 to 3000, so no two models share one.
            models.push_back(std::make_shared<bench::SectorModel>(mapId++, sector, engine::Vector2Int{1, 1}));
            // Slot 41 goes to {3, 3} and the last, 999, to {117, 72}.
            view.SetMapObject({3 * (i % kSlotsPerRow), 3 * (i / kSlotsPerRow)}, models.back(), nullptr);
        }
        // Queued jobs run first and the dispatcher is drained second, so whatever a job hands to
        // the main thread is handled in the same pass, before the map is given to the manager.
        pool.RunQueued();
        dispatcher.Drain();
        manager.views[sector] = &view;
    }
    std::shared_ptr<TutorialAction> action = context.Binder().GetInstance<TutorialAction>();
    // Counts what the maps really hold, so the report shows whether the sweep covered the 3,000
    // objects asked for.
    std::size_t views = 0;
    for (const auto& [sector, view] : manager.views) {
        views += view->Objects().size();
    }

    std::chrono::steady_clock::duration elapsed{};
    bool interactable = false;
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        action->SetAllBuildingsInteractable(interactable);
        elapsed += std::chrono::steady_clock::now() - start;
        // Flipping the value makes successive calls ask for opposite states, so the sweep does not
        // repeat a setting already in place. The average covers both directions.
        interactable = !interactable;
    }
    state.counters["measured"] = MillisecondsPerIteration(elapsed, state);
    state.counters["goal"] = kInteractableGoalMilliseconds;
    state.counters["views"] = static_cast<double>(views);
}
BENCHMARK(BM_TutorialSetAllBuildingsInteractable)->Unit(benchmark::kMillisecond);

void BM_TutorialMapObjectWaitPoll(benchmark::State& state) {
    engine::Engine engine;
    bench::BenchGameContext context{engine};
    CityViews manager;
    for (int i = 0; i < kPolledObjects; ++i) {
        // The first argument cycles through 100 to 106, with i = 7 back at 100, so it never
        // reaches the 999 searched for below.
        manager.objects.push_back(
            std::make_shared<bench::GrownCityBuilding>(100 + i % 7, 1, false, BusinessSectorsTypes::Town));
    }
    // Bound before the action is requested, so the action is injected with this manager and its
    // list.
    context.Binder().Bind<IGameManager>().ToValue(static_cast<IGameManager&>(manager));
    std::shared_ptr<TutorialActionWaitMapObject> wait =
        context.Binder().GetInstance<TutorialActionWaitMapObject>();
    // A building id none of them has: the poll walks the whole list.
    wait->Initialize(static_cast<int>(BusinessSectorsTypes::Town),
                     static_cast<int>(MapObjectintTypes::Decoration), 999, 0);

    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The result is otherwise unused; passing it to DoNotOptimize keeps the compiler from
        // dropping the search.
        benchmark::DoNotOptimize(wait->FindTargetMapObjectView());
        elapsed += std::chrono::steady_clock::now() - start;
    }
    state.counters["measured"] = MillisecondsPerIteration(elapsed, state);
    state.counters["goal"] = kPollGoalMilliseconds;
}
BENCHMARK(BM_TutorialMapObjectWaitPoll);

}  // namespace
}  // namespace fd
