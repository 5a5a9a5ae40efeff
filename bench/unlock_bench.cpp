// The completion of a sector's unlock against the load of a city map, in one run: the server's
// answer of 300 buildings placed on the Town's map by the unlock-sector service (models, cache,
// grid, views, rewards, the blocked-cell wait, one depth sort) and 300 such buildings put on a
// fresh Town map by its initialisation (cache, grid, views) and one depth sort. Goal: the unlock
// costs at most 1.5 times the load ("measured" is the ratio) and sorts the map once ("sorts").
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "BenchGameContext.h"
#include "city/map/CitySectors.h"
#include "city/map/UnlockSectorService.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"
#include "support/MapObjectStubs.h"
#include "views/map/CityMapView.h"
#include "views/map/WorldSpaceCanvasSignals.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/Vector2F.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

// With kRow, this gives 15 rows of 20. Both the map size and the locked sector are computed from
// these two constants, so changing either one resizes them all.
constexpr int kBuildings = 300;
constexpr int kRow = 20;
constexpr int kLockedSectorId = 6;

// A 2 x 2 building of the Town; its copies keep what SetData gives them.
class UnlockBenchBuilding final : public test::StubMapBuilding {
public:
    // The cell is stored as floats, since MapPosition works in Vector2F.
    UnlockBenchBuilding(int mapId, engine::Vector2Int cell)
        : m_mapId(mapId), m_position(static_cast<float>(cell.x), static_cast<float>(cell.y)) {}
    using StubMapBuilding::Dimensions;
    using StubMapBuilding::MapID;
    using StubMapBuilding::MapObjectType;
    using StubMapBuilding::MapPosition;
    using StubMapBuilding::SectorId;
    using StubMapBuilding::SetData;
    Id_IMapObject MapID() const override { return m_mapId; }
    fd::Id<IBusinessSector> SectorId() const override { return fd::Id<IBusinessSector>(1); }
    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::DwellingHouse; }
    Vector2F Dimensions() const override { return {2.0f, 2.0f}; }
    Vector2F MapPosition() const override { return m_position; }
    void MapPosition(Vector2F value) override { m_position = value; }
    // The id and position come from the record, while the sector argument is ignored because
    // SectorId always answers 1. This turns the blank model from UnlockBenchViews into the
    // building of one answer record.
    void SetData(IMapObject& record, fd::Id<IBusinessSector>) override {
        m_mapId = record.MapID();
        m_position = record.MapPosition();
    }

private:
    Id_IMapObject m_mapId;
    Vector2F m_position;
};

// A new view for every model and a new model for every record.
class UnlockBenchViews final : public test::StubMapObjectsGenerator {
public:
    explicit UnlockBenchViews(engine::Engine& engine) : m_engine(engine) {}
    using StubMapObjectsGenerator::GetMapObjectView;
    // The engine owns the view's game object, so the pointer handed out is not the caller's to
    // delete.
    MapObjectView* GetMapObjectView(IMapObject*) override {
        return &m_engine.CreateGameObject("View").AddComponent<MapObjectView>();
    }
    // Id 0 at cell (0, 0) is only a starting value, to be replaced through SetData.
    std::shared_ptr<IMapObject> GetMapObjectModel(Id_IMapObjectType, int) override {
        return std::make_shared<UnlockBenchBuilding>(0, engine::Vector2Int{});
    }

private:
    engine::Engine& m_engine;
};

std::vector<std::shared_ptr<IMapObject>> Buildings(int firstMapId) {
    std::vector<std::shared_ptr<IMapObject>> buildings;
    for (int i = 0; i < kBuildings; ++i) {
        // A pitch of 3 cells leaves one free cell between the 2 x 2 buildings, so none overlap.
        // For example, i = 299 lands at (57, 42) and reaches up to 59 and 44, inside the 60 x 48
        // map.
        buildings.push_back(std::make_shared<UnlockBenchBuilding>(
            firstMapId + i, engine::Vector2Int{3 * (i % kRow), 3 * (i / kRow)}));
    }
    return buildings;
}

// The Town of the benchmark: a fresh map in the player's city, shown by the Town's map view emptied
// of what the last phase put there; the view follows what is added to the map, as the city map
// mediator makes it.
struct UnlockBenchTown {
    UnlockBenchTown(ioc::InjectionBinder& binder, IUserCity& city, CityMapView& townView)
        : map(binder.GetInstance<ICityMap>()), view(&townView) {
        map->BusinessSector(BusinessSectorsTypes::Town);
        map->SetMapSize(MapSize{3 * kRow, 3 * (kBuildings / kRow + 1)});
        map->SubLockedMap(std::make_shared<CitySubLockedMap>());
        city.CityMaps({map});
        view->ClearMap();
        // The listener is added only after the view has been cleared, and it captures this, so a
        // town must stay where it was built and not be copied or moved. The connection is the last
        // member and is therefore released first, while map and view still exist.
        added = binder.GetInstance<MapObjectAddedSignal>()->AddListener(
            [this](engine::Vector2Int cell, const std::shared_ptr<IMapObject>& model,
                   const std::function<void()>& done) { view->SetMapObject(cell, model, done); });
    }

    std::shared_ptr<ICityMap> map;
    CityMapView* view;
    signals::ScopedConnection added;
};

