// The tutorial actions' costs in a large city: the attention and highway actions poll, each frame,
// whether their building shows its button, over a city of 3,000 map object views (budget 0.05 ms
// a frame for both); the road lesson's pre-check looks up 10 cells in the road grid of a map of
// 3,000 road views (budget 0.1 ms). The actions are the game's, made through their binding.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchGameContext.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/MapObjectStubs.h"
#include "tutorial/guide/actions/AttentionActions.h"
#include "tutorial/guide/actions/RoadAction.h"
#include "views/map/CityMapView.h"
#include "views/map/RoadViewGrid.h"
#include "views/mapobjects/MapObjectView.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

// Each case builds an engine and a game context, gets its actions from the context's injection
// binder, and puts a steady clock around the polled call alone, so the setup stays out of the
// figure. The summed time goes to Report, which publishes it per iteration beside the goal. Before
// that, each case checks the state its actions were left in and ends with an error if the loop did
// not do the work it was meant to time.
constexpr int kViews = 3000;
constexpr int kRoadCells = 10;

// Only the kind is overridden. The using declaration keeps the stub's other overloads of the name
// visible, which the override would otherwise hide.
class RoadModel final : public test::StubMapBuilding {
public:
    using StubMapBuilding::MapObjectType;
    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::Road; }
};

void Report(benchmark::State& state, std::chrono::steady_clock::duration elapsed, double goalMs) {
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    // With no iterations the result is 0 rather than a division by zero; 5 ms over 100 iterations
    // gives 0.05.
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = goalMs;
}

void BM_TutorialAttentionAndHighwayPollsAmong3000Views(benchmark::State& state) {
    engine::Engine engine;
    bench::BenchGameContext context{engine};
    ioc::InjectionBinder& binder = context.Binder();
    std::vector<MapObjectView*> views;
    for (int i = 0; i < kViews; ++i) {
        auto& view = engine.CreateGameObject("View" + std::to_string(i)).AddComponent<MapObjectView>();
        binder.InjectInto(view);
        views.push_back(&view);
    }
    auto attention = binder.GetInstance<TutorialActionBuildingAttention>();
    // The two actions get different views, index 1500 here and 2999 for the highway action.
    attention->Init(&views[kViews / 2]->GetGameObject(), false);
    attention->TargetBuilding = views[kViews / 2];
    attention->AttentionsType = AttentionsType::Auto;
    auto highway = binder.GetInstance<TutorialActionWaitForUpgradeHighwayWorldButton>();
    highway->Init(&views[kViews - 1]->GetGameObject(), false);
    highway->TargetBuilding = views[kViews - 1];
    attention->Activate();
    highway->Activate();
    engine::FramePhaseSignal& update = engine.OnPhase(engine::FramePhase::Update);

    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // One dispatch runs the listeners of both actions, so the elapsed time is their joint cost
        // and is held against a single goal.
        update.Dispatch(engine.Time());
        elapsed += std::chrono::steady_clock::now() - start;
    }
    if (attention->IsCompleted || highway->IsCompleted) {
        state.SkipWithError("an action completed without its button");
        return;
    }
    attention->Deactivate();
    highway->Deactivate();
    Report(state, elapsed, 0.05);
}
BENCHMARK(BM_TutorialAttentionAndHighwayPollsAmong3000Views)->Unit(benchmark::kMicrosecond);

void BM_TutorialRoadPreCheckOf10CellsAmong3000Roads(benchmark::State& state) {
    engine::Engine engine;
    bench::BenchGameContext context{engine};
    ioc::InjectionBinder& binder = context.Binder();
    auto& town = engine.CreateGameObject("Town").AddComponent<CityMapView>();
    town.Initialize(100, 100);
    binder.GetInstance<IGameManager>()->RegisterMapView(BusinessSectorsTypes::Town, town);
    std::vector<std::shared_ptr<IMapObject>> roads;
    for (int i = 0; i < kViews; ++i) {
        roads.push_back(std::make_shared<RoadModel>());
        // Index i lands in column i % 100 and row i / 100, so the roads fill rows 0 to 29: 2999
        // goes to {99, 29}.
        town.RoadGrid()->AddWaitingRoad(roads.back(), {i % 100, i / 100});
    }
    auto lesson = binder.GetInstance<TutorialActionBuildRoad>();
    lesson->Init(static_cast<engine::GameObject*>(nullptr), false);
    lesson->SectorID = BusinessSectorsTypes::Town;
    // Nine cells of road, the last one free: the check walks every cell.
    for (int x = 0; x < kRoadCells; ++x) {
        // For x from 0 to 8 the cell is {x, 0}, in a filled row. For x = 9 the test 10 < 10 fails
        // and the cell is {9, 95}, far past the last row of roads.
        lesson->RequiredPositions.emplace_back(static_cast<float>(x), x + 1 < kRoadCells ? 0.0f : 95.0f);
    }
    // Starts as true so that a loop that never ran fails the test below.
    bool done = true;
    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        done = lesson->PreActivateIsCompletedCheck();
        elapsed += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(done);
    }
    // The size is read after many calls, so nine also shows that repeated checks do not pile up
    // positions.
    if (done || lesson->CurrentPositions().size() != kRoadCells - 1) {
        state.SkipWithError("the pre-check did not find the nine roads");
        return;
    }
    Report(state, elapsed, 0.1);
}
BENCHMARK(BM_TutorialRoadPreCheckOf10CellsAmong3000Roads)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fd
