// The conversion of a large quest catalogue into the game's quests against the raw JSON parse of
// the same bytes: a daily quests answer of 2,000 quests, each with five achieve conditions and
// three award actions, read through the context's serializer, its condition and award converters
// and its container, as the game reads "/v1/game/quest/daily".
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "app/root/FarrowdaleGameContext.h"
#include "app/root/PlatformServices.h"
#include "core/logging/Logging.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "data/settings/CityMapSettings.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/IQuest.h"
#include "quests/QuestsData.h"
#include "quests/QuestsDataJson.h"
#include "support/GameContext.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kQuests = 2'000;
constexpr int kConditionsPerQuest = 5;
constexpr int kAwardsPerQuest = 3;
// Kinds with a class in the game: the player's level and a resource in stock.
constexpr int kConditionKinds[] = {1, 68};
// Soft currency, premium currency, experience.
constexpr int kAwardKinds[] = {2, 3, 4};

nlohmann::json Params(std::initializer_list<std::pair<const char*, int>> values) {
    nlohmann::json params = nlohmann::json::array();
    for (const auto& [name, value] : values) {
        params.push_back({{"attribute_name", name}, {"value", std::to_string(value)}});
    }
    return params;
}

nlohmann::json QuestRecord(int questId) {
    nlohmann::json conditions = nlohmann::json::array();
    for (int c = 0; c < kConditionsPerQuest; ++c) {
        conditions.push_back({{"condition_id", c + 1},
                              {"condition_type", kConditionKinds[(questId + c) % 2]},
                              {"level", c},
                              {"building_type", 0},
                              {"params", Params({{"value_1", 1 + questId % 50}, {"value_2", 10 + c}})}});
    }
    nlohmann::json awards = nlohmann::json::array();
    for (int a = 0; a < kAwardsPerQuest; ++a) {
        awards.push_back({{"id", questId * 10 + a},
                          {"action_type", kAwardKinds[a]},
                          {"params", Params({{"value_1", 10 * (a + 1)}})}});
    }
    return {{"quest_id", questId},
            {"title", "Quest " + std::to_string(questId)},
            {"art_id", questId % 6},
            {"character_id", 0},
            {"bss_id", 1},
            {"show", questId % 2 == 0},
            {"dialogs", {{"initial", nlohmann::json::array()}, {"final", nlohmann::json::array()}}},
            {"conditions_unlock", nlohmann::json::array()},
            {"conditions_achieve", conditions},
            {"award_actions", awards},
            {"gift_box_type", questId % 3},
            {"quest_icon", 0}};
}

// The "/v1/game/quest/daily" answer.
std::string CatalogueAnswer() {
    nlohmann::json quests = nlohmann::json::array();
    for (int id = 1; id <= kQuests; ++id) {
        quests.push_back(QuestRecord(id));
    }
    return nlohmann::json{{"unlock", nlohmann::json::array()},
                          {"reset", 4'102'444'800LL},
                          {"chain_reward", nlohmann::json::array()},
                          {"quests", quests}}
        .dump();
}

// Goal: the conversion of the catalogue (its parse included, as the serializer reads the text) at
// most twice the raw parse of the same bytes, both timed in the same run. `measured` is the
// ratio, `goal` the ratio allowed.
void BM_QuestCatalogueConversionAgainstParse(benchmark::State& state) {
    const LoggingChannel channels = Logging::ActiveChannels();
    Logging::ActiveChannels(LoggingChannel::None);
    const std::string text = CatalogueAnswer();
    // The context as the game root makes it, over the process's platform services.
    engine::Engine engine;
    PlatformServices platform(engine);
    FarrowdaleGameContext context;
    testing::GameContextValues values;
    values.platform = &platform;
    values.cityMapSettings = std::make_shared<CityMapSettings>();
    testing::StartGameContext(context, std::move(values));
    IStringSerializer& serializer = context.GetInjectionBinder().Get<IStringSerializer>();

    using Clock = std::chrono::steady_clock;
    Clock::duration convertTime{};
    Clock::duration parseTime{};
    for ([[maybe_unused]] auto _ : state) {
        const Clock::time_point start = Clock::now();
        Result<QuestsData> read = serializer.Deserialize<QuestsData>(text);
        const Clock::time_point converted = Clock::now();
        {
            // The parse with what it takes to use it: the document is freed again.
            nlohmann::json json = nlohmann::json::parse(text);
            benchmark::DoNotOptimize(json);
        }
        const Clock::time_point parsed = Clock::now();
        if (!read.Ok()) {
            state.SkipWithError(("the catalogue was not read: " + read.Error().message).c_str());
            break;
        }
        const QuestsData& data = read.Value();
        // Every quest, condition and award was made (none left out on an error).
        if (data.Quests.size() != static_cast<std::size_t>(kQuests) ||
            data.Quests.back()->AchiveConditions().size() != static_cast<std::size_t>(kConditionsPerQuest) ||
            data.Quests.back()->AwardActions() == nullptr ||
            data.Quests.back()->AwardActions()->size() != static_cast<std::size_t>(kAwardsPerQuest)) {
            state.SkipWithError("quests, conditions or awards were left out");
            break;
        }
        convertTime += converted - start;
        parseTime += parsed - converted;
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
BENCHMARK(BM_QuestCatalogueConversionAgainstParse)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace fd
