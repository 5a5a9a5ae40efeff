/*
 * Checks the list of rewards a map object holds between a draw or a restore and their claim. Each
 * building reward is paired with a server record found by the reward object itself, and the tests
 * follow that pair through splitting, swaps, claims and clearing. A claim first takes the received
 * rewards off the list, then sends all records with their states, and a later answer or error ends
 * it. The doubles live in the fixture and keep the callbacks, so a test decides when the server
 * replies. Policies are varied where the owners of such lists behave differently.
 */
#include <memory>
#include <string>
#include <vector>

#include "city/mapobjects/RewardTestDoubles.h"
#include "city/mapobjects/rewards/ClaimableRewards.h"
#include "contracts/player/BalanceRecords.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "support/LogCounts.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

// Last levels in the fixture's catalogue are 3 for the house, 5 for the shop and 2 for the target.
// The target's is below the house's, so a swap from house to target can force a level down.
constexpr int kHouse = 101;
constexpr int kShop = 102;
constexpr int kTarget = 103;

UsedReward Record(int rewardId, int id, int level, RewardPartitionState claimed) {
    UsedReward used;
    used.RewardId = rewardId;
    used.Id = id;
    used.Level = level;
    used.Claimed = claimed;
    return used;
}

class ClaimableRewardsTest : public ::testing::Test {
protected:
    // The active channels are static state: they are opened so that the tests can count logged
    // messages, and closed again so that the setting does not reach other tests.
    void SetUp() override { Logging::ActiveChannels(LoggingChannel::All); }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    ClaimableRewardsTest() {
        catalogue.Has(kHouse, 3);
        catalogue.Has(kShop, 5);
        catalogue.Has(kTarget, 2);
    }

    std::unique_ptr<ClaimableRewards> Make(ClaimableRewardsPolicy policy = {}) {
        // The services are handed over as a callback that returns raw pointers into the fixture.
        // The rewards object must not use them after the fixture is gone, which holds because each
        // test keeps it in a local variable.
        return std::make_unique<ClaimableRewards>(owner, policy, [this] {
            return ClaimableRewards::Services{&buildings, &catalogue, &endpoints};
        });
    }
    static std::vector<RewardPoolPick> Picks(int entryId, std::vector<std::shared_ptr<WorthData>> rewards) {
        return {RewardPoolPick{
            entryId, std::make_shared<std::vector<std::shared_ptr<WorthData>>>(std::move(rewards))}};
    }
    // Places a building for every building reward of the list, at cells (10, 20), (11, 20), ...
    ReceivedData ReceiveAll(const RewardList& rewards) {
        ReceivedData received;
        int column = 10;
        for (const auto& reward : rewards) {
            received.ReceivedRewards.push_back(reward);
            if (reward->Type == WorthType::Building) {
                // The fractions test the way to a cell: a position of (10.4, 20.7) must be
                // reported as cell (10, 20). Rounding would give 21 for the second value.
                auto placed = std::make_shared<PlacedBuildingDouble>(
                    Vector2F(static_cast<float>(column++) + 0.4f, 20.7f));
                placedBuildings.push_back(placed);
                // The pair holds the same reward pointer as the received list, because a record is
                // looked up by the object and not by its contents.
                received.SpawnedBuildings.push_back({reward, placed});
            }
        }
        return received;
    }

    RewardOwnerDouble owner;
    LastLevelCatalogue catalogue;
    SwapRulesBuildingService buildings;
    ClaimRecordingEndpoints endpoints;
    std::vector<std::shared_ptr<PlacedBuildingDouble>> placedBuildings;
};

