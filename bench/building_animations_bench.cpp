// The lift, drag and land animation of buildings on a live Town sector of 100 x 100 cells with
// 2,000 buildings (its real grid and placement service):
// - one drag frame of a lifted building: the finger's drag step, the frame with the per-frame
//   follow step, and a move to the next cell with the grid's move and its merge-aware occupancy
//   test. Budget: 1 ms a frame.
// - the landing cell search of a deselection when the nearest free cell lies on ring 10 around
//   the drag cell (budget 5 ms), and on a sector whose only free cell is its far corner, so that
//   the search walks the whole sector (budget 50 ms).
#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "BenchGameContext.h"
#include "city/map/MapObjectPlacementTestDoubles.h"
#include "contracts/camera/InputSignals.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/ConstructionControllerStub.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectViewTemplates.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/components/MapObjectDrag.h"
#include "views/mapobjects/components/MapObjectSelect.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kSide = 100;
constexpr int kObjects = 2000;

class BuildModeOn final : public testing::ConstructionControllerStub {
public:
    bool IsBuildModeEnabled() const override { return true; }
};

testing::GameContextValues ContextValues(test::FakeCityMapSettings& settings) {
    testing::GameContextValues values;
    values.cityMapSettings = testing::Unowned(settings);
    return values;
}

// The sector, and one lifted building view with the real view components, in the game's context
// (every binding group of the game) with the sector's grid, placement service and game manager
// standing in for the loaded city.
class LiftBench {
public:
    LiftBench() {
        ioc::InjectionBinder& binder = m_context.Binder();
        binder.Bind<IConstructionController>().ToValue(static_cast<IConstructionController&>(m_controller));
        binder.Bind<IGameManager>().ToValue(static_cast<IGameManager&>(m_world.manager));
        binder.Bind<IMapObjectPlacementService>().ToValue(
            static_cast<IMapObjectPlacementService&>(m_world.service));
        m_drag = binder.GetInstance<SignalMapObjectViewDrag>();
        m_world.grid->CreateGrid(kSide, kSide);
    }

    // 2,000 buildings spread over the sector, away from the building lifted at (50, 50).
    void Spread() {
        int placed = 0;
        for (int y = 0; y < kSide && placed < kObjects; ++y) {
            for (int x = (y % 5); x < kSide && placed < kObjects; x += 5) {
                if (x >= 45 && x <= 55 && y >= 45 && y <= 55) {
                    continue;
                }
                Place({x, y});
                ++placed;
            }
        }
    }
    // Every cell taken but those of `free`.
    void FillBut(const std::vector<engine::Vector2Int>& free, engine::Vector2Int keep) {
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const engine::Vector2Int cell{x, y};
                bool open = cell == keep;
                for (const engine::Vector2Int each : free) {
                    open = open || each == cell;
                }
                if (!open) {
                    Place(cell);
                }
            }
        }
    }

    MapObjectView& Lifted(engine::Vector2Int cell) {
        m_model = std::make_shared<test::PlacedPiece>(5000, engine::Vector2Int{1, 1});
        m_world.grid->SetMapObject(cell, m_model);
        m_world.map->GetMapObjects().push_back(m_model);
        engine::GameObject& object = m_engine.CreateGameObject("Lifted");
        auto& view =
            object.AddComponent<testing::NamedComponentsView>(std::initializer_list<std::string_view>{
                "SelectComponent", "DragComponent", "BuildingAnimationsComponent"});
        m_context.Binder().InjectInto(view);
        view.SpriteRenderer(&object.CreateChild("Sprite").AddComponent<ui::SpriteRenderer>());
        view.InitializeView(m_model);
        view.SetGridPosition(cell);
        view.OnPositionSet();
        view.SelectComponent()->ChangeSelect(true);
        m_view = &view;
        return view;
    }

    // One frame of dragging: the finger moves, the frame runs the follow step, and every other
    // frame the building reaches the next cell (the grid moves it and tests the footprint).
    void DragFrame(int frame) {
        const engine::Vector3 finger = m_view->Transform().Position() + engine::Vector3{0.01f, 0.0f, 0.0f};
        m_drag->Dispatch(m_view, finger);
        m_engine.Tick(1.0f / 60.0f);
        if (frame % 2 == 0) {
            const engine::Vector2Int from = m_view->GridPosition();
            const engine::Vector2Int to{45 + (from.x - 45 + 1) % 10, from.y};
            m_view->DragComponent()->CurrentGridPosition(to);
            m_view->SetGridPosition(to);
            m_world.grid->MoveMapObject(from, to, m_model);
            const SearchData search = m_world.service.GetSearchData(*m_model);
            benchmark::DoNotOptimize(m_world.grid->ContainsOtherMapObjects(to, to, search, true));
        }
    }

    // The drag cell the search starts from.
    void StartAt(engine::Vector2Int cell) { m_view->DragComponent()->CurrentGridPosition(cell); }
    engine::Vector2Int Search() {
        return m_view->BuildingAnimationsComponent()->GetNextPosition(std::nullopt);
    }

private:
    void Place(engine::Vector2Int cell) {
        auto piece = m_world.Place(cell, 100 + m_next++, engine::Vector2Int{1, 1});
        piece->position = Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y));
        m_world.map->GetMapObjects().push_back(piece);
    }

    engine::Engine m_engine;
    test::FakeCityMapSettings m_settings;
    BuildModeOn m_controller;
    test::PlacementWorld m_world{kSide, kSide};
    bench::BenchGameContext m_context{m_engine, ContextValues(m_settings)};
    std::shared_ptr<SignalMapObjectViewDrag> m_drag;
    std::shared_ptr<test::PlacedPiece> m_model;
    MapObjectView* m_view = nullptr;
    int m_next = 0;
};

void SetCounters(benchmark::State& state, std::chrono::steady_clock::duration elapsed, double goalMs) {
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = goalMs;
}

void BM_BuildingDragFrame(benchmark::State& state) {
    LiftBench bench;
    bench.Spread();
    bench.Lifted({50, 50});
    int frame = 0;
    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench.DragFrame(frame++);
        elapsed += std::chrono::steady_clock::now() - start;
    }
    SetCounters(state, elapsed, 1.0);
}
BENCHMARK(BM_BuildingDragFrame)->Unit(benchmark::kMicrosecond);

// The nearest free cell on ring 10 around the drag cell (50, 50); the building's own cell is the
// sector's far corner.
void BM_LandingSearchRing10(benchmark::State& state) {
    LiftBench bench;
    bench.FillBut({{60, 50}}, {kSide - 1, kSide - 1});
    bench.Lifted({kSide - 1, kSide - 1});
    bench.StartAt({50, 50});
    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bench.Search());
        elapsed += std::chrono::steady_clock::now() - start;
    }
    SetCounters(state, elapsed, 5.0);
}
BENCHMARK(BM_LandingSearchRing10)->Unit(benchmark::kMicrosecond);

// The only cell the building can take is its own, in the far corner from the drag cell: every
// ring of the sector is walked.
void BM_LandingSearchFullSector(benchmark::State& state) {
    LiftBench bench;
    bench.FillBut({}, {kSide - 1, kSide - 1});
    bench.Lifted({kSide - 1, kSide - 1});
    bench.StartAt({0, 0});
    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bench.Search());
        elapsed += std::chrono::steady_clock::now() - start;
    }
    SetCounters(state, elapsed, 50.0);
}
BENCHMARK(BM_LandingSearchFullSector)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
