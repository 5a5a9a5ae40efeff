// The traffic's rebuild and the cars' path searches. The rebuild bakes 4 sector maps of
// 200 x 200 cells (a road every 6th row and column, a blocked tile now and then) into one
// navigation map with its road islands, as the worker does: goal 20 ms. What the main thread does
// around it, copying the road cells of those 4 sector map views (one road view with the game's
// road model per road cell, about 50,000 in all, the blocked tiles held by the game's grid
// blocker) and swapping a new map and islands in for the previous ones, which go, has a goal of
// 1 ms: the copy reads each road grid's drivable cells and the kept blocked cells of each sector.
// The same copy by asking every road's model runs beside it for comparison. A car's search runs between two
// far corners of that map: one search has a goal of 0.1 ms, 50 searches of 5 ms. One frame of 50 cars made
// from the car template (their navigators, depth placement, look-ahead rays every third frame and trigger
// contacts) has a goal of 0.3 ms, also with the cars woken in the game's context, each with its
// view's components.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "BenchGameContext.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/input/Physics.h"
#include "roads/traffic/AStarNavigationMap.h"
#include "roads/traffic/CharacterNavigation.h"
#include "roads/traffic/MapCarView.h"
#include "roads/traffic/MapCarViewsGenerator.h"
#include "roads/traffic/MapCharacterTrigger.h"
#include "roads/traffic/RoadIslands.h"
#include "roads/traffic/SectorRoadsCopy.h"
#include "roads/traffic/SectorRoadsSnapshot.h"
#include "roads/traffic/TrafficBake.h"
#include "support/MapModelFakes.h"
#include "views/map/CityMapView.h"
#include "views/map/RoadViewGrid.h"
#include "views/mapobjects/RoadMapObjectView.h"
#include "vocabulary/BlockReason.h"
#include "vocabulary/Id.h"
#include "vocabulary/Vector2F.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

using engine::Vector2Int;

constexpr int kTrafficSectorSize = 200;

bool IsBenchRoadCell(int x, int y) {
    return x % 6 == 0 || y % 6 == 0;
}
bool IsBenchRoadBlocked(int x, int y) {
    return (x * 7 + y * 13) % 97 == 0;
}
bool IsBenchRoad(int x, int y) {
    return IsBenchRoadCell(x, y) && !IsBenchRoadBlocked(x, y);
}

std::vector<SectorRoadsSnapshot> MakeTrafficSectors() {
    const BusinessSectorsTypes kinds[] = {BusinessSectorsTypes::Town, BusinessSectorsTypes::Farm,
                                          BusinessSectorsTypes::HeavyIndustry, BusinessSectorsTypes::Global};
    std::vector<SectorRoadsSnapshot> sectors;
    for (int i = 0; i < 4; ++i) {
        SectorRoadsSnapshot roads;
        roads.sector = kinds[i];
        roads.width = kTrafficSectorSize;
        roads.height = kTrafficSectorSize;
        roads.offset = {(i % 2) * kTrafficSectorSize, (i / 2) * kTrafficSectorSize};
        const auto cells = static_cast<std::size_t>(kTrafficSectorSize * kTrafficSectorSize);
        roads.freeRoad.assign(cells, 0);
        roads.values.assign(cells, SectorRoadsSnapshot::kBlocked);
        for (int y = 0; y < kTrafficSectorSize; ++y) {
            for (int x = 0; x < kTrafficSectorSize; ++x) {
                if (IsBenchRoad(x, y)) {
                    roads.freeRoad[roads.IndexOf({x, y})] = 1;
                    roads.values[roads.IndexOf({x, y})] = SectorRoadsSnapshot::kFree;
                }
            }
        }
        sectors.push_back(std::move(roads));
    }
    return sectors;
}