TEST_F(ClaimableRewardsTest, RandomDataSplitsBuildingsIntoUnitsAndKeepsOtherRewardsWhole) {
    auto rewards = Make();
    const auto coins = CoinReward(50);
    // Three houses of level 2 in one entry become three rewards of amount 1, and the coins stay
    // one reward, which makes four. Each unit needs its own record so that it can be claimed
    // alone.
    ASSERT_TRUE(rewards->CreateRewardsFromRandomData(Picks(7, {BuildingReward(kHouse, 3, 2), coins})));

    ASSERT_EQ(rewards->Rewards().size(), 4u);
    for (int unit = 0; unit < 3; ++unit) {
        const auto& reward = rewards->Rewards()[unit];
        EXPECT_EQ(reward->Amount, 1) << "unit " << unit;
        EXPECT_EQ(reward->Id, kHouse);
        const UsedReward* used = rewards->FindUsed(*reward);
        ASSERT_NE(used, nullptr) << "unit " << unit << " has no record";
        EXPECT_EQ(used->RewardId, 7);
        EXPECT_EQ(used->Id, kHouse);
        EXPECT_EQ(used->Level, 2);
        EXPECT_EQ(used->Claimed, RewardPartitionState::NotClaimed);
    }
    EXPECT_EQ(rewards->Rewards()[3], coins) << "the coins are the pool's very object";
    // Coins get no record at the draw. Their record first appears in the claim that reports them.
    EXPECT_EQ(rewards->FindUsed(*coins), nullptr);
    EXPECT_EQ(owner.used, nullptr) << "a draw does not touch the server list before a claim";
    // An amount of 0 splits into no units, so such an entry adds neither a reward nor a record.
    EXPECT_EQ(ClaimableRewards::SplitIntoAtomicItems(WorthData(WorthType::Building, kHouse, 0, 1), 7).size(),
              0u);
}

TEST_F(ClaimableRewardsTest, RandomDataSkipsBuildingsTheCatalogueLacks) {
    engine::ScopedLogCapture log;
    auto rewards = Make();
    // The missing building has an amount of 2 but is logged once, so the catalogue is asked before
    // the entry is split. The entries after it are still used.
    ASSERT_TRUE(rewards->CreateRewardsFromRandomData(
        Picks(7, {BuildingReward(999, 2, 1), CoinReward(5), BuildingReward(kShop, 1, 1)})));
    ASSERT_EQ(rewards->Rewards().size(), 2u);
    EXPECT_EQ(rewards->Rewards()[0]->Type, WorthType::Soft);
    EXPECT_EQ(rewards->Rewards()[1]->Id, kShop);
    EXPECT_EQ(CountLogged(log, "names building 999, which the catalogue lacks"), 1);
}

TEST_F(ClaimableRewardsTest, RestoreFollowsTheRecordsStateSwapsAndLastLevels) {
    // A rule with target 0 withdraws a building. Any other target replaces it, so 104 becomes the
    // target building.
    buildings.rules = {{kShop, 0}, {104, kTarget}};
    catalogue.Has(104, 4);
    struct Row {
        const char* name;
        bool keepsClaimed;
        std::size_t listed;
        std::size_t mapped;
    };
    // Both rows list the same two rewards, the house and the swapped target. With claimed records
    // kept, the Claimed and Completed ones stay mapped too, which makes 2 + 2 = 4.
    for (const Row& row : {Row{"reward box", false, 2, 2}, Row{"collectable", true, 2, 4}}) {
        SCOPED_TRACE(row.name);
        // Built anew for each row because restoring writes lowered levels and swapped ids back
        // into this list.
        owner.used = std::make_shared<std::vector<UsedReward>>(std::vector<UsedReward>{
            Record(1, kHouse, 5, RewardPartitionState::NotClaimed),  // above the last level 3
            Record(1, kHouse, 1, RewardPartitionState::Claimed),
            Record(1, kHouse, 1, RewardPartitionState::Completed),
            Record(2, kShop, 1, RewardPartitionState::NotClaimed),  // withdrawn by a swap
            Record(2, 104, 4, RewardPartitionState::NotClaimed),    // swapped to kTarget, last level 2
            Record(3, 999, 1, RewardPartitionState::NotClaimed),    // not in the catalogue
        });
        ClaimableRewardsPolicy policy;
        policy.RestoreKeepsClaimedRecords = row.keepsClaimed;
        auto rewards = Make(policy);
        engine::ScopedLogCapture log;
        ASSERT_TRUE(rewards->CreateRewardsFromServerUsedRewards());

        ASSERT_EQ(rewards->Rewards().size(), row.listed);
        EXPECT_EQ(rewards->Rewards()[0]->Id, kHouse);
        // The record asks for level 5, and the house's last level is 3.
        EXPECT_EQ(rewards->Rewards()[0]->Level, 3);
        EXPECT_EQ((*owner.used)[0].Level, 3) << "the server record is lowered too";
        EXPECT_EQ(rewards->Rewards()[1]->Id, kTarget);
        // The level is limited by the building that replaces it: 4 is allowed for 104, but the
        // target ends at 2.
        EXPECT_EQ(rewards->Rewards()[1]->Level, 2);
        EXPECT_EQ((*owner.used)[4].Id, kTarget) << "the record names the building that will be placed";
        EXPECT_EQ((*owner.used)[4].RewardId, 2);
        EXPECT_EQ(rewards->MappedRecords().size(), row.mapped);
        EXPECT_EQ(CountLogged(log, "names building 999"), 1);
    }
}

