// The order desk's ready check in a grown city: 12 slots of 3 requirement items each, judged
// against a Town and a Farm of 5,000 map objects in all (40 building ids, levels 1 to 5, one in
// eight blocked), as the desk judges every valid slot after a map change. Each item looks its id up
// in the maps' type lists. Goal: the 12 slots under 1 ms. `measured` is the milliseconds of one
// check of all slots, `goal` the milliseconds allowed.
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "BenchGameContext.h"
#include "GrownCity.h"
#include "city/map/SnapshotCellTests.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/SearchData.h"
#include "contracts/player/BalanceRecords.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "trade/orderdesk/OrderDeskService.h"
#include "vocabulary/BusinessSectorsTypes.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kBuildingIds = 40;
constexpr int kFirstBuildingId = 2001;
constexpr int kSlots = 12;
constexpr int kItems = 3;
constexpr double kGoalMilliseconds = 1.0;
constexpr std::pair<BusinessSectorsTypes, int> kMaps[] = {{BusinessSectorsTypes::Town, 3'500},
                                                          {BusinessSectorsTypes::Farm, 1'500}};

void BM_OrderDeskReadyCheck(benchmark::State& state) {
    engine::Engine engine;
    auto gameManager = std::make_shared<bench::GrownCityGameManager>();
    testing::GameContextValues values;
    values.rebind = [gameManager](FarrowdaleGameContext& started) {
        started.GetInjectionBinder().Bind<IGameManager>().ToValue(
            std::static_pointer_cast<IGameManager>(gameManager));
    };
    bench::BenchGameContext game(engine, std::move(values));
    for (const auto& [sector, count] : kMaps) {
        auto map = std::make_shared<bench::GrownCityMap>(sector);
        for (int i = 0; i < count; ++i) {
            map->Add(std::make_shared<bench::GrownCityBuilding>(kFirstBuildingId + i % kBuildingIds,
                                                                1 + i / kBuildingIds % 5,
                                                                i / kBuildingIds % 8 == 0, sector));
        }
        gameManager->maps[sector] = map;
    }
    // Every slot asks for three ids of one level, amounts the city holds: each is ready.
    std::vector<OrderDeskSlotData> slots(kSlots);
    for (int s = 0; s < kSlots; ++s) {
        for (int item = 0; item < kItems; ++item) {
            slots[static_cast<std::size_t>(s)].CurrentRequirements.push_back(std::make_shared<WorthData>(
                WorthType::Building, kFirstBuildingId + (s * kItems + item) % kBuildingIds, 10, 1 + s % 5));
        }
    }
    OrderDeskService& service = game.Binder().Get<OrderDeskService>();

    using Clock = std::chrono::steady_clock;
    Clock::duration total{};
    int ready = 0;
    for ([[maybe_unused]] auto _ : state) {
        const Clock::time_point start = Clock::now();
        ready = 0;
        for (const OrderDeskSlotData& slot : slots) {
            ready += service.ReadyToSend(slot) ? 1 : 0;
        }
        total += Clock::now() - start;
        benchmark::DoNotOptimize(ready);
    }
    if (ready != kSlots) {
        state.SkipWithError("a slot was not ready: the check measured less than the game does");
        return;
    }
    const double checks = static_cast<double>(state.iterations());
    state.counters["measured"] =
        checks > 0 ? std::chrono::duration<double, std::milli>(total).count() / checks : 0.0;
    state.counters["goal"] = kGoalMilliseconds;
}
BENCHMARK(BM_OrderDeskReadyCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

// The places of an order's ten reward buildings (2 x 2 each) on a Town grid of 100 x 100 cells
// whose first 80 columns are held by the grid blocker: each search walks its rings from cell (0, 0)
// across the held columns, and each found place is locked before the next search, as the desk
// places one reward after the other. Goal: the ten searches under 200 ms in all. `measured` is the
// milliseconds of the ten, `goal` the milliseconds allowed.
constexpr int kGridSide = 100;
constexpr int kHeldColumns = 80;
constexpr int kRewardPlacements = 10;
constexpr double kPlacementsGoalMilliseconds = 200.0;

PlacementSnapshot RewardPlacementGrid() {
    PlacementSnapshot snapshot;
    snapshot.Size = {2, 2};
    snapshot.BuildingMapId = SearchData::kNoId;
    SectorSnapshot& cells = snapshot.Sector;
    cells.Width = kGridSide;
    cells.Height = kGridSide;
    const auto count = static_cast<std::size_t>(kGridSide) * static_cast<std::size_t>(kGridSide);
    cells.ObjectAt.assign(count, SectorSnapshot::kEmpty);
    cells.LockedSubSector.assign(count, 0);
    cells.Reasons.assign(count, 0);
    cells.EmptyCell.assign(count, 1);
    cells.PlatformPoint.assign(count, 0);
    for (int x = 0; x < kHeldColumns; ++x) {
        for (int y = 0; y < kGridSide; ++y) {
            cells.Reasons[cells.Index(x, y)] = 1;
        }
    }
    CellMask free;
    free.Width = kGridSide;
    free.Height = kGridSide;
    free.Taken.assign(count, 0);
    snapshot.Locked = free;
    return snapshot;
}

void BM_OrderDeskRewardPlacements(benchmark::State& state) {
    const PlacementSnapshot grid = RewardPlacementGrid();
    using Clock = std::chrono::steady_clock;
    Clock::duration total{};
    int placed = 0;
    for ([[maybe_unused]] auto _ : state) {
        PlacementSnapshot snapshot = grid;
        const Clock::time_point start = Clock::now();
        placed = 0;
        for (int reward = 0; reward < kRewardPlacements; ++reward) {
            const std::optional<engine::Vector2Int> found =
                FindPlacement(snapshot, {0, 0}, PlacementTest::Constructable, {});
            if (!found.has_value()) {
                break;
            }
            ++placed;
            for (int dx = 0; dx < snapshot.Size.x; ++dx) {
                for (int dy = 0; dy < snapshot.Size.y; ++dy) {
                    snapshot.Locked->Taken[snapshot.Sector.Index(found->x + dx, found->y + dy)] = 1;
                }
            }
        }
        total += Clock::now() - start;
        benchmark::DoNotOptimize(placed);
    }
    if (placed != kRewardPlacements) {
        state.SkipWithError("a reward found no place: the searches measured less than the desk does");
        return;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["measured"] =
        runs > 0 ? std::chrono::duration<double, std::milli>(total).count() / runs : 0.0;
    state.counters["goal"] = kPlacementsGoalMilliseconds;
}
BENCHMARK(BM_OrderDeskRewardPlacements)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace fd
