// The seaport's readiness pass in a grown city: 5 ships, each showing an order of 3 building
// requirements, judged against a Town and a Farm of 5,000 map objects in all (40 building ids,
// levels 1 to 5, one in eight blocked), as the seaport judges its ships after every map change,
// and the markers of the 5 ships at their berths refreshed after it, as the berths' mediator does.
// Goal: one pass under 0.1 ms. `measured` is the milliseconds of one pass, `goal` the milliseconds
// allowed.
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "BenchGameContext.h"
#include "GrownCity.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/MapObjectStubs.h"
#include "trade/seaport/SeaportService.h"
#include "trade/seaport/ShipViews.h"
#include "vocabulary/BusinessSectorsTypes.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kSeaportBuildingIds = 40;
constexpr int kSeaportFirstBuildingId = 2001;
constexpr int kShips = 5;
constexpr int kRequirements = 3;
constexpr double kSeaportGoalMilliseconds = 0.1;
constexpr std::pair<BusinessSectorsTypes, int> kSeaportMaps[] = {{BusinessSectorsTypes::Town, 3'500},
                                                                 {BusinessSectorsTypes::Farm, 1'500}};

void BM_SeaportReadinessPass(benchmark::State& state) {
    engine::Engine engine;
    auto gameManager = std::make_shared<bench::GrownCityGameManager>();
    auto catalogue = std::make_shared<test::StubMapObjectsData>();
    for (int id = 0; id < kSeaportBuildingIds; ++id) {
        for (int level = 1; level <= 5; ++level) {
            catalogue->entries[{kSeaportFirstBuildingId + id, level}] =
                std::make_shared<bench::GrownCityBuilding>(kSeaportFirstBuildingId + id, level, false,
                                                           BusinessSectorsTypes::Town);
        }
    }
    testing::GameContextValues values;
    values.rebind = [gameManager, catalogue](FarrowdaleGameContext& started) {
        started.GetInjectionBinder().Bind<IGameManager>().ToValue(
            std::static_pointer_cast<IGameManager>(gameManager));
        started.GetInjectionBinder().Bind<IMapObjectsData>().ToValue(
            std::static_pointer_cast<IMapObjectsData>(catalogue));
    };
    bench::BenchGameContext game(engine, std::move(values));
    for (const auto& [sector, count] : kSeaportMaps) {
        auto map = std::make_shared<bench::GrownCityMap>(sector);
        for (int i = 0; i < count; ++i) {
            map->Add(std::make_shared<bench::GrownCityBuilding>(
                kSeaportFirstBuildingId + i % kSeaportBuildingIds, 1 + i / kSeaportBuildingIds % 5,
                i / kSeaportBuildingIds % 8 == 0, sector));
        }
        gameManager->maps[sector] = map;
    }
    // Every ship shows one order of three ids of one level, amounts the city holds: each is ready.
    std::vector<std::shared_ptr<ShipData>> ships;
    for (int s = 0; s < kShips; ++s) {
        auto ship = std::make_shared<ShipData>();
        ship->Id = s + 1;
        ship->LevelTo = 1000;
        ship->ConditionGroups.emplace();
        auto order = std::make_shared<ShipOrder>();
        order->Id = 100 + s;
        order->LevelTo = 1000;
        for (int r = 0; r < kRequirements; ++r) {
            auto requirement = std::make_shared<ShipRequirements>();
            requirement->BuildingId = kSeaportFirstBuildingId + (s * kRequirements + r) % kSeaportBuildingIds;
            requirement->BuildingLevel = 1 + s % 5;
            requirement->Amount = 10;
            order->Requirements.push_back(std::move(requirement));
        }
        order->Rewards.push_back(std::make_shared<WorthData>(WorthType::Soft, 0, 10, 0));
        ship->Orders.push_back(std::move(order));
        ships.push_back(std::move(ship));
    }
    SeaportService& service = game.Binder().Get<SeaportService>();
    service.OnShipsLoaded(ships);
    // The ships at their berths, each with its marker, refreshed after every pass.
    std::vector<ShipView*> berths;
    for (int s = 0; s < kShips; ++s) {
        engine::GameObject& shipObject = engine.CreateGameObject("Ship");
        engine::GameObject& markerObject = shipObject.CreateChild("ShipOrderAttention");
        auto& marker = markerObject.AddComponent<ShipOrderAttentionView>();
        marker._readyIcon = &markerObject.CreateChild("Ready");
        marker._notReadyIcon = &markerObject.CreateChild("NotReady");
        auto& ship = shipObject.AddComponent<ShipView>();
        ship._shipAttention = &marker;
        berths.push_back(&ship);
    }
    const signals::ScopedConnection refresh = service.OnShipIconsUpdated().AddListener([&service, &berths] {
        const auto& shown = service.ShipTimersNew();
        for (std::size_t index = 0; index < shown.size() && index < berths.size(); ++index) {
            berths[index]->SetIcon(shown[index].first->ReadyToSend);
        }
    });

    using Clock = std::chrono::steady_clock;
    Clock::duration total{};
    for ([[maybe_unused]] auto _ : state) {
        const Clock::time_point start = Clock::now();
        service.UpdateIcons();
        total += Clock::now() - start;
        benchmark::DoNotOptimize(service.AnyOrderReadyToComplete());
    }
    if (service.AnyOrderReadyToComplete() == nullptr ||
        service.AnyOrderReadyToComplete()->Id != 100 + kShips - 1) {
        state.SkipWithError("the last ship's order was not ready: the pass measured less than the game does");
        return;
    }
    const double passes = static_cast<double>(state.iterations());
    state.counters["measured"] =
        passes > 0 ? std::chrono::duration<double, std::milli>(total).count() / passes : 0.0;
    state.counters["goal"] = kSeaportGoalMilliseconds;
}
BENCHMARK(BM_SeaportReadinessPass)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace fd
