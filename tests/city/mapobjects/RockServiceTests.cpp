/*
 * Drives RockService through fakes and checks which mine rewards a rock type yields. The fixture
 * plugs a random source, player profile, discoveries, swap rules and a catalogue into the service,
 * so a test steers the outcome by changing those members before it calls the service. The helpers
 * Reward and Partition build the records, which are either stored through SetMineData or handed
 * straight to a draw. Queued random values make each weighted outcome exact. A log sink collects
 * the messages that the tests of empty draws search afterwards.
 */
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "city/mapobjects/MineRecords.h"
#include "city/mapobjects/rocks/RockService.h"
#include "contracts/citylife/IDiscoveryService.h"
#include "contracts/player/BalanceRecords.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "player/IRewardRandomSource.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"
#include "vocabulary/MapObjectId.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace rock_service_tests {

// Answers the values a test queues, in order; the lower bound once none is left.
class ScriptedRandom final : public IRewardRandomSource {
public:
    std::deque<int> values;
    int Range(int minInclusive, int maxExclusive) override {
        if (values.empty()) {
            return minInclusive;
        }
        const int value = values.front();
        values.pop_front();
        // A queued value outside the asked range is used up all the same and answered with the
        // lower bound: with 7 queued, Range(0, 4) returns 0 and the next call sees the value after
        // it.
        return value < minInclusive || value >= maxExclusive ? minInclusive : value;
    }
};

class Discoveries final : public IDiscoveryService {
public:
    std::set<int> types;
    bool IsDiscovered(Id_IMapObjectType id, int /*level*/) const override {
        return types.contains(id.Value());
    }
    bool IsDiscovered(Id_IMapObjectType id) const override { return types.contains(id.Value()); }
    bool IsInitialized() const override { return true; }
};

// A building without a rule answers -1. The value 0 is a rule of its own: the swap test maps 21 to
// 0 and expects its rewards to disappear.
class SwapRules final : public FakeBuildingService {
public:
    std::map<int, int> rules;
    int GetSwapRuleByWorthId(int buildingId) const override {
        const auto found = rules.find(buildingId);
        return found != rules.end() ? found->second : -1;
    }
};

// A building that is not listed has last level 0, so a test that swaps to a new building must
// enter its level here first.
class LastLevels final : public StubMapObjectsData {
public:
    std::map<int, int> last;
    int GetLastLevelByBuildingId(int buildingId) override {
        const auto found = last.find(buildingId);
        return found != last.end() ? found->second : 0;
    }
};

// Exclusive upper end of the numbers the weighted tests queue. 2^30 still fits a 32-bit int, but a
// multiple of it soon does not, which is why the sweep below multiplies in long long.
constexpr int kUniformSteps = 1 << 30;

// The defaults make a reward eligible in this fixture: the window 1 to 10 contains the profile's
// level 3, and the range 1 to 1 gives one copy without a random number. Id joins building and
// group, so 21 in group 1 becomes 211; it stays distinct while groups are below 10.
std::shared_ptr<MineRewardData> Reward(int buildingId, int group, int weight, int minRange = 1,
                                       int maxRange = 1) {
    auto reward = std::make_shared<MineRewardData>();
    reward->Id = buildingId * 10 + group;
    reward->BuildingId = buildingId;
    reward->Level = 2;
    reward->GroupId = group;
    reward->Weight = weight;
    reward->LevelRewardUnlockedFrom = 1;
    reward->LevelRewardUnlockedTo = 10;
    reward->MinRange = minRange;
    reward->MaxRange = maxRange;
    return reward;
}

// The partition with its groups filled as a rock fills them.
std::shared_ptr<MinePartitionData> Partition(int id, int typeId,
                                             std::vector<std::shared_ptr<MineRewardData>> rewards,
                                             RockScenario scenario = RockScenario::ByWeight) {
    auto partition = std::make_shared<MinePartitionData>();
    partition->ID = id;
    partition->BuildingId = typeId;
    partition->Scenario = scenario;
    partition->Rewards = std::move(rewards);
    // Walks the partition's own list because the parameter has been moved from. The groups hold
    // the same pointers as the list, so a change to a reward shows in both.
    for (const auto& reward : partition->Rewards) {
        partition->RewardGroups[reward->GroupId].push_back(reward);
    }
    return partition;
}

class RockServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        profile.level = 3;
        // The service gets plain pointers to fixture members. They are declared before the
        // service, so they are destroyed after it.
        service.services.Random = &random;
        service.services.Profile = &profile;
        service.services.Discoveries = &discoveries;
        service.services.Buildings = &swaps;
        service.services.Catalogue = &catalogue;
        // Channels are opened so that the service's messages can reach the sink, whose text Logged
        // searches.
        Logging::ActiveChannels(LoggingChannel::All);
        m_sink =
            engine::Log::AddSink([this](const engine::LogEntry& entry) { log.push_back(entry.message); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be gone before the fixture's log is
        // destroyed.
        engine::Log::RemoveSink(m_sink);
        Logging::ActiveChannels(LoggingChannel::None);
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : log) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    ScriptedRandom random;
    FakePlayerProfile profile;
    Discoveries discoveries;
    SwapRules swaps;
    LastLevels catalogue;
    RockService service;
    std::vector<std::string> log;
    int m_sink = 0;
};

