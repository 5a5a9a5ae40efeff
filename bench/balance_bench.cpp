// The conversion of a large balance answer into the game's models against the raw JSON parse of
// the same bytes: a building catalogue of many types with their levels, products and unlock
// conditions, and a sector map of thousands of map objects of many kinds, both read through the
// context's serializer, its converters and its container, as the game reads them.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "app/root/FarrowdaleGameContext.h"
#include "app/root/PlatformServices.h"
#include "city/mapobjects/MapObjectsData.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "core/logging/Logging.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "data/settings/CityMapSettings.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/GameContext.h"
#include "vocabulary/MapObjectintTypes.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

// The kinds of the catalogue and the map, as often as they occur in a grown city: roads, tiles
// and walls most, then houses and factories (default buildings), every other kind seldom.
using Kind = MapObjectintTypes;
constexpr Kind kKinds[] = {
    Kind::Road,          Kind::Road,          Kind::Road,        Kind::Road,
    Kind::Tiles,         Kind::Tiles,         Kind::Walls,       Kind::DwellingHouse,
    Kind::DwellingHouse, Kind::DwellingHouse, Kind::Factory,     Kind::Factory,
    Kind::Factory,       Kind::Warehouse,     Kind::CityHall,    Kind::School,
    Kind::FoodSupply,    Kind::Police,        Kind::TradingShop, Kind::TradingMarket,
    Kind::Quests,        Kind::GroundBlock,   Kind::Hospital,    Kind::AgriculturalField,
    Kind::Decoration};
constexpr int kKindCount = static_cast<int>(std::size(kKinds));

constexpr int kCatalogueTypes = 400;
constexpr int kLevelsPerType = 6;
constexpr std::size_t kCatalogueEntries = std::size_t{kCatalogueTypes} * kLevelsPerType;
constexpr int kMapObjects = 20'000;
constexpr int kMapSide = 200;

Kind KindOfType(int typeId) {
    return kKinds[typeId % kKindCount];
}

nlohmann::json CatalogueEntry(int typeId, int level) {
    const Kind kind = KindOfType(typeId);
    nlohmann::json forUpgrade = nlohmann::json::array();
    nlohmann::json toUnlock = nlohmann::json::array();
    for (int k = 0; k < 3; ++k) {
        forUpgrade.push_back(
            {{"id", 1 + (typeId * 7 + k) % 120}, {"count", level * (k + 1)}, {"done", false}});
    }
    for (int k = 0; k < 2; ++k) {
        toUnlock.push_back({{"product_id", 1 + (typeId * 11 + k) % 120}, {"count", 2 + level + k}});
    }
    nlohmann::json entry = {
        {"building_id", typeId},
        {"building_level", level},
        {"building_logic_type", static_cast<int>(kind)},
        {"building_name", "building_" + std::to_string(typeId)},
        {"dimensions", {{"x", 1 + typeId % 3}, {"y", 1 + typeId % 4}}},
        {"sector_ids", typeId % 5 == 0 ? nlohmann::json{1, 5} : nlohmann::json{1 + 2 * (typeId % 3)}},
        {"categories", {2 + typeId % 10}},
        {"building_subcategory_id", 1 + typeId % 3},
        {"art_level", {{"id", typeId}, {"level", level}}},
        {"art_id", typeId},
        {"cost", typeId % 4 == 0 ? nlohmann::json{{"cost_hard", level * 5}}
                                 : nlohmann::json{{"cost_soft", 100 * level + typeId}}},
        {"max_construction_time", 30 * level},
        {"experience",
         {{{"source_id", 1}, {"source_name", "Placing"}, {"value", 4 + level}},
          {{"source_id", 2}, {"source_name", "Upgrade"}, {"value", 8 + 2 * level}}}},
        {"is_movable", kind != Kind::Road},
        {"isUpgradable", level < kLevelsPerType},
        {"user_exp_for_up", 50 * level},
        {"experience_up", 10 * level},
        {"products_for_upgrade", forUpgrade},
        {"unlock_products", {{"products_both", toUnlock}}},
        {"condition_groups",
         {{{"id", typeId},
           {"allow_condition_index", 0},
           {"unlock_conditions",
            {{{"condition_id", typeId * 10 + level},
              {"condition_type", 1},
              {"params", {{{"attribute_name", "level"}, {"value", std::to_string(level * 3)}}}}}}}}}},
    };
    if (kind == Kind::DwellingHouse || kind == Kind::School || kind == Kind::Police ||
        kind == Kind::Hospital) {
        entry["max_population"] = 5 * level;
    }
    if (kind == Kind::Warehouse) {
        entry["max_capacity"] = 100 + 50 * level;
    }
    return entry;
}

// The "/v1/game/building" answer: every type at every level.
std::string CatalogueAnswer() {
    nlohmann::json buildings = nlohmann::json::array();
    for (int typeId = 1; typeId <= kCatalogueTypes; ++typeId) {
        for (int level = 1; level <= kLevelsPerType; ++level) {
            buildings.push_back(CatalogueEntry(typeId, level));
        }
    }
    return nlohmann::json{{"buildings", buildings}}.dump();
}

