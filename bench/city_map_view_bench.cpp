// One idle frame of the city: three sector map views of 2,000 placed and sorted views each, the
// engine's frame and the main-thread dispatcher's drain with nothing to do (game logic only; goal
// 1 ms a frame). The maps are laid out as a city is: footprints of 1x1 to 3x3 in slots of 3x3
// cells, rows of 45 slots.
#include <chrono>
#include <memory>
#include <vector>

#include "BenchGameContext.h"
#include "SectorModel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"
#include "support/MapObjectStubs.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/Vector2F.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kSlotsPerRow = 45;
constexpr int kViewsPerSector = 2000;

// Hands out a new view for every model.
class NewViews final : public test::StubMapObjectsGenerator {
public:
    explicit NewViews(engine::Engine& engine) : m_engine(engine) {}
    using StubMapObjectsGenerator::GetMapObjectView;
    MapObjectView* GetMapObjectView(IMapObject*) override {
        return &m_engine.CreateGameObject("View").AddComponent<MapObjectView>();
    }

private:
    engine::Engine& m_engine;
};

void BM_CityIdleFrameThreeSectorsOf2000Views(benchmark::State& state) {
    engine::Engine engine;
    rx::MainThreadDispatcher dispatcher{engine};
    tasks::WorkerPool pool{tasks::WorkerPool::kManual};
    NewViews factory{engine};
    // The game's context, with the views' factory, and the sorter's worker pool and dispatcher run
    // by hand here.
    bench::BenchGameContext context{engine};
    context.Binder().Bind<IMapObjectsGenerator>().ToValue(static_cast<IMapObjectsGenerator&>(factory));
    context.Binder().Bind<tasks::WorkerPool>().ToValue(pool);
    context.Binder().Bind<rx::MainThreadDispatcher>().ToValue(dispatcher);
    std::vector<std::shared_ptr<IMapObject>> models;
    int mapId = 1;
    for (BusinessSectorsTypes sector :
         {BusinessSectorsTypes::Town, BusinessSectorsTypes::HeavyIndustry, BusinessSectorsTypes::Farm}) {
        auto& view = engine.CreateGameObject("CityMapView").AddComponent<CityMapView>();
        view.BusinessSector = sector;
        view.Initialize(3 * (kViewsPerSector / kSlotsPerRow + 1), 3 * kSlotsPerRow);
        for (int i = 0; i < kViewsPerSector; ++i) {
            const engine::Vector2Int footprint{1 + i % 3, 1 + (i / 3) % 3};
            models.push_back(std::make_shared<bench::SectorModel>(mapId++, sector, footprint));
            view.SetMapObject({3 * (i % kSlotsPerRow), 3 * (i / kSlotsPerRow)}, models.back(), nullptr);
        }
        view.IsSortEnabled = true;
        view.SortDepthObjects();
        pool.RunQueued();
        dispatcher.Drain();
    }

    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(1.0f / 60.0f);
        dispatcher.Drain();
        elapsed += std::chrono::steady_clock::now() - start;
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 1.0;
}
BENCHMARK(BM_CityIdleFrameThreeSectorsOf2000Views)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
