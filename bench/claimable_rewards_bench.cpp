// A level-up in a city with 500 claimable objects lying on the map (budget 5 ms): every object
// draws its rewards again from the building reward pools, a table of 5,000 entries, and splits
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
#include "vocabulary/WorthData.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kObjects = 500;
constexpr int kEntries = 5'000;
constexpr int kTypes = 100;
constexpr int kLevels = 5;
constexpr int kFirstType = 1'000;
constexpr int kRewardBuilding = 900;

// The pools as one table in the server's order: each draw walks it for the entries of the type and
// level and takes one by weight, as a pool without an index does.
class TablePools final : public IRandomRewardService {
public:
    struct Entry {
        int typeId = 0;
        int level = 0;
        int id = 0;
        int weight = 1;
        PoolRewardList rewards;
    };

    TablePools() {
        entries.reserve(kEntries);
        for (int index = 0; index < kEntries; ++index) {
            Entry entry;
            entry.typeId = kFirstType + index % kTypes;
            entry.level = 1 + (index / kTypes) % kLevels;
            entry.id = index + 1;
            entry.weight = 1 + index % 7;
            entry.rewards = std::make_shared<std::vector<std::shared_ptr<WorthData>>>();
            entry.rewards->push_back(std::make_shared<WorthData>(WorthType::Building, kRewardBuilding, 3, 1));
            entry.rewards->push_back(std::make_shared<WorthData>(WorthType::Soft, 0, 50));
            entries.push_back(std::move(entry));
        }
    }

    std::optional<BuildingRewardEntries> GetAllRewardsByBuilding(int, int) override { return std::nullopt; }
    std::optional<RewardPoolPick> GetRandomizerReward(int id, int level) override {
        int sum = 0;
        for (const Entry& entry : entries) {
            if (entry.typeId == id && entry.level == level) {
                sum += entry.weight;
            }
        }
        if (sum == 0) {
            return std::nullopt;
        }
        int roll = (m_seed = m_seed * 1'103'515'245 + 12'345) % sum;
        roll = roll < 0 ? -roll : roll;
        for (const Entry& entry : entries) {
            if (entry.typeId == id && entry.level == level && (roll -= entry.weight) < 0) {
                return RewardPoolPick{entry.id, entry.rewards};
            }
        }
        return std::nullopt;
    }
    std::optional<RewardFromPoolData> GetRandomRewards(int, int) override { return std::nullopt; }
    void UpdateData(std::function<void()> callback) override { callback(); }
    void AddOnceOnInitialized(std::function<void()> callback) override { callback(); }

    std::vector<Entry> entries;

private:
    int m_seed = 17;
};

void BM_LevelUpRecalculates500ClaimableObjectsOver5000PoolEntries(benchmark::State& state) {
    engine::Engine engine;
    bench::BenchGameContext context{engine};
    ioc::InjectionBinder& binder = context.Binder();
    auto pools = std::make_shared<TablePools>();
    auto catalogue = std::make_shared<test::LastLevelCatalogue>();
    catalogue->Has(kRewardBuilding, 3);
    binder.Bind<IRandomRewardService>().ToValue(pools);
    binder.Bind<IMapObjectsData>().ToValue(catalogue);

    std::vector<std::shared_ptr<IDebrisBuilding>> objects;
    objects.reserve(kObjects);
    for (int index = 0; index < kObjects; ++index) {
        std::shared_ptr<IDebrisBuilding> debris = binder.GetInstance<IDebrisBuilding>();
        debris->ObjectTypeID(kFirstType + index % kTypes);
        debris->Level(1 + index % kLevels);
        debris->MapID(10'000 + index);
        debris->OnInitOnMap(*debris);
        debris->Init();
        objects.push_back(std::move(debris));
    }
    const auto drawn = [&objects] {
        for (const auto& object : objects) {
            const auto* debris = dynamic_cast<const DebrisBuilding*>(object.get());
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
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 5.0;
}
BENCHMARK(BM_LevelUpRecalculates500ClaimableObjectsOver5000PoolEntries)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
