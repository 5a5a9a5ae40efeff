// The building triggers as a large city sets them off: maps of 5,000 objects of 20 building ids
// (a town of 2,000, a heavy-industry sector, a farm and a global map of 1,000 each), every id
// watched by the three kinds that judge the city at each unblocked report (the amount of one level
// on the id's map, the unblocked ones of any level on it, and the new ones on all maps), and a
// burst of 200 blocked-state reports spread over the ids, as a restored sector sends them. Each
// kind looks its id up in the maps' type lists instead of walking the maps. Goal: a burst under
// 2 ms. `measured` is the milliseconds of one burst, `goal` the milliseconds allowed.
#include <chrono>
#include <cstddef>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchGameContext.h"
#include "GrownCity.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/data/conditions/ConditionData.h"
#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/ITriggersService.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/signals/Signal.h"
#include "support/MapObjectStubs.h"
#include "triggers/ConditionTrigger.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectintTypes.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kBuildingIds = 20;
constexpr int kFirstBuildingId = 1001;
constexpr int kReports = 200;
constexpr double kGoalMilliseconds = 2.0;
constexpr std::pair<BusinessSectorsTypes, int> kMaps[] = {{BusinessSectorsTypes::Town, 2'000},
                                                          {BusinessSectorsTypes::HeavyIndustry, 1'000},
                                                          {BusinessSectorsTypes::Farm, 1'000},
                                                          {BusinessSectorsTypes::Global, 1'000}};

class TriggerBenchCatalogue final : public test::StubMapObjectsData {
public:
    std::map<int, Entry> byId;
    Entry GetByBuildingId(int buildingId) override {
        const auto found = byId.find(buildingId);
        return found != byId.end() ? found->second : nullptr;
    }
};

ConditionData BenchCondition(int kind, const std::vector<std::string>& params) {
    ConditionData data;
    data.ConditionType = static_cast<ConditionTypes>(kind);
    for (std::size_t i = 0; i < params.size(); ++i) {
        data.ServerParams.push_back({"value_" + std::to_string(i + 1), params[i]});
    }
    return data;
}

void BM_BuildingTriggersBlockedStateBurst(benchmark::State& state) {
    engine::Engine engine;
    auto gameManager = std::make_shared<bench::GrownCityGameManager>();
    auto catalogue = std::make_shared<TriggerBenchCatalogue>();
    testing::GameContextValues values;
    values.rebind = [gameManager, catalogue](FarrowdaleGameContext& started) {
        ioc::InjectionBinder& binder = started.GetInjectionBinder();
        binder.Bind<IGameManager>().ToValue(std::static_pointer_cast<IGameManager>(gameManager));
        binder.Bind<IMapObjectsData>().ToValue(std::static_pointer_cast<IMapObjectsData>(catalogue));
    };
    bench::BenchGameContext game(engine, std::move(values));
    ioc::InjectionBinder& binder = game.Binder();

    // The objects: each map holds every id, levels 1 to 5, one in eight still blocked.
    IUserCity::CityMapList cityMaps;
    std::vector<std::shared_ptr<IMapObject>> reported;
    for (const auto& [sector, count] : kMaps) {
        auto map = std::make_shared<bench::GrownCityMap>(sector);
        for (int i = 0; i < count; ++i) {
            const int typeId = kFirstBuildingId + i % kBuildingIds;
            map->Add(std::make_shared<bench::GrownCityBuilding>(typeId, 1 + i / kBuildingIds % 5, i % 8 == 0,
                                                                sector));
        }
        gameManager->maps[sector] = map;
        cityMaps.push_back(map);
    }
    binder.Get<IUserCity>().CityMaps(cityMaps);
    for (int i = 0; i < kBuildingIds; ++i) {
        const BusinessSectorsTypes home = kMaps[static_cast<std::size_t>(i) % std::size(kMaps)].first;
        catalogue->byId[kFirstBuildingId + i] =
            std::make_shared<bench::GrownCityBuilding>(kFirstBuildingId + i, 5, false, home);
    }
    // The reports: unblocked objects of every id in turn, taken from the town.
    const IUserCity::CityMapList& maps = binder.Get<IUserCity>().CityMaps();
    for (int i = 0; i < kReports; ++i) {
        const auto* list =
            maps.front()->FindAllMapObjects(Id_IMapObjectType(kFirstBuildingId + i % kBuildingIds));
        reported.push_back((*list)[static_cast<std::size_t>(1 + i / kBuildingIds)]);
    }

    ITriggersService& triggers = binder.Get<ITriggersService>();
    std::vector<std::shared_ptr<IConditionTrigger>> watching;
    for (int i = 0; i < kBuildingIds; ++i) {
        const std::string id = std::to_string(kFirstBuildingId + i);
        for (ConditionData data : {BenchCondition(54, {id, "3", "500"}), BenchCondition(55, {id, "0", "500"}),
                                   BenchCondition(94, {id, "500"})}) {
            auto trigger = triggers.CreateConditionTrigger(data, ConditionSource::Tutorial);
            if (trigger == nullptr) {
                state.SkipWithError("a building trigger was not made");
                return;
            }
            trigger->Activate();
            watching.push_back(std::move(trigger));
        }
    }
    int firings = 0;
    const signals::ScopedConnection fired = binder.Get<ConditionTriggeredSignal>().AddListener(
        [&firings](const std::shared_ptr<IConditionTrigger>&) { ++firings; });
    auto& reports = binder.Get<SignalOnMapObjectBlockedStateChange>();

    using Clock = std::chrono::steady_clock;
    Clock::duration total{};
    for ([[maybe_unused]] auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (const auto& object : reported) {
            reports.Dispatch(object, false);
        }
        total += Clock::now() - start;
    }
    if (firings != 0) {
        state.SkipWithError("a trigger fired: the burst measured more than the tests");
        return;
    }
    const double bursts = static_cast<double>(state.iterations());
    state.counters["measured"] =
        bursts > 0 ? std::chrono::duration<double, std::milli>(total).count() / bursts : 0.0;
    state.counters["goal"] = kGoalMilliseconds;
}
BENCHMARK(BM_BuildingTriggersBlockedStateBurst)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace fd