void BM_TrafficRebuild(benchmark::State& state) {
    const std::vector<SectorRoadsSnapshot> sectors = MakeTrafficSectors();
    std::chrono::steady_clock::duration elapsed{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TrafficBakeResult result = BakeTraffic(sectors);
        elapsed += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(result.map.get());
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 20.0;
}
BENCHMARK(BM_TrafficRebuild)->Unit(benchmark::kMillisecond);

// The 4 sector map views of the rebuild's maps, each road cell holding a road view with the game's
// road model (about 12,500 a sector), whose blocked test asks the game's grid blocker; the blocked
// tiles are roads the blocker holds.
struct RoadMapViews {
    RoadMapViews() {
        IGridBlockerService& blocker = *context.Binder().GetInstance<IGridBlockerService>();
        // One block of services for every road, as a context injects it.
        auto roadServices = std::make_shared<MapObjectView::Services>();
        roadServices->jCityMapSettings = &settings;
        const BusinessSectorsTypes kinds[] = {BusinessSectorsTypes::Town, BusinessSectorsTypes::Farm,
                                              BusinessSectorsTypes::HeavyIndustry,
                                              BusinessSectorsTypes::Global};
        for (int i = 0; i < 4; ++i) {
            auto& map = engine.CreateGameObject("CityMapView").AddComponent<CityMapView>();
            map.BusinessSector = kinds[i];
            map.Initialize(kTrafficSectorSize, kTrafficSectorSize);
            RoadViewGrid& grid = *map.RoadGrid();
            grid.updateRoadTiles = false;
            for (int y = 0; y < kTrafficSectorSize; ++y) {
                for (int x = 0; x < kTrafficSectorSize; ++x) {
                    if (!IsBenchRoadCell(x, y)) {
                        continue;
                    }
                    if (IsBenchRoadBlocked(x, y)) {
                        blocker.SetBlockedState(Id<IBusinessSector>(static_cast<int>(kinds[i])), {x, y},
                                                BlockReason::LockedArea, true);
                    }
                    auto& road = engine.CreateGameObject("Road", &map.GetGameObject())
                                     .AddComponent<RoadMapObjectView>();
                    road.jServices.Set(roadServices);
                    road.SetGridPosition({x, y});
                    std::shared_ptr<IMapObject> model = context.Binder().GetInstance<IRoad>();
                    model->MapObjectType(MapObjectintTypes::Road);
                    model->SectorId(Id<IBusinessSector>(static_cast<int>(kinds[i])));
                    model->MapPosition(Vector2F(static_cast<float>(x), static_cast<float>(y)));
                    model->Dimensions(Vector2F(1.0f, 1.0f));
                    road.MapObjectModel(model);
                    models.push_back(std::move(model));
                    grid.AddRoad(road);
                }
            }
            maps.push_back(&map);
            offsets.push_back({(i % 2) * kTrafficSectorSize, (i / 2) * kTrafficSectorSize});
            blocked.push_back(
                std::make_unique<SectorBlockedCells>(blocker, Id<IBusinessSector>(static_cast<int>(kinds[i])),
                                                     kTrafficSectorSize, kTrafficSectorSize));
        }
    }
    SectorRoadsSnapshot Copy(std::size_t i, bool byWalk) const {
        return byWalk ? CopySectorRoadsByWalk(*maps[i], offsets[i], std::nullopt)
                      : CopySectorRoads(*maps[i], offsets[i], std::nullopt, *blocked[i]);
    }
    engine::Engine engine;
    bench::BenchGameContext context{engine};
    test::FakeCityMapSettings settings;
    std::vector<CityMapView*> maps;
    std::vector<Vector2Int> offsets;
    std::vector<std::shared_ptr<IMapObject>> models;
    std::vector<std::unique_ptr<SectorBlockedCells>> blocked;
};

void CopyAndSwap(benchmark::State& state, bool byWalk) {
    RoadMapViews views;
    // The copy must read what the worker's benchmark bakes.
    const std::vector<SectorRoadsSnapshot> expected = MakeTrafficSectors();
    for (std::size_t i = 0; i < views.maps.size(); ++i) {
        const SectorRoadsSnapshot copied = views.Copy(i, byWalk);
        if (copied.freeRoad != expected[i].freeRoad || copied.values != expected[i].values) {
            state.SkipWithError("the copied road cells differ from the baked maps' cells");
            return;
        }
    }
    // The traffic's current map and islands, replaced by each rebuild.
    TrafficBakeResult current = BakeTraffic(expected);
    std::chrono::steady_clock::duration elapsed{};
    std::size_t cells = 0;
    for (auto _ : state) {
        // The worker's part, not timed: a new map and islands.
        TrafficBakeResult baked = BakeTraffic(expected);
        const auto start = std::chrono::steady_clock::now();
        std::vector<SectorRoadsSnapshot> sectors;
        for (std::size_t i = 0; i < views.maps.size(); ++i) {
            sectors.push_back(views.Copy(i, byWalk));
        }
        current.map = std::move(baked.map);
        current.islands = std::move(baked.islands);
        baked = {};
        elapsed += std::chrono::steady_clock::now() - start;
        cells += sectors.back().values.size();
    }
    benchmark::DoNotOptimize(cells);
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    // The walk beside it is the comparison: it has no goal of its own.
    if (!byWalk) {
        state.counters["goal"] = 1.0;
    }
}

void BM_TrafficRebuildCopyAndSwap(benchmark::State& state) {
    CopyAndSwap(state, false);
}
BENCHMARK(BM_TrafficRebuildCopyAndSwap)->Unit(benchmark::kMillisecond);

void BM_TrafficRebuildCopyAndSwapByWalk(benchmark::State& state) {
    CopyAndSwap(state, true);
}
BENCHMARK(BM_TrafficRebuildCopyAndSwapByWalk)->Unit(benchmark::kMillisecond);

void BM_CarPathSearches(benchmark::State& state) {
    TrafficBakeResult baked = BakeTraffic(MakeTrafficSectors());
    // Pairs of road cells up to about 60 cells apart (the search stops after 2000 expansions).
    std::vector<std::pair<Vector2Int, Vector2Int>> searches;
    for (int i = 0; i < 50; ++i) {
        const int x = 6 * ((i * 11) % 60);
        const int y = 6 * ((i * 17) % 60);
        searches.push_back({{x, y}, {x + 30, y + 24}});
    }
    std::chrono::steady_clock::duration elapsed{};
    std::size_t cells = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const auto& [from, to] : searches) {
            cells += baked.map->FindPath(from, to).size();
        }
        elapsed += std::chrono::steady_clock::now() - start;
    }
    benchmark::DoNotOptimize(cells);
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 5.0;
}
BENCHMARK(BM_CarPathSearches)->Unit(benchmark::kMillisecond);

