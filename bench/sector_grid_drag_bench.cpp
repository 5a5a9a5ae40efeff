// One drag cell change with the placement grid on, on a Town sector of 100 x 100 cells holding
// 2,000 buildings (its real grid and placement service, in the game's context): the held
// building's view reaches the next cell and the grid's mediator follows it, writing the building's
// cell and whether it may stand there (the placement service's test of its footprint). Goal: 1 ms.
#include <chrono>
#include <memory>
#include <vector>

#include "BenchGameContext.h"
#include "city/map/MapObjectPlacementTestDoubles.h"
#include "contracts/city/map/CityMapSignals.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/ConstructionControllerStub.h"
#include "support/GameManagerStub.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "views/map/CityMapView.h"
#include "views/map/overlays/SectorGridVew.h"
#include "views/mapobjects/MapObjectView.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kSide = 100;
constexpr int kObjects = 2000;

// Build mode on, holding the dragged building.
class HoldingBuildMode final : public testing::ConstructionControllerStub {
public:
    bool IsBuildModeEnabled() const override { return true; }
    MapObjectView* SelectedObjectView() const override { return view; }
    std::shared_ptr<IMapObject> SelectedModel() const override { return model; }
    MapObjectView* view = nullptr;
    std::shared_ptr<IMapObject> model;
};

// The Town's map and its map view.
class TownManager final : public testing::GameManagerStub {
public:
    using GameManagerStub::GetMap;
    using GameManagerStub::GetMapView;
    ICityMap* GetMap(BusinessSectorsTypes sector) const override {
        return sector == BusinessSectorsTypes::Town ? map : nullptr;
    }
    CityMapView* GetMapView(BusinessSectorsTypes sector) const override {
        return sector == BusinessSectorsTypes::Town ? view : nullptr;
    }
    ICityMap* map = nullptr;
    CityMapView* view = nullptr;
};

// Hands out a new plain view for every model.
class PlainViews final : public test::StubMapObjectsGenerator {
public:
    explicit PlainViews(engine::Engine& engine) : m_engine(engine) {}
    using StubMapObjectsGenerator::GetMapObjectView;
    MapObjectView* GetMapObjectView(IMapObject*) override {
        return &m_engine.CreateGameObject("View").AddComponent<MapObjectView>();
    }

private:
    engine::Engine& m_engine;
};

testing::GameContextValues ContextValues(test::FakeCityMapSettings& settings) {
    testing::GameContextValues values;
    values.cityMapSettings = testing::Unowned(settings);
    return values;
}

void BM_SectorGridDragCellChange(benchmark::State& state) {
    engine::Engine engine;
    test::FakeCityMapSettings settings;
    test::PlacementWorld world{kSide, kSide};
    bench::BenchGameContext context{engine, ContextValues(settings)};
    HoldingBuildMode controller;
    TownManager manager;
    PlainViews views{engine};
    ioc::InjectionBinder& binder = context.Binder();
    binder.Bind<IConstructionController>().ToValue(static_cast<IConstructionController&>(controller));
    binder.Bind<IGameManager>().ToValue(static_cast<IGameManager&>(manager));
    binder.Bind<IMapObjectPlacementService>().ToValue(
        static_cast<IMapObjectPlacementService&>(world.service));
    binder.Bind<IMapObjectsGenerator>().ToValue(static_cast<IMapObjectsGenerator&>(views));

    // 2,000 buildings spread over the sector, away from the dragged one's cells around (50, 50).
    int placed = 0;
    for (int y = 0; y < kSide && placed < kObjects; ++y) {
        for (int x = y % 5; x < kSide && placed < kObjects; x += 5) {
            if (x >= 45 && x <= 55 && y >= 45 && y <= 55) {
                continue;
            }
            auto piece = world.Place(engine::Vector2Int{x, y}, 100 + placed, engine::Vector2Int{1, 1});
            piece->position = Vector2F(static_cast<float>(x), static_cast<float>(y));
            world.map->GetMapObjects().push_back(piece);
            ++placed;
        }
    }
    auto& mapView = engine.CreateGameObject("CityMapView").AddComponent<CityMapView>();
    mapView.BusinessSector = BusinessSectorsTypes::Town;
    mapView.Initialize(kSide, kSide);
    manager.map = world.map.get();
    manager.view = &mapView;

    auto held = std::make_shared<test::PlacedPiece>(5000, engine::Vector2Int{2, 2});
    held->position = Vector2F(50.0f, 50.0f);
    world.grid->SetMapObject({50, 50}, held);
    world.map->GetMapObjects().push_back(held);
    mapView.SetMapObject({50, 50}, held, nullptr);
    MapObjectView* heldView = mapView.GetMapObjectById(held->MapID());
    if (heldView == nullptr) {
        state.SkipWithError("the held building has no view");
        return;
    }
    controller.view = heldView;
    controller.model = held;

    // The scene's grid object, as the game scene lays it out.
    engine::GameObject& gridObject = engine.CreateGameObject("SectorGrid");
    engine::GameObject& mesh = engine.CreateGameObject("Grid", &gridObject);
    mesh.AddComponent<engine::MeshRenderer>();
    gridObject.SetActive(false);
    auto& grid = gridObject.AddComponent<SectorGridVew>();
    grid.Grid = &mesh.GetTransform();
    grid.GridMaterial = std::make_shared<engine::Material>("Grid", "Grid");
    grid._gridPositions = {{BusinessSectorsTypes::Town, {0.0f, 0.0f, 0.0f}}};
    gridObject.SetActive(true);
    binder.Get<SignalEnableGrid>().Dispatch(held);
    if (!grid.IsGridActive()) {
        state.SkipWithError("the grid did not switch on");
        return;
    }

    int step = 0;
    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const engine::Vector2Int from = heldView->GridPosition();
        const engine::Vector2Int to{45 + (step++ % 8), 50};
        const auto start = std::chrono::steady_clock::now();
        heldView->SetGridPosition(to);
        world.grid->MoveMapObject(from, to, held);
        elapsed += std::chrono::steady_clock::now() - start;
    }
    // The grid followed the building to its last cell: what was measured is the grid's work too.
    if (grid.GridMaterial->GetVector(SectorGridVew::kBuildingPosition).x !=
        -static_cast<float>(heldView->GridPosition().x)) {
        state.SkipWithError("the grid did not follow the building");
        return;
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 1.0;
}
BENCHMARK(BM_SectorGridDragCellChange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fd