TEST_F(RockServiceTest, EachTypeGetsItsOwnPartitionsAsSharedRecordsInTheServersOrder) {
    // Id 11 is given before 10 for the same type, so a service that sorted by id would fail the
    // order check below.
    service.SetMineData({Partition(11, 80, {}), Partition(20, 81, {}), Partition(10, 80, {})});
    const RockService::PartitionList first = service.GetData(MapObjectId::Make(80, 80, 1));
    const RockService::PartitionList second = service.GetData(MapObjectId::Make(80, 3, 4));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->ID, 11);
    EXPECT_EQ(first[1]->ID, 10);
    EXPECT_EQ(first[0], second[0]) << "level and art play no part; the records are shared";
    EXPECT_TRUE(service.GetData(MapObjectId::Make(99, 99, 1)).empty());
}

// Weights 1 and 3 over an even sweep of the random source: shares of exactly 1/4 and 3/4.
TEST_F(RockServiceTest, AWeightedDrawPicksEachCandidateByItsShareOfTheWeights) {
    const auto partition = Partition(1, 80, {Reward(21, 1, 1), Reward(26, 1, 3)});
    constexpr int kDraws = 400;
    std::map<int, int> picked;
    for (int i = 0; i < kDraws; ++i) {
        // Spreads 400 values evenly from 0 to just under 2^30. Value number 100 is 100 * 2^30 /
        // 400 = 2^28, exactly the quarter mark, and must already go to 26: draws 0 to 99 then give
        // 21 its 100 picks and draws 100 to 399 give 26 its 300.
        random.values = {static_cast<int>(static_cast<long long>(i) * kUniformSteps / kDraws)};
        const RockService::RewardList drawn = service.GetWeightReward(*partition);
        ASSERT_EQ(drawn.size(), 1u);
        ++picked[drawn[0]->BuildingId];
    }
    EXPECT_EQ(picked[21], kDraws / 4);
    EXPECT_EQ(picked[26], kDraws * 3 / 4);
}

