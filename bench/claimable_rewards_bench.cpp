// A level-up in a city with 500 claimable objects lying on the map (budget 5 ms): every object
// draws its rewards again from the game's building reward pools, holding 5,000 entries, and splits
// the building rewards of its entry into units with their server records. The objects are debris
// made by the game's own context.
#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "BenchGameContext.h"
#include "city/mapobjects/RewardTestDoubles.h"
#include "city/mapobjects/rewards/DebrisBuilding.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/player/IRandomRewardService.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/RandomRewardService.h"
#include "player/SelectRewardData.h"
#include "vocabulary/WorthData.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

// Times one level-up signal over 500 debris objects that each draw their rewards again from a pool
// of 5,000 entries. The pool is filled first, then the objects are initialised and must already
// hold rewards before the signal is sent. The work happens inside the dispatch, so no engine frame
// is needed. The type and level formulas of the pool and of the objects have to agree, or an
// object would find no entry to draw from.
constexpr int kObjects = 500;
constexpr int kEntries = 5'000;
constexpr int kTypes = 100;
constexpr int kLevels = 5;
constexpr int kFirstType = 1'000;
constexpr int kRewardBuilding = 900;

// 5,000 pool entries of the "rewards" kind: a type and level each, every type and level with 10
// weighted entries, each giving 3 buildings and 50 coins.
std::vector<std::shared_ptr<SelectRewardData>> PoolTable() {
    std::vector<std::shared_ptr<SelectRewardData>> entries;
    entries.reserve(kEntries);
    for (int index = 0; index < kEntries; ++index) {
        auto entry = std::make_shared<SelectRewardData>();
        entry->Id = index + 1;
        entry->Weight = 1 + index % 7;
        // The type changes with every entry and the level after every 100, so a pair comes back
        // after 500 entries. Index 250 gives type 1,050 at level 3, and so does index 750, which
        // makes ten entries for each of the 500 pairs.
        entry->BuildingId = kFirstType + index % kTypes;
        entry->BuildingLevel = 1 + (index / kTypes) % kLevels;
        entry->PlayerLevelFrom = 0;
        entry->PlayerLevelTo = 1'000;
        entry->RewardType = SelectRewardType::Rewards;
        entry->RewardCollectable->push_back(
            std::make_shared<WorthData>(WorthType::Building, kRewardBuilding, 3, 1));
        entry->RewardCollectable->push_back(std::make_shared<WorthData>(WorthType::Soft, 0, 50));
        entries.push_back(std::move(entry));
    }
    return entries;
}

void BM_LevelUpRecalculates500ClaimableObjectsOver5000PoolEntries(benchmark::State& state) {
    engine::Engine engine;
    bench::BenchGameContext context{engine};
    ioc::InjectionBinder& binder = context.Binder();
    auto catalogue = std::make_shared<test::LastLevelCatalogue>();
    catalogue->Has(kRewardBuilding, 3);
    binder.Bind<IMapObjectsData>().ToValue(catalogue);
    auto* pools = dynamic_cast<RandomRewardService*>(binder.GetInstance<IRandomRewardService>().get());
    if (pools == nullptr) {
        state.SkipWithError("the game binds no reward pools");
        return;
    }
    pools->SetData(PoolTable());

    std::vector<std::shared_ptr<IDebrisBuilding>> objects;
    objects.reserve(kObjects);
    for (int index = 0; index < kObjects; ++index) {
        std::shared_ptr<IDebrisBuilding> debris = binder.GetInstance<IDebrisBuilding>();
        debris->ObjectTypeID(kFirstType + index % kTypes);
        // Since 100 is a multiple of 5, the type fixes the level: objects 7 and 107 are both type
        // 1,007 at level 3. The objects thus use 100 of the 500 pairs, five objects to a pair.
        debris->Level(1 + index % kLevels);
        debris->MapID(10'000 + index);
        debris->OnInitOnMap(*debris);
        debris->Init();
        objects.push_back(std::move(debris));
    }
    const auto drawn = [&objects] {
        for (const auto& object : objects) {
            const auto* debris = dynamic_cast<const DebrisBuilding*>(object.get());
            // Four rewards are the three buildings split into single units plus the one coin
            // reward, which stays whole.
            if (debris == nullptr || debris->RewardsToSpawn().size() != 4) {
                return false;
            }
        }
        return true;
    };
    if (!drawn()) {
        state.SkipWithError("the objects did not draw their rewards");
        return;
    }
    auto& levelUp = binder.Get<UserLevelUpSignal>();
    const auto* first = dynamic_cast<const DebrisBuilding*>(objects.front().get());
    // Holding the old reward keeps its address from being used again. A different pointer after
    // the loop therefore proves a new draw, even when the same entry was chosen and the contents
    // are equal.
    const std::shared_ptr<WorthData> before = first->RewardsToSpawn().front();

    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        levelUp.Dispatch();
        elapsed += std::chrono::steady_clock::now() - start;
    }
    if (state.iterations() > 0 && (first->RewardsToSpawn().front() == before || !drawn())) {
        state.SkipWithError("the level-up did not draw the rewards again");
    }
    // The figure is for the whole signal, so the goal of 5 ms leaves about 10 microseconds for
    // each object.
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 5.0;
}
BENCHMARK(BM_LevelUpRecalculates500ClaimableObjectsOver5000PoolEntries)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