TEST_F(ClaimableRewardsTest, NothingIsRestoredFromAnEmptyServerList) {
    auto rewards = Make();
    // No list at all and an empty list give the same answer, so a caller can take false as having
    // nothing to restore.
    EXPECT_FALSE(rewards->CreateRewardsFromServerUsedRewards());
    owner.used = std::make_shared<std::vector<UsedReward>>();
    EXPECT_FALSE(rewards->CreateRewardsFromServerUsedRewards());
    owner.used->push_back(Record(1, kHouse, 1, RewardPartitionState::Completed));
    EXPECT_FALSE(rewards->CreateRewardsFromServerUsedRewards()) << "only NotClaimed records become rewards";
    EXPECT_TRUE(rewards->Empty());
}

TEST_F(ClaimableRewardsTest, AClaimReportsTheNewRecordsAsClaimedAndThenCompletesThem) {
    auto rewards = Make();
    rewards->CreateRewardsFromRandomData(Picks(7, {BuildingReward(kHouse, 2, 1), CoinReward(40)}));
    // A copy, because RemoveReceived shortens the list while the test still needs all three
    // rewards. Indexes 0 and 1 are the houses and 2 is the coins.
    const RewardList all = rewards->Rewards();

    // A first claim takes one house and the coins.
    ReceivedData first = ReceiveAll({all[0], all[2]});
    // False means that a reward is still on the list, here the second house. The last claim below
    // gets true.
    EXPECT_FALSE(rewards->RemoveReceived(first.ReceivedRewards));
    ASSERT_TRUE(rewards->SendClaimRewardRequest(first));
    ASSERT_EQ(endpoints.claims.size(), 1u);
    const auto& claim = endpoints.claims[0];
    EXPECT_EQ(claim.mapId, 77);
    EXPECT_EQ(claim.level, 1);
    EXPECT_EQ(claim.cell, engine::Vector2Int(4, 9));
    EXPECT_EQ(claim.sector, 1);
    ASSERT_EQ(claim.rewards.size(), 3u) << "both houses and the coins' record";
    // The request keeps the state at the moment of sending, Claimed, while the owner's list below
    // already says Completed. The two must not share their records, or the server would never be
    // told which rewards are new.
    EXPECT_EQ(claim.rewards[0].Claimed, RewardPartitionState::Claimed);
    EXPECT_EQ(claim.rewards[0].X, 10);
    EXPECT_EQ(claim.rewards[0].Y, 20);
    EXPECT_EQ(claim.rewards[1].Claimed, RewardPartitionState::NotClaimed);
    EXPECT_EQ(claim.rewards[2].Claimed, RewardPartitionState::Claimed);
    EXPECT_EQ(claim.rewards[2].RewardId, 7) << "a coins record names the pool entry";
    EXPECT_EQ(claim.rewards[2].Id, 0);
    EXPECT_TRUE(rewards->IsClaiming());
    ASSERT_NE(owner.used, nullptr) << "the records became the object's server list";
    // Completed is set on sending, before any answer, so that the next claim does not report the
    // same reward as new.
    EXPECT_EQ((*owner.used)[0].Claimed, RewardPartitionState::Completed);
    EXPECT_EQ((*owner.used)[2].Claimed, RewardPartitionState::Completed);

    // The answer ends the claim and has the placed building's cell synced. Only the house has a
    // cell, so the coins add none.
    claim.answer({MapObjectData{}});
    EXPECT_FALSE(rewards->IsClaiming());
    EXPECT_EQ(buildings.syncedCells, std::vector<engine::Vector2Int>{engine::Vector2Int(10, 20)});

    // The second claim reports the earlier ones as completed.
    ReceivedData second = ReceiveAll({all[1]});
    EXPECT_TRUE(rewards->RemoveReceived(second.ReceivedRewards));
    ASSERT_TRUE(rewards->SendClaimRewardRequest(second));
    ASSERT_EQ(endpoints.claims.size(), 2u);
    const auto& again = endpoints.claims[1].rewards;
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0].Claimed, RewardPartitionState::Completed);
    EXPECT_EQ(again[1].Claimed, RewardPartitionState::Claimed);
    EXPECT_EQ(again[2].Claimed, RewardPartitionState::Completed);
    // An error must end the claim as well, or IsClaiming would stay true for good.
    endpoints.claims[1].error("down");
    EXPECT_FALSE(rewards->IsClaiming());
}

