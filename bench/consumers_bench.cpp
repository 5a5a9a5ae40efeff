// The consumer kinds at city scale. One house's AvailableProviders over the 2,000 map object
// providers of the deposits registry (budget 0.2 ms): half of them the building it requires, in two
// levels, the rest other types. The population of a Town of 500 houses and 50 complete platforms of
// 6 slots recomputed (budget 1 ms): the capacity and the current population, as the city
// population service reads them. The models are the game's own, made by its context.
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "BenchGameContext.h"
#include "city/mapobjects/consumers/DwellingHouseMapObject.h"
#include "city/mapobjects/consumers/PlatformMapObject.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/city/map/IDepositService.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "data/serialization/ConversionContext.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/CityMapStubs.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

using Json = nlohmann::json;

constexpr int kProviders = 2'000;
constexpr int kHouses = 500;
constexpr int kPlatforms = 50;
constexpr int kSlots = 6;
constexpr int kHouseType = 60;
constexpr int kRequiredType = 64;
constexpr int kPlatformType = 63;

// Makes the model through its binding and fills it from the JSON as the game's own reader does.
// The reference cast throws std::bad_cast if the model cannot read JSON.
template <typename I>
std::shared_ptr<IMapObject> Read(ioc::InjectionBinder& binder, const Json& json) {
    auto made = std::dynamic_pointer_cast<IMapObject>(binder.GetInstance<I>());
    ConversionContext plain;
    dynamic_cast<IJsonReadable&>(*made).ReadJson(json, plain);
    return made;
}

Json House(int type, int level, int mapId, int population) {
    return {{"building_id", type},      {"building_level", level},      {"building_logic_type", 1},
            {"building_map_id", mapId}, {"max_population", population}, {"dimensions", {{"x", 1}, {"y", 1}}}};
}

void SetCounters(benchmark::State& state, std::chrono::steady_clock::duration elapsed, double goalMs) {
    // The counters are in milliseconds per iteration, whatever unit the benchmark is registered
    // with; both benchmarks here print the library's own times in microseconds.
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = goalMs;
}

