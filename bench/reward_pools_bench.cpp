// The conversion of a large reward pools answer into the pool entries against the raw JSON parse
// of the same bytes: thousands of pool entries of both kinds ("rewards" entries with their reward
// lists, "groups" entries with their group entries), read through the context's serializer as the
// game reads "/v1/game/building/reward".
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "app/root/PlatformServices.h"
#include "core/logging/Logging.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "data/settings/CityMapSettings.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/SelectRewardData.h"
#include "player/SelectRewardDataJson.h"
#include "support/GameContext.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kEntries = 8'000;
constexpr int kRewardsPerEntry = 4;
constexpr int kGroupsPerEntry = 6;

nlohmann::json PoolEntry(int id) {
    const bool groups = id % 2 == 0;
    nlohmann::json rewards = nlohmann::json::array();
    nlohmann::json groupEntries = nlohmann::json::array();
    if (groups) {
        for (int g = 0; g < kGroupsPerEntry; ++g) {
            groupEntries.push_back({{"id", id * 10 + g},
                                    {"building_id", 1 + (id + g) % 60},
                                    {"building_level", 1 + g % 3},
                                    {"level_from", g},
                                    {"level_to", 50 + g},
                                    {"group_id", g / 2},
                                    {"weight", 1 + g},
                                    {"on_discovery", g % 3 == 0},
                                    {"min_range", 1},
                                    {"max_range", 1 + g % 4}});
        }
    } else {
        for (int r = 0; r < kRewardsPerEntry; ++r) {
            rewards.push_back({{"type", r == 0 ? 20 : 25},
                               {"id", 1 + (id + r) % 60},
                               {"amount", 1 + r},
                               {"level", 1 + r % 3}});
        }
    }
    return {{"id", id},
            {"building_id", 100 + id % 400},
            {"level", 1 + id % 5},
            {"player_level_from", id % 10},
            {"player_level_to", 40 + id % 20},
            {"reward_type", groups ? 2 : 1},
            {"weight", 1 + id % 7},
            {"reward", rewards},
            {"building_reward", groupEntries}};
}

// The "/v1/game/building/reward" answer.
std::string PoolsAnswer() {
    nlohmann::json pools = nlohmann::json::array();
    for (int id = 1; id <= kEntries; ++id) {
        pools.push_back(PoolEntry(id));
    }
    return pools.dump();
}

// Goal: the conversion of the pools (its parse included, as the serializer reads the text) at most
// twice the raw parse of the same bytes, both timed in the same run. `measured` is the ratio,
// `goal` the ratio allowed.
void BM_RewardPoolsConversionAgainstParse(benchmark::State& state) {
    const LoggingChannel channels = Logging::ActiveChannels();
    Logging::ActiveChannels(LoggingChannel::None);
    const std::string text = PoolsAnswer();
    // The context as the game root makes it, over the process's platform services.
    engine::Engine engine;
    PlatformServices platform(engine);
    FarrowdaleGameContext context;
    testing::GameContextValues values;
    values.platform = &platform;
    values.cityMapSettings = std::make_shared<CityMapSettings>();
    testing::StartGameContext(context, std::move(values));
    IStringSerializer& serializer = context.GetInjectionBinder().Get<IStringSerializer>();

    using Entries = std::vector<std::shared_ptr<SelectRewardData>>;
    using Clock = std::chrono::steady_clock;
    Clock::duration convertTime{};
    Clock::duration parseTime{};
    for ([[maybe_unused]] auto _ : state) {
        const Clock::time_point start = Clock::now();
        Result<Entries> read = serializer.Deserialize<Entries>(text);
        const Clock::time_point converted = Clock::now();
        {
            // The parse with what it takes to use it: the document is freed again.
            nlohmann::json json = nlohmann::json::parse(text);
            benchmark::DoNotOptimize(json);
        }
        const Clock::time_point parsed = Clock::now();
        if (!read.Ok()) {
            state.SkipWithError(("the pools were not read: " + read.Error().message).c_str());
            break;
        }
        // Every entry, reward and group entry was made (none left out on an error).
        const Entries& entries = read.Value();
        if (entries.size() != static_cast<std::size_t>(kEntries) ||
            entries.front()->RewardCollectable->size() != static_cast<std::size_t>(kRewardsPerEntry) ||
            entries.back()->RewardGroups.size() != static_cast<std::size_t>(kGroupsPerEntry)) {
            state.SkipWithError("entries, rewards or group entries were left out");
            break;
        }
        convertTime += converted - start;
        parseTime += parsed - converted;
        // The entries are freed outside the timed parts, as the game keeps them.
        state.PauseTiming();
        read = Result<Entries>(Entries{});
        state.ResumeTiming();
    }
    Logging::ActiveChannels(channels);
    if (state.error_occurred()) {
        return;
    }
    const double iterations = static_cast<double>(state.iterations());
    const auto perIteration = [iterations](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() / iterations;
    };
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
    state.counters["convert_ms"] = perIteration(convertTime);
    state.counters["parse_ms"] = perIteration(parseTime);
    state.counters["measured"] = parseTime.count() > 0 ? static_cast<double>(convertTime.count()) /
                                                             static_cast<double>(parseTime.count())
                                                       : 0.0;
    state.counters["goal"] = 2.0;
}
BENCHMARK(BM_RewardPoolsConversionAgainstParse)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace fd