TEST_F(ClaimableRewardsTest, ACoinsOnlyClaimIsReportedUnlessThePolicySaysOtherwise) {
    for (const bool record : {true, false}) {
        SCOPED_TRACE(record ? "recording" : "not recording");
        endpoints.claims.clear();
        // The list left by the first turn is dropped, so the second turn starts without records.
        owner.used = nullptr;
        ClaimableRewardsPolicy policy;
        policy.RecordNonBuildingRewards = record;
        auto rewards = Make(policy);
        rewards->CreateRewardsFromRandomData(Picks(9, {CoinReward(100)}));
        ReceivedData received = ReceiveAll(rewards->Rewards());
        // With recording off there is nothing to report: the call returns false and no request is
        // sent.
        EXPECT_EQ(rewards->SendClaimRewardRequest(received), record);
        ASSERT_EQ(endpoints.claims.size(), record ? 1u : 0u);
        if (record) {
            ASSERT_EQ(endpoints.claims[0].rewards.size(), 1u);
            EXPECT_EQ(endpoints.claims[0].rewards[0].RewardId, 9);
            EXPECT_EQ(endpoints.claims[0].rewards[0].Claimed, RewardPartitionState::Claimed);
            ASSERT_NE(owner.used, nullptr);
            EXPECT_EQ((*owner.used)[0].Claimed, RewardPartitionState::Completed);
        }
    }
}

TEST_F(ClaimableRewardsTest, EqualRewardsAreDistinctEntries) {
    auto rewards = Make();
    rewards->CreateRewardsFromRandomData(Picks(7, {BuildingReward(kHouse, 2, 1)}));
    const RewardList all = rewards->Rewards();
    // The two units are equal in content, so only the identity of the object can tell which one
    // was received. The second is taken on purpose, since a search by content would find the
    // first.
    ASSERT_TRUE(all[0]->IsEqual(*all[1]));
    rewards->RemoveReceived({all[1]});
    ASSERT_EQ(rewards->Rewards().size(), 1u);
    EXPECT_EQ(rewards->Rewards()[0], all[0]);
    // The reward has already left the list, yet its record is still found: removing a reward does
    // not remove its record.
    ASSERT_TRUE(rewards->SendClaimRewardRequest(ReceiveAll({all[1]})));
    EXPECT_EQ(rewards->FindUsed(*all[0])->Claimed, RewardPartitionState::NotClaimed);
    EXPECT_EQ(rewards->FindUsed(*all[1])->Claimed, RewardPartitionState::Completed);
}

