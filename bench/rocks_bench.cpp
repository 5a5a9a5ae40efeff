// The rocks of a city load and the partitions answer they draw on.
//
// BM_Init300RocksOf5TypesOver2000PartitionRewards (budget 10 ms): 300 rocks of 5 types, made by
// the game's own context, are put on the map as a city load does (placed from their entry, then
// initialised), each taking its type's partitions from the rock service (2,000 rewards over all
// partitions) and filling their reward groups.
//
// BM_PartitionsAnswerConversionAgainstItsRawParse (goal 2): a partitions answer of several MB is
// read into the partition records and handed to the rock service, against the plain JSON parse
// of its bytes, in the same run; the counter is the ratio of the two.
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "BenchGameContext.h"
#include "city/mapobjects/MapAnswerModelsJson.h"
#include "city/mapobjects/MineRecords.h"
#include "city/mapobjects/rocks/RockBuilding.h"
#include "city/mapobjects/rocks/RockService.h"
#include "contracts/city/mapobjects/IRockBuilding.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kRocks = 300;
constexpr int kTypes = 5;
constexpr int kPartitionsPerType = 8;
constexpr int kRewardsPerPartition = 50;  // 5 x 8 x 50 = 2,000 rewards
constexpr int kFirstType = 2'000;

nlohmann::json PartitionJson(int id, int type, int index, int rewards) {
    nlohmann::json rewardList = nlohmann::json::array();
    for (int reward = 0; reward < rewards; ++reward) {
        rewardList.push_back({{"id", id * 100 + reward},
                              {"building_id", 21 + reward % 7},
                              {"building_level", 1 + reward % 3},
                              {"level_from", 0},
                              {"level_to", 99},
                              {"group_id", reward % 4},
                              {"weight", 1 + reward % 5},
                              {"on_discovery", reward % 9 == 0},
                              {"claimed", 0},
                              {"min_range", 1},
                              {"max_range", 2}});
    }
    return {{"id", id},
            {"index", index},
            {"building_id", type},
            {"claim_amount", 1},
            {"price", nlohmann::json::array({{{"type", 20}, {"id", 0}, {"amount", 5 + index}}})},
            {"reward", rewardList},
            {"scenario", 1 + index % 2}};
}

RockService::PartitionList Partitions(const nlohmann::json& answer) {
    RockService::PartitionList list;
    list.reserve(answer.size());
    for (const nlohmann::json& entry : answer) {
        auto partition = std::make_shared<MinePartitionData>();
        from_json(entry, *partition);
        list.push_back(std::move(partition));
    }
    return list;
}

void BM_Init300RocksOf5TypesOver2000PartitionRewards(benchmark::State& state) {
    engine::Engine engine;
    bench::BenchGameContext context{engine};
    ioc::InjectionBinder& binder = context.Binder();
    const std::shared_ptr<RockService> rocks = binder.GetInstance<RockService>();
    nlohmann::json answer = nlohmann::json::array();
    for (int type = 0; type < kTypes; ++type) {
        for (int index = 0; index < kPartitionsPerType; ++index) {
            answer.push_back(PartitionJson(type * 100 + index + 1, kFirstType + type,
                                           kPartitionsPerType - index, kRewardsPerPartition));
        }
    }
    rocks->SetMineData(Partitions(answer));

    std::chrono::steady_clock::duration elapsed{};
    bool initialised = true;
    for ([[maybe_unused]] auto _ : state) {
        std::vector<std::shared_ptr<IRockBuilding>> made;
        made.reserve(kRocks);
        for (int index = 0; index < kRocks; ++index) {
            std::shared_ptr<IRockBuilding> rock = binder.GetInstance<IRockBuilding>();
            rock->ObjectTypeID(kFirstType + index % kTypes);
            rock->Level(1);
            rock->MapID(20'000 + index);
            made.push_back(std::move(rock));
        }
        const auto start = std::chrono::steady_clock::now();
        for (const auto& rock : made) {
            rock->OnInitOnMap(*rock);
            rock->Init();
        }
        elapsed += std::chrono::steady_clock::now() - start;
        const auto* last = dynamic_cast<const RockBuilding*>(made.back().get());
        initialised = initialised && last != nullptr && last->PartitionCount() == kPartitionsPerType &&
                      !last->MinePartitionDataList().front()->RewardGroups.empty();
    }
    if (!initialised) {
        state.SkipWithError("the rocks did not take their partitions");
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 10.0;
}
BENCHMARK(BM_Init300RocksOf5TypesOver2000PartitionRewards)->Unit(benchmark::kMillisecond);

void BM_PartitionsAnswerConversionAgainstItsRawParse(benchmark::State& state) {
    nlohmann::json answer = nlohmann::json::array();
    for (int id = 1; id <= 2'000; ++id) {
        answer.push_back(PartitionJson(id, kFirstType + id % kTypes, id % 10, 12));
    }
    const std::string text = answer.dump();
    RockService service;
    std::chrono::steady_clock::duration raw{};
    std::chrono::steady_clock::duration converted{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            // The parse with what it takes to use it: the document is freed again.
            nlohmann::json parsed = nlohmann::json::parse(text);
            benchmark::DoNotOptimize(parsed);
        }
        const auto parsedAt = std::chrono::steady_clock::now();
        service.SetMineData(Partitions(nlohmann::json::parse(text)));
        const auto end = std::chrono::steady_clock::now();
        raw += parsedAt - start;
        converted += end - parsedAt;
        if (service.MineDatas().size() != 2'000) {
            state.SkipWithError("the answer was not converted");
            break;
        }
        // The partitions are freed outside the timed parts, as the game keeps them.
        service.SetMineData({});
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["measured"] =
        raw.count() > 0 ? static_cast<double>(converted.count()) / static_cast<double>(raw.count()) : 0.0;
    state.counters["goal"] = 2.0;
}
BENCHMARK(BM_PartitionsAnswerConversionAgainstItsRawParse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