TEST_F(RockServiceTest, WeightedDrawEdgeCases) {
    struct Row {
        const char* name;
        std::vector<std::shared_ptr<MineRewardData>> rewards;
        std::deque<int> values;
        std::vector<int> expected;  // building ids drawn, in order
    };
    // In the third row each group takes one number: 0 picks 21 from group 1, and the highest
    // number picks the last candidate, 27, from group 2. In the last row the range 2 to 2 turns
    // one pick into two copies.
    const std::vector<Row> rows = {
        {"a negative weight never wins", {Reward(21, 1, -5), Reward(26, 1, 1)}, {0}, {26}},
        {"a group of zero weights yields nothing", {Reward(21, 1, 0), Reward(26, 1, 0)}, {0}, {}},
        {"two groups give one pick each",
         {Reward(21, 1, 1), Reward(26, 2, 1), Reward(27, 2, 1)},
         {0, kUniformSteps - 1},
         {21, 27}},
        {"equal bounds give exactly that many copies", {Reward(21, 1, 1, 2, 2)}, {0}, {21, 21}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Assigned afresh for each row, so a number left over from a row that draws nothing cannot
        // shift the next one.
        random.values = row.values;
        const RockService::RewardList drawn = service.GetWeightReward(*Partition(5, 80, row.rewards));
        std::vector<int> ids;
        for (const auto& reward : drawn) {
            ids.push_back(reward->BuildingId);
            for (const auto& source : row.rewards) {
                // Compares pointers, not contents. Changing a drawn record must not alter the
                // stored partition.
                EXPECT_NE(reward, source) << "a weighted pick is a fresh record";
            }
        }
        EXPECT_EQ(ids, row.expected);
    }
    // The row of zero weights is the one that draws nothing; 5 is the partition id used for all
    // rows.
    EXPECT_TRUE(Logged("Partition data 5 did not returned random reward"));
}

TEST_F(RockServiceTest, ARangeDrawListsEachEligibleRewardItsCountOfTimesAsTheVeryRecord) {
    // Both weights are 0, which would rule these rewards out of a weighted draw. That two copies
    // still come back shows that a range draw ignores weights.
    const auto twice = Reward(21, 1, 0, 2, 2);
    const auto maybe = Reward(26, 1, 0, 0, 3);
    const auto partition = Partition(7, 80, {twice, maybe}, RockScenario::ByRange);
    // Equal bounds take no number; the other's count is 0.
    random.values = {0};
    const RockService::RewardList drawn = service.GetRangeRewards(*partition);
    ASSERT_EQ(drawn.size(), 2u) << "a minimum of 0 may give no copy";
    EXPECT_EQ(drawn[0], twice);
    EXPECT_EQ(drawn[1], twice);

    EXPECT_TRUE(
        service.GetRangeRewards(*Partition(8, 80, {Reward(26, 1, 0, 0, 0)}, RockScenario::ByRange)).empty());
    EXPECT_TRUE(Logged("Partition data 8 did not returned range reward"));
}

TEST_F(RockServiceTest, OnlyEligibleRewardsAreDrawn) {
    struct Row {
        const char* name;
        int from;
        int to;
        bool onDiscovery;
        bool discovered;
        bool drawn;
    };
    // The windows are measured against the profile level 3 set in SetUp: 4 to 10 starts one level
    // too late, and 1 to 2 ends one too early.
    const Row rows[] = {
        {"inside the level window", 1, 10, false, false, true},
        {"the bounds are inclusive", 3, 3, false, false, true},
        {"below the window", 4, 10, false, false, false},
        {"above the window", 1, 2, false, false, false},
        {"on discovery of an undiscovered type", 1, 10, true, false, false},
        {"on discovery of a discovered type", 1, 10, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto reward = Reward(21, 1, 1);
        reward->LevelRewardUnlockedFrom = row.from;
        reward->LevelRewardUnlockedTo = row.to;
        reward->OnDiscovery = row.onDiscovery;
        discoveries.types = row.discovered ? std::set<int>{21} : std::set<int>{};
        EXPECT_EQ(service.IsEligible(*reward), row.drawn);
        // An eligible reward gives exactly one record because its range is 1 to 1, so the size
        // tells eligibility directly. Both kinds of draw have to agree with IsEligible.
        EXPECT_EQ(service.GetRangeRewards(*Partition(1, 80, {reward}, RockScenario::ByRange)).size(),
                  row.drawn ? 1u : 0u);
        random.values = {0};
        EXPECT_EQ(service.GetWeightReward(*Partition(1, 80, {reward})).size(), row.drawn ? 1u : 0u);
    }
}

TEST_F(RockServiceTest, SwapsRemoveOrReplaceRewardsInEveryPartitionAndCapTheirLevels) {
    const auto removed = Reward(21, 1, 1);
    const auto replaced = Reward(22, 1, 1);
    replaced->Level = 5;
    service.SetMineData({Partition(1, 80, {removed, replaced}), Partition(2, 81, {Reward(21, 1, 1)})});
    // The rules are set after SetMineData on purpose. Had they been there before, the partitions
    // would have been swapped on arrival and SwapWorthData would have had nothing left to show.
    swaps.rules = {{21, 0}, {22, 30}};
    catalogue.last[30] = 3;
    // The data names just the swap from 22 to 30, yet 21 must vanish too, so the service has to
    // look up the rule of the other rewards as well. The replaced reward goes from level 5 to 3,
    // the last level of building 30.
    service.SwapWorthData(SwappedPlayerBuildingsData(22, 30, {}));
    const auto first = service.GetData(80)[0];
    ASSERT_EQ(first->Rewards.size(), 1u);
    EXPECT_EQ(first->Rewards[0]->BuildingId, 30);
    EXPECT_EQ(first->Rewards[0]->Level, 3) << "lowered to the target's last level";
    EXPECT_TRUE(service.GetData(81)[0]->Rewards.empty()) << "removed from every partition";

    // Swaps already done apply when the partitions arrive.
    auto late = Reward(22, 1, 1);
    // Level 1 is below the last level 3 and has to stay 1: the cap lowers a level but does not
    // raise it.
    late->Level = 1;
    // A second SetMineData replaces the earlier partitions: the checks below find the new one at
    // index 0, with level 1 instead of the former 3.
    service.SetMineData({Partition(3, 80, {late, Reward(21, 1, 1)})});
    ASSERT_EQ(service.GetData(80)[0]->Rewards.size(), 1u);
    EXPECT_EQ(service.GetData(80)[0]->Rewards[0]->BuildingId, 30);
    EXPECT_EQ(service.GetData(80)[0]->Rewards[0]->Level, 1);
}

TEST_F(RockServiceTest, WithoutARunningTimerNoSkipIsOffered) {
    // With no timer there is neither a price nor a popup action, so the callback must not run
    // either.
    EXPECT_EQ(service.SkipPrice(190), nullptr);
    bool skipped = false;
    service.ShowSkipTimerPopup(190, [&] { skipped = true; });
    EXPECT_FALSE(skipped);
}

}  // namespace rock_service_tests
}  // namespace fd::test