TEST_F(ClaimableRewardsTest, ASwapMovesRewardsAndRecordsToTheTargetOrWithdrawsThem) {
    auto rewards = Make();
    rewards->CreateRewardsFromRandomData(
        Picks(7, {BuildingReward(kHouse, 1, 3), BuildingReward(kShop, 1, 1), CoinReward(5)}));
    const RewardList all = rewards->Rewards();
    int changes = 0;
    auto connection = rewards->OnRewardsChanged().AddListener([&changes] { ++changes; });
    buildings.rules = {{kHouse, kTarget}, {kShop, 0}};

    // The data names only the swap of the house, yet the shop's reward goes too, because its own
    // rule has the target 0. The target and the coins remain, so the answer is false, and
    // listeners are told once for the whole call.
    EXPECT_FALSE(rewards->SwapWorthData(SwappedPlayerBuildingsData(kHouse, kTarget, {})));
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(rewards->Rewards().size(), 2u);
    EXPECT_EQ(rewards->Rewards()[0], all[0]);
    // The reward object is changed in place, which is why its record can still be found under the
    // same pointer.
    EXPECT_EQ(all[0]->Id, kTarget);
    EXPECT_EQ(all[0]->Level, 2) << "lowered to the target's last level";
    const UsedReward* used = rewards->FindUsed(*all[0]);
    ASSERT_NE(used, nullptr) << "the record stays attached to the reward";
    EXPECT_EQ(used->RewardId, 7) << "the record keeps its pool entry";
    EXPECT_EQ(used->Id, kTarget);
    EXPECT_EQ(used->Level, 2);
    EXPECT_EQ(rewards->FindUsed(*all[1]), nullptr) << "a withdrawn reward loses its record";
    // Only the swapped building has a record left: the shop's went with its reward, and the coins
    // never had one.
    EXPECT_EQ(rewards->MappedRecords().size(), 1u);

    ClaimableRewardsPolicy keepLevels;
    // Without lowering, the reward keeps level 3 although the target's last level is 2.
    keepLevels.SwapLowersLevel = false;
    auto decoration = Make(keepLevels);
    // The rules are emptied for the draw and set only after it, so the new id can only come from
    // SwapWorthData.
    buildings.rules.clear();
    decoration->CreateRewardsFromRandomData(Picks(8, {BuildingReward(kHouse, 1, 3)}));
    buildings.rules = {{kHouse, kTarget}};
    decoration->SwapWorthData(SwappedPlayerBuildingsData(kHouse, kTarget, {}));
    EXPECT_EQ(decoration->Rewards()[0]->Level, 3);
}

TEST_F(ClaimableRewardsTest, ASwapThatWithdrawsEveryRewardSaysTheListIsEmpty) {
    auto rewards = Make();
    rewards->CreateRewardsFromRandomData(Picks(7, {BuildingReward(kShop, 2, 1)}));
    buildings.rules = {{kShop, 0}};
    // The service's rule decides, not the target in the data: the data names the target building,
    // but the rule for the shop is 0, so both units are withdrawn.
    EXPECT_TRUE(rewards->SwapWorthData(SwappedPlayerBuildingsData(kShop, kTarget, {})));
    EXPECT_TRUE(rewards->Empty());
    // True marks the change from filled to empty, not the state of being empty, so a second call
    // answers false.
    EXPECT_FALSE(rewards->SwapWorthData(SwappedPlayerBuildingsData(kShop, kTarget, {})))
        << "an empty list was not emptied by this swap";
}

TEST_F(ClaimableRewardsTest, ASpawnedRewardThatIsNoKeyTakesOverAMatchingRecord) {
    auto rewards = Make();
    rewards->CreateRewardsFromRandomData(Picks(7, {BuildingReward(kHouse, 1, 2)}));
    // Equal in building and level to the drawn reward but another object, so the lookup by pointer
    // fails and a match by content has to step in.
    const auto stale = BuildingReward(kHouse, 1, 2);  // the button held an older list
    engine::ScopedLogCapture log;
    ASSERT_TRUE(rewards->SendClaimRewardRequest(ReceiveAll({stale})));
    ASSERT_EQ(endpoints.claims.size(), 1u);
    EXPECT_EQ(endpoints.claims[0].rewards[0].Claimed, RewardPartitionState::Claimed);
    EXPECT_EQ(endpoints.claims[0].rewards[0].X, 10);
    EXPECT_NE(rewards->FindUsed(*stale), nullptr) << "the record is now under the spawned reward";
    // Taking over a record is logged twice, once for the failed lookup and once for the change of
    // key.
    EXPECT_EQ(CountLogged(log, "Missing key."), 1);
    EXPECT_EQ(CountLogged(log, "A used reward changed key from"), 1);

    // No record of that building and level left: the building is skipped.
    const auto other = BuildingReward(kShop, 1, 1);
    // The skipped building does not stop the request. It still goes out with the one known record,
    // the house completed by the first claim.
    ASSERT_TRUE(rewards->SendClaimRewardRequest(ReceiveAll({other})));
    EXPECT_EQ(endpoints.claims[1].rewards.size(), 1u);
    EXPECT_EQ(endpoints.claims[1].rewards[0].Claimed, RewardPartitionState::Completed);
    EXPECT_EQ(CountLogged(log, "\tSkipping claiming"), 1);
}