void BM_AvailableProvidersOfOneConsumerOver2000Providers(benchmark::State& state) {
    engine::Engine engine;
    bench::BenchGameContext context{engine};
    ioc::InjectionBinder& binder = context.Binder();
    auto deposits = binder.GetInstance<IDepositService>();
    std::vector<std::shared_ptr<IMapObject>> providers;
    providers.reserve(kProviders);
    for (int index = 0; index < kProviders; ++index) {
        // Even indices get the required type and odd ones one of 25 others, from 1,001 to 1,049.
        const int type = index % 2 == 0 ? kRequiredType : 1'000 + index % 50;
        auto provider =
            Read<IDwellingHouseMapObject>(binder, House(type, 1 + index % 4 / 2, 10'000 + index, 3));
        // The registry gets the provider before the move below, which leaves this pointer null.
        deposits->AddMapObject(provider);
        providers.push_back(std::move(provider));
    }
    Json consumer = House(kHouseType, 1, 9'000, 6);
    // One requirement for each level in use, so together they cover all 1,000 providers of the
    // required type. The consumer itself is not added to the registry, whose size must stay at
    // 2,000.
    consumer["requirements"] =
        Json::array({{{"requirement_id", 1}, {"building_id", kRequiredType}, {"building_level", 1}},
                     {{"requirement_id", 2}, {"building_id", kRequiredType}, {"building_level", 2}}});
    const auto house =
        std::dynamic_pointer_cast<DwellingHouseMapObject>(Read<IDwellingHouseMapObject>(binder, consumer));
    if (house == nullptr || deposits->MapObjectProviders().size() != kProviders) {
        state.SkipWithError("the registry did not list every provider");
        return;
    }
    std::chrono::steady_clock::duration elapsed{};
    std::size_t found = 0;
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const IRequirementsProvider::ProviderGroups groups = house->AvailableProviders();
        // The clock stops before the groups are counted and freed, so neither is part of the
        // figure.
        elapsed += std::chrono::steady_clock::now() - start;
        found = 0;
        for (const auto& group : groups) {
            found += group.size();
        }
        benchmark::DoNotOptimize(found);
    }
    // A provider listed in two groups would be counted twice and fail this check, as would one of
    // another type.
    if (state.iterations() > 0 && found != kProviders / 2) {
        state.SkipWithError("the consumer did not find the providers it requires");
    }
    SetCounters(state, elapsed, 0.2);
}
BENCHMARK(BM_AvailableProvidersOfOneConsumerOver2000Providers)->Unit(benchmark::kMicrosecond);

// A Town whose object lists by kind are the benchmark's.
class PopulatedTown final : public test::StubCityMap {
public:
    // Returns null for a kind that has no list, not an empty list. The using declaration below
    // keeps the base's other overloads visible, which this override would otherwise hide.
    const MapObjects* FindAllMapObjects(MapObjectintTypes kind) const override {
        const auto found = byKind.find(kind);
        return found != byKind.end() ? &found->second : nullptr;
    }
    using test::StubCityMap::FindAllMapObjects;
    std::map<MapObjectintTypes, MapObjects> byKind;
};

class TownGame final : public fd::testing::GameManagerStub {
public:
    // Keeps only a reference, so the town has to stay alive for as long as its map is asked for.
    // Every other sector has no map.
    explicit TownGame(ICityMap& town) : m_town(town) {}
    ICityMap* GetMap(BusinessSectorsTypes sector) const override {
        return sector == BusinessSectorsTypes::Town ? &m_town : nullptr;
    }

private:
    ICityMap& m_town;
};

void BM_PopulationOf500HousesAnd50CompletePlatformsRecomputed(benchmark::State& state) {
    engine::Engine engine;
    bench::BenchGameContext context{engine};
    ioc::InjectionBinder& binder = context.Binder();
    auto town = std::make_shared<PopulatedTown>();
    auto game = std::make_shared<TownGame>(*town);
    auto catalogue = std::make_shared<test::StubMapObjectsData>();
    binder.Bind<IGameManager>().ToValue(game);
    binder.Bind<IMapObjectsData>().ToValue(catalogue);
    for (int level = 1; level <= kSlots; ++level) {
        // Level n of the slot building houses 3 * n, from 3 at level 1 to 18 at level 6. The slots
        // below name only a type and a level, so their population has to come from these entries.
        catalogue->entries[{kRequiredType, level}] =
            Read<IDwellingHouseMapObject>(binder, House(kRequiredType, level, 0, 3 * level));
    }
    auto& houses = town->byKind[MapObjectintTypes::DwellingHouse];
    for (int index = 0; index < kHouses; ++index) {
        houses.push_back(Read<IDwellingHouseMapObject>(binder, House(kHouseType, 1, 20'000 + index, 5)));
    }
    // Adding a second kind leaves the houses reference valid, because std::map does not move its
    // elements.
    auto& platforms = town->byKind[MapObjectintTypes::PlatformMapObject];
    for (int index = 0; index < kPlatforms; ++index) {
        Json slots = Json::array();
        for (int slot = 1; slot <= kSlots; ++slot) {
            slots.push_back({{"id", slot},
                             {"index", slot - 1},
                             {"building_id", kRequiredType},
                             {"building_level", slot},
                             {"source_building_id", 30'000 + index * kSlots + slot},
                             {"status", 1}});
        }
        platforms.push_back(
            Read<IPlatformMapObject>(binder, Json{{"building_id", kPlatformType},
                                                  {"building_level", 1},
                                                  {"building_logic_type", 46},
                                                  {"building_map_id", 25'000 + index},
                                                  {"platform_requirements", std::move(slots)}}));
    }
    auto population = binder.GetInstance<ICityPopulation>();
    auto& update = binder.Get<SignalPopulationUpdate>();
    constexpr int kSlotPopulation = 3 * (1 + 2 + 3 + 4 + 5 + 6);
    // A platform adds 3 * 21 = 63, so the total is 500 * 5 + 50 * 63 = 5,650.
    constexpr int kExpected = kHouses * 5 + kPlatforms * kSlotPopulation;
    std::chrono::steady_clock::duration elapsed{};
    int capacity = 0;
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The signal goes out before the read so that the capacity is worked out anew. Both calls
        // are timed, so it does not matter which of them does the work.
        update.Dispatch();
        capacity = population->GetPopulationCapacity();
        elapsed += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(capacity);
    }
    // Capacity and current population must both reach the same total, since the houses and
    // platforms are the only sources in this town.
    if (state.iterations() > 0 &&
        (capacity != kExpected || population->GetTotalCityPopulation() != kExpected)) {
        state.SkipWithError("the population is not that of the houses and the platforms' slots");
    }
    SetCounters(state, elapsed, 1.0);
}
BENCHMARK(BM_PopulationOf500HousesAnd50CompletePlatformsRecomputed)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fd