// A sector map answer of "/v1/user/map": objects of the catalogue's types spread over the map, a
// part of them under construction, in a locked sector or not yet discovered.
std::string SectorMapAnswer() {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < kMapObjects; ++i) {
        const int typeId = 1 + (i * 37) % kCatalogueTypes;
        nlohmann::json object = {
            {"building_map_id", 1000 + i},
            {"building_id", typeId},
            {"building_logic_type", static_cast<int>(KindOfType(typeId))},
            {"building_level", 1 + i % kLevelsPerType},
            {"building_position", {{"x", i % kMapSide}, {"y", (i / kMapSide) % kMapSide}}},
            {"exit_to_main_road", i % 3 != 0},
            {"is_discovered", i % 11 != 0},
        };
        if (i % 10 == 0) {
            object["locked_sector_id"] = std::to_string(2 + i % 7);
        }
        if (i % 13 == 0) {
            object["building_build_time"] = 1'700'000'000 + i;
        }
        objects.push_back(std::move(object));
    }
    return nlohmann::json{{"map_size", {{"width", kMapSide}, {"height", kMapSide}}},
                          {"map_buildings", objects}}
        .dump();
}

// Goal: the conversion of both answers (their parse included, as the serializer reads the text)
// at most twice the raw parse of the same bytes, both timed in the same run. `measured` is the
// ratio, `goal` the ratio allowed.
void BM_BalanceConversionAgainstParse(benchmark::State& state) {
    const LoggingChannel channels = Logging::ActiveChannels();
    Logging::ActiveChannels(LoggingChannel::None);
    const std::string catalogueText = CatalogueAnswer();
    const std::string mapText = SectorMapAnswer();
    // The context as the game root makes it, over the process's platform services.
    engine::Engine engine;
    PlatformServices platform(engine);
    FarrowdaleGameContext context;
    testing::GameContextValues values;
    values.platform = &platform;
    values.cityMapSettings = std::make_shared<CityMapSettings>();
    testing::StartGameContext(context, std::move(values));
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    IStringSerializer& serializer = binder.Get<IStringSerializer>();
    // The catalogue answer is read into the context's one catalogue, which exists before it.
    const std::shared_ptr<IMapObjectsData> catalogue = binder.GetInstance<IMapObjectsData>();

    using Clock = std::chrono::steady_clock;
    Clock::duration catalogueTime{};
    Clock::duration mapTime{};
    Clock::duration parseTime{};
    // The model classes the map was made of (the map objects are polymorphic, one class a kind).
    std::set<std::type_index> classes;
    auto* data = dynamic_cast<MapObjectsData*>(catalogue.get());
    if (data == nullptr) {
        state.SkipWithError("the context's catalogue is not the game's");
    }
    for ([[maybe_unused]] auto _ : state) {
        const Clock::time_point start = Clock::now();
        Result<std::shared_ptr<IMapObjectsData>> readCatalogue =
            serializer.Deserialize<std::shared_ptr<IMapObjectsData>>(catalogueText);
        const Clock::time_point catalogueRead = Clock::now();
        Result<std::shared_ptr<ICityMap>> readMap =
            serializer.Deserialize<std::shared_ptr<ICityMap>>(mapText);
        const Clock::time_point mapRead = Clock::now();
        {
            // The parse with what it takes to use it: the documents are freed again.
            nlohmann::json catalogueJson = nlohmann::json::parse(catalogueText);
            benchmark::DoNotOptimize(catalogueJson);
            nlohmann::json mapJson = nlohmann::json::parse(mapText);
            benchmark::DoNotOptimize(mapJson);
        }
        const Clock::time_point parsed = Clock::now();
        if (!readCatalogue.Ok() || readCatalogue.Value() != catalogue) {
            state.SkipWithError(
                ("the catalogue was not read into the context's catalogue: " +
                 (readCatalogue.Ok() ? std::string("another one") : readCatalogue.Error().message))
                    .c_str());
            break;
        }
        if (!readMap.Ok() || readMap.Value() == nullptr) {
            state.SkipWithError(("the sector map was not read: " +
                                 (readMap.Ok() ? std::string("no map") : readMap.Error().message))
                                    .c_str());
            break;
        }
        // Untimed, as the game does on the main thread once the answer is read: the catalogue takes
        // what it read (so the next read does not free it), and the map is released.
        data->OnLoadedMapObjects(catalogue);
        // Every entry and every map object was made (none left out on an error).
        if (data->MapObjects().size() != kCatalogueEntries ||
            readMap.Value()->GetMapObjects().size() != static_cast<std::size_t>(kMapObjects)) {
            state.SkipWithError("catalogue entries or map objects were left out");
            break;
        }
        if (classes.empty()) {
            for (const std::shared_ptr<IMapObject>& object : readMap.Value()->GetMapObjects()) {
                const IMapObject& model = *object;
                classes.insert(typeid(model));
            }
        }
        catalogueTime += catalogueRead - start;
        mapTime += mapRead - catalogueRead;
        parseTime += parsed - mapRead;
    }
    Logging::ActiveChannels(channels);
    if (state.error_occurred()) {
        return;
    }
    const double iterations = static_cast<double>(state.iterations());
    const auto perIteration = [iterations](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() / iterations;
    };
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(catalogueText.size() + mapText.size()));
    state.counters["MB"] = static_cast<double>(catalogueText.size() + mapText.size()) / (1024.0 * 1024.0);
    state.counters["map_classes"] = static_cast<double>(classes.size());
    state.counters["catalogue_ms"] = perIteration(catalogueTime);
    state.counters["map_ms"] = perIteration(mapTime);
    state.counters["parse_ms"] = perIteration(parseTime);
    state.counters["measured"] =
        parseTime.count() > 0
            ? static_cast<double>((catalogueTime + mapTime).count()) / static_cast<double>(parseTime.count())
            : 0.0;
    state.counters["goal"] = 2.0;
}
BENCHMARK(BM_BalanceConversionAgainstParse)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace fd