TEST_F(ClaimableRewardsTest, WithoutKeyRepairAnUnknownSpawnedRewardIsSkipped) {
    ClaimableRewardsPolicy policy;
    policy.RepairKeys = false;
    auto rewards = Make(policy);
    rewards->CreateRewardsFromRandomData(Picks(7, {BuildingReward(kHouse, 1, 2)}));
    engine::ScopedLogCapture log;
    ASSERT_TRUE(rewards->SendClaimRewardRequest(ReceiveAll({BuildingReward(kHouse, 1, 2)})));
    // The building is skipped even though an equal record exists, so that record goes to the
    // server as NotClaimed.
    EXPECT_EQ(endpoints.claims[0].rewards[0].Claimed, RewardPartitionState::NotClaimed);
    EXPECT_EQ(CountLogged(log, "Missing key."), 0);
    EXPECT_EQ(CountLogged(log, "Skipping claiming"), 1);
}

TEST_F(ClaimableRewardsTest, ClearingDropsADrawButKeepsTheServerList) {
    auto rewards = Make();
    rewards->CreateRewardsFromRandomData(Picks(7, {BuildingReward(kHouse, 1, 2)}));
    // Set by hand so that clearing has a flag to reset. The draw alone is not relied on for it.
    rewards->HasUnclaimedRewards(true);
    rewards->ClearRewards();
    EXPECT_TRUE(rewards->Empty());
    EXPECT_FALSE(rewards->HasUnclaimedRewards());
    EXPECT_TRUE(rewards->MappedRecords().empty());

    owner.used = std::make_shared<std::vector<UsedReward>>(
        std::vector<UsedReward>{Record(1, kHouse, 1, RewardPartitionState::NotClaimed)});
    rewards->CreateRewardsFromServerUsedRewards();
    // Clearing drops the rewards and their mapping but not the owner's list, so the same record
    // can be restored once more.
    rewards->ClearRewards();
    ASSERT_TRUE(rewards->CreateRewardsFromServerUsedRewards());
    EXPECT_EQ(owner.used->size(), 1u);
}

TEST_F(ClaimableRewardsTest, AnAnswerAfterTheOwnerWentIsIgnored) {
    auto rewards = Make();
    rewards->CreateRewardsFromRandomData(Picks(7, {BuildingReward(kHouse, 1, 2)}));
    ASSERT_TRUE(rewards->SendClaimRewardRequest(ReceiveAll(rewards->Rewards())));
    // Destroys the rewards while the endpoints double still holds the callback. The late answer
    // must notice this and touch nothing, so no cell is synced.
    rewards.reset();
    endpoints.claims[0].answer({MapObjectData{}});
    EXPECT_TRUE(buildings.syncedCells.empty());
}

TEST_F(ClaimableRewardsTest, TryClaimRewardAsksTheButtonOnlyWhenTheRewardsCanBeReceived) {
    auto rewards = Make();
    int clicks = 0;
    auto connection = rewards->ClickOnRewardButton().AddListener([&clicks] { ++clicks; });
    // Rewards cannot be received until RewardAvailable is set, so this first try raises no click.
    // The same call after it raises exactly one.
    rewards->TryClaimReward();
    EXPECT_EQ(clicks, 0);
    rewards->RewardAvailable(true);
    rewards->TryClaimReward();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace fd::test