void BM_CarPathSearch(benchmark::State& state) {
    TrafficBakeResult baked = BakeTraffic(MakeTrafficSectors());
    std::chrono::steady_clock::duration elapsed{};
    std::size_t cells = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        cells += baked.map->FindPath({6, 6}, {36, 30}).size();
        elapsed += std::chrono::steady_clock::now() - start;
    }
    benchmark::DoNotOptimize(cells);
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 0.1;
}
BENCHMARK(BM_CarPathSearch)->Unit(benchmark::kMillisecond);

// The traffic as the cars see it: the baked map, one world unit per city cell, destinations at
// far road cells in turn, and the traffic's overlap groups.
class BenchTraffic final : public ITrafficNavigation {
public:
    explicit BenchTraffic(std::shared_ptr<AStarNavigationMap> baked) : map(std::move(baked)) {}

    std::shared_ptr<AStarNavigationMap> NavigationMap() const override { return map; }
    bool GetRandomTarget(const MapCarView& view, Vector2Int& cell) const override {
        const Vector2Int at = view.CityGridPosition();
        cell = Vector2Int{(at.x + 36) % 360, at.y} - map->Origin();
        return true;
    }
    engine::Vector3 TransformCoordToPositionOnMap(Vector2Int cell) const override {
        return {static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.y)};
    }
    Vector2Int TransformPositionOnMapToCoord(const engine::Vector3& position) const override {
        return {static_cast<int>(std::lround(position.x)), static_cast<int>(std::lround(position.z))};
    }
    void AddCharacterTriggerPair(MapCharacterTrigger& trigger, input::Collider& collider) override {
        groups.AddCharacterTriggerPair(trigger, collider);
    }
    void RemoveCharacterTriggerPair(MapCharacterTrigger& trigger, input::Collider& collider) override {
        groups.RemoveCharacterTriggerPair(trigger, collider);
    }

    std::shared_ptr<AStarNavigationMap> map;
    TrafficTriggerGroups groups;
};

// One frame of 50 cars; `inContext`: the cars wake in the game's context, so each carries its
// view's components as in the game (a model from the container per spawn, the attention, the
// progress bar, the static animations and the dark mode's material modes).
void FiftyCarsFrame(benchmark::State& state, bool inContext) {
    TrafficBakeResult baked = BakeTraffic(MakeTrafficSectors());
    BenchTraffic traffic(baked.map);
    engine::Engine engine;
    std::optional<bench::BenchGameContext> context;
    if (inContext) {
        context.emplace(engine);
    }
    input::LayerMask::SetLayerName(16, "Cars");
    assets::TemplateRegistry registry;
    RegisterCarTemplates(registry);
    const std::unique_ptr<engine::GameObject> prototype = registry.Build(kCarTemplateName);
    // Two cars on each of 25 rows of road, some close enough to overlap.
    for (int i = 0; i < 50; ++i) {
        engine::GameObject* object = engine::Instantiate(*prototype);
        object->SetActive(false);
        MapCarView& view = *object->GetComponent<MapCarView>();
        if (inContext && view.Components().empty()) {
            state.SkipWithError("a car woken in the context has no components");
            return;
        }
        view.Setup(traffic, MapCarModel{i, 1, BusinessSectorsTypes::Town});
        if (inContext && view.CharacterModel() == nullptr) {
            state.SkipWithError("a car set up in the context has no model from the container");
            return;
        }
        view.Offset({0, 0});
        view.PlaceAt({(i % 2) * 2, 6 * (i / 2)});
        object->SetActive(true);
    }
    // Past the first searches: the cars drive.
    for (int frame = 0; frame < 30; ++frame) {
        engine.Tick(1.0f / 60.0f);
    }
    std::chrono::steady_clock::duration elapsed{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(1.0f / 60.0f);
        elapsed += std::chrono::steady_clock::now() - start;
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 0.3;
    input::LayerMask::ResetNames();
}

void BM_FiftyCarsFrame(benchmark::State& state) {
    FiftyCarsFrame(state, false);
}
BENCHMARK(BM_FiftyCarsFrame)->Unit(benchmark::kMillisecond);

void BM_FiftyCarsFrameWithComponents(benchmark::State& state) {
    FiftyCarsFrame(state, true);
}
BENCHMARK(BM_FiftyCarsFrameWithComponents)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