void BM_UnlockAnswerOf300BuildingsAgainstTheirMapLoad(benchmark::State& state) {
    engine::Engine engine;
    rx::MainThreadDispatcher dispatcher{engine};
    // Nothing in a manual pool runs until runUntil calls RunQueued, so the pool's work happens on
    // this thread and counts in the measured times.
    tasks::WorkerPool pool{tasks::WorkerPool::kManual};
    UnlockBenchViews factory{engine};
    bench::BenchGameContext context{engine};
    ioc::InjectionBinder& binder = context.Binder();
    // The three bindings are in place before the first GetInstance below, so that whatever the
    // binder builds can receive them. They refer to locals declared before the context, which
    // therefore outlive it.
    binder.Bind<IMapObjectsGenerator>().ToValue(static_cast<IMapObjectsGenerator&>(factory));
    binder.Bind<tasks::WorkerPool>().ToValue(pool);
    binder.Bind<rx::MainThreadDispatcher>().ToValue(dispatcher);
    auto manager = binder.GetInstance<IGameManager>();
    auto city = binder.GetInstance<IUserCity>();
    manager->CurrentUserCity(city);
    auto& townView = engine.CreateGameObject("CityMapView").AddComponent<CityMapView>();
    townView.BusinessSector = BusinessSectorsTypes::Town;
    // These are the 48 and 60 of the town's MapSize, in the opposite order.
    townView.Initialize(3 * (kBuildings / kRow + 1), 3 * kRow);
    townView.IsSortEnabled = true;
    manager->RegisterMapView(BusinessSectorsTypes::Town, townView);
    auto service = binder.GetInstance<UnlockSectorService>();
    service->Init();
    int sorts = 0;
    const signals::ScopedConnection countSorts =
        binder.GetInstance<UpdateWorldSpaceDepth>()->AddListener([&sorts] { ++sorts; });
    // Each frame ticks the engine, then runs the pool, then drains the dispatcher, so work queued
    // by a tick can deliver its result within the same frame. The condition is tested before each
    // frame, so one that already holds costs no tick, and the limit of 1000 frames ends the wait
    // if it never holds.
    const auto runUntil = [&](const std::function<bool()>& done) {
        for (int frame = 0; frame < 1000 && !done(); ++frame) {
            engine.Tick(1.0f / 60.0f);
            pool.RunQueued();
            dispatcher.Drain();
        }
        // One more pass runs what the last frame's callbacks may have queued, so it doesn't spill
        // into the next phase.
        pool.RunQueued();
        dispatcher.Drain();
    };

    std::chrono::steady_clock::duration load{};
    std::chrono::steady_clock::duration unlock{};
    int unlockSorts = 0;
    int mapId = 1;
    for ([[maybe_unused]] auto _ : state) {
        {
            // Each phase has its own block, so this town's listener is disconnected before the
            // next town is built on the same view. Otherwise both would place the added objects.
            UnlockBenchTown town(binder, *city, townView);
            // Making the buildings stays outside the timed part, as it does in the unlock phase.
            town.map->SetMapObjects(Buildings(mapId));
            // Ids never repeat across phases: the first load uses 1 to 300, the first unlock 301
            // to 600.
            mapId += kBuildings;
            const auto start = std::chrono::steady_clock::now();
            bool loaded = false;
            town.map->InitMap([&loaded] { loaded = true; });
            runUntil([&loaded] { return loaded; });
            // The load has to request its depth sort itself; the unlock phase makes no such call
            // and counts the sorts signalled during the service's work.
            town.view->SortDepthObjects();
            runUntil([&town] { return !town.view->IsSorting(); });
            load += std::chrono::steady_clock::now() - start;
        }
        {
            UnlockBenchTown town(binder, *city, townView);
            auto sector = std::make_shared<CityLockedSector>();
            // Matches the sector id that every UnlockBenchBuilding reports.
            sector->BusinessSectorId = Id<IBusinessSector>(1);
            sector->LockedSector = std::make_shared<LockedSector>();
            sector->LockedSector->Id = Id<ILockedSector>(kLockedSectorId);
            sector->LockedSector->Width = 3 * kRow;
            // The sector is 60 x 45 cells, enough to cover all 15 rows of buildings. Its id and
            // size are set before Init is called.
            sector->LockedSector->Height = 3 * (kBuildings / kRow);
            sector->LockedSector->Init();
            std::vector<UnlockSectorResponse> answer;
            for (const auto& building : Buildings(mapId)) {
                answer.push_back(UnlockSectorResponse{std::dynamic_pointer_cast<IMapBuilding>(building)});
            }
            mapId += kBuildings;
            // Drops the sorts counted during the load phase and the setup.
            sorts = 0;
            const auto start = std::chrono::steady_clock::now();
            bool unlocked = false;
            service->AddMapObjectsAndUnlockSector(answer, sector, [&unlocked] { unlocked = true; });
            // The service's callback alone is not enough, because a sort may still be running when
            // it arrives.
            runUntil([&unlocked, &town] { return unlocked && !town.view->IsSorting(); });
            unlock += std::chrono::steady_clock::now() - start;
            // Keeps the worst iteration, so a single unlock that sorts twice shows up as 2 instead
            // of being averaged away.
            unlockSorts = std::max(unlockSorts, sorts);
        }
    }
    const double loadMs = std::chrono::duration<double, std::milli>(load).count();
    const double unlockMs = std::chrono::duration<double, std::milli>(unlock).count();
    // The ratio uses the totals of all iterations: 40 ms of loading and 50 ms of unlocking give
    // 1.25, within the goal. The library's own reported time also includes the setup of both
    // towns.
    state.counters["measured"] = loadMs > 0.0 ? unlockMs / loadMs : 0.0;
    state.counters["goal"] = 1.5;
    state.counters["sorts"] = unlockSorts;
    service->Dispose();
}
BENCHMARK(BM_UnlockAnswerOf300BuildingsAgainstTheirMapLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
