// The building conditions that judge the whole city at each report, as a long road sets them off:
// maps of 5,000 objects (a town of 2,000, a heavy-industry sector, a farm and a global map of
// 1,000 each), 40 running conditions of the kinds that count what stands on the maps (owned of a
// kind, owned of a subcategory, pieces of a kind, buildings of an id, new pieces of an id and of a
// kind, buildings of a subcategory at their top level), most of them on the road, and a road of 500 pieces
// laid on the town piece by piece, each piece reported unblocked as it is laid. The same road is reported
// beside it to 40 listeners that walk every map object at each report, the plain recount (`plain`). Goal: the
// road under 2 ms. `measured` is the milliseconds of one road, `goal` the milliseconds allowed.
#include <chrono>
#include <cstddef>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "BenchGameContext.h"
#include "GrownCity.h"
#include "city/map/MUserCity.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/quests/conditions/ICondition.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ModelFactory.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/signals/Signal.h"
#include "vocabulary/BuildingSubCategories.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectintTypes.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kBuildingIds = 20;
constexpr int kFirstBuildingId = 1001;
constexpr int kRoadId = 6;
constexpr std::size_t kRoadPieces = 500;
constexpr int kListeners = 40;
constexpr int kUnreachable = 1'000'000;
constexpr double kGoalMilliseconds = 2.0;
constexpr std::pair<BusinessSectorsTypes, int> kMaps[] = {{BusinessSectorsTypes::Town, 2'000},
                                                          {BusinessSectorsTypes::HeavyIndustry, 1'000},
                                                          {BusinessSectorsTypes::Farm, 1'000},
                                                          {BusinessSectorsTypes::Global, 1'000}};

// The recounting kinds with their parameters ("value_1" ...), taken in turn.
std::vector<std::pair<int, std::vector<int>>> RecountingKinds() {
    const int road = static_cast<int>(MapObjectintTypes::Road);
    const int decoration = static_cast<int>(MapObjectintTypes::Decoration);
    return {{57, {road, 0, kUnreachable}},
            {59, {static_cast<int>(BuildingSubCategories::Luxury), 1, kUnreachable}},
            {95, {road, kUnreachable}},
            {3, {kRoadId, 0, kUnreachable}},
            {94, {kRoadId, kUnreachable}},
            {96, {road, kUnreachable}},
            {57, {decoration, 2, kUnreachable}},
            {132, {static_cast<int>(BuildingSubCategories::Luxury), kUnreachable}}};
}

std::shared_ptr<ICondition> ReadBenchCondition(ioc::InjectionBinder& binder, int kind,
                                               const std::vector<int>& values) {
    nlohmann::json params = nlohmann::json::array();
    for (std::size_t i = 0; i < values.size(); ++i) {
        params.push_back(
            {{"attribute_name", "value_" + std::to_string(i + 1)}, {"value", std::to_string(values[i])}});
    }
    const nlohmann::json record = {
        {"condition_id", 1}, {"condition_type", kind}, {"status", 3}, {"params", params}};
    ModelFactory factory(binder);
    ConversionContext conversion(&factory, true);
    std::vector<std::shared_ptr<ICondition>> conditions;
    ConditionConverter::ReadList(nlohmann::json::array({record}), conditions, conversion);
    return conditions.empty() ? nullptr : conditions.front();
}

void BM_BuildingConditionsOverARoadOf500Pieces(benchmark::State& state) {
    engine::Engine engine;
    bench::BenchGameContext game(engine);
    ioc::InjectionBinder& binder = game.Binder();

    IUserCity::CityMapList cityMaps;
    std::shared_ptr<bench::GrownCityMap> town;
    for (const auto& [sector, count] : kMaps) {
        auto map = std::make_shared<bench::GrownCityMap>(sector);
        for (int i = 0; i < count; ++i) {
            map->Add(std::make_shared<bench::GrownCityBuilding>(
                kFirstBuildingId + i % kBuildingIds, 1 + i / kBuildingIds % 5, i % 8 == 0, sector));
        }
        if (sector == BusinessSectorsTypes::Town) {
            town = map;
        }
        cityMaps.push_back(std::move(map));
    }
    auto city = std::make_shared<MUserCity>();
    city->CityMaps(cityMaps);
    binder.Get<IPlayerProfile>().UserCity(city);
    std::vector<std::shared_ptr<IMapObject>> road;
    for (std::size_t i = 0; i < kRoadPieces; ++i) {
        road.push_back(std::make_shared<bench::GrownCityBuilding>(
            kRoadId, 1, false, BusinessSectorsTypes::Town, MapObjectintTypes::Road));
    }
    auto& reports = binder.Get<SignalOnMapObjectBlockedStateChange>();
    using Clock = std::chrono::steady_clock;
    // Lays the road on the town, reporting each piece, and takes it away again; returns the time
    // the laying took.
    auto layRoad = [&] {
        const Clock::time_point start = Clock::now();
        for (const auto& piece : road) {
            town->Add(piece);
            reports.Dispatch(piece, false);
        }
        const Clock::duration taken = Clock::now() - start;
        town->RemoveLast(road.size());
        return taken;
    };

    // The plain recount: every listener walks every object of the city at each report.
    Clock::duration plain{};
    {
        std::vector<signals::ScopedConnection> walkers;
        int counted = 0;
        for (int i = 0; i < kListeners; ++i) {
            walkers.push_back(
                reports.AddListener([&cityMaps, &counted](const std::shared_ptr<IMapObject>&, bool) {
                    int count = 0;
                    for (const auto& map : cityMaps) {
                        for (const auto& object : map->GetMapObjects()) {
                            if (object->MapObjectType() == MapObjectintTypes::Road && !object->IsBlocked()) {
                                ++count;
                            }
                        }
                    }
                    counted = count;
                }));
        }
        plain = layRoad();
        benchmark::DoNotOptimize(counted);
    }

    const std::vector<std::pair<int, std::vector<int>>> kinds = RecountingKinds();
    std::vector<std::shared_ptr<ICondition>> running;
    for (int i = 0; i < kListeners; ++i) {
        const auto& [kind, values] = kinds[static_cast<std::size_t>(i) % kinds.size()];
        auto condition = ReadBenchCondition(binder, kind, values);
        if (condition == nullptr) {
            state.SkipWithError("a building condition was not read");
            return;
        }
        condition->InitServerBalanceData();
        condition->StartEvaluateCondition();
        running.push_back(std::move(condition));
    }
    // The owned decorations of level 2 and up, as a walk of the maps counts them.
    int expected = 0;
    for (const auto& map : cityMaps) {
        for (const auto& object : map->GetMapObjects()) {
            expected += object->Level() >= 2 && !object->IsBlocked() ? 1 : 0;
        }
    }
    if (running[6]->GetConditionRequirement().CurrentCount != expected) {
        state.SkipWithError("the owned decorations were not counted as the maps hold them");
        return;
    }

    Clock::duration total{};
    for ([[maybe_unused]] auto _ : state) {
        total += layRoad();
    }
    for (const auto& condition : running) {
        if (condition->IsAchived()) {
            state.SkipWithError("a condition was reached: the road measured more than the counting");
            return;
        }
    }
    const double roads = static_cast<double>(state.iterations());
    state.counters["measured"] =
        roads > 0 ? std::chrono::duration<double, std::milli>(total).count() / roads : 0.0;
    state.counters["goal"] = kGoalMilliseconds;
    state.counters["plain"] = std::chrono::duration<double, std::milli>(plain).count();
}
BENCHMARK(BM_BuildingConditionsOverARoadOf500Pieces)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace fd
