/*
 * Checks the rules by which orb rewards are offered, lists start over, batches are collected and
 * ids are handed out, all on small hand-built objects. Reward builds one reward, Ids reduces a
 * result to its reward ids for comparison, and LastIssued answers an OrbsList that asks which
 * reward was handed out last. No engine or server takes part.
 */
#include <memory>
#include <string>
#include <vector>

#include "citylife/orbs/OrbModels.h"
#include "contracts/citylife/IOrbService.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace orb_models_tests {

// The last issued reward ids of a test, as the orb service keeps them.
class LastIssued final : public IOrbService {
public:
    bool IsProcessingOrb() const override { return false; }
    // Gives -1 for a list without an entry, the same value the table of the reset test uses for
    // "none issued".
    int GetLastIssuedRewardId(int listId) const override {
        const auto found = ids.find(listId);
        return found != ids.end() ? found->second : -1;
    }
    std::map<int, int> ids;
};

// The content is one building of level 1 whose id is 100 above the reward's, so Reward(3) holds
// building 103 and the two ids cannot be mistaken for each other.
OrbReward Reward(int id, bool collected = false, bool byDiscovery = false) {
    OrbReward reward;
    reward.Id = id;
    reward.IsCollected(collected);
    reward.ByDiscovery = byDiscovery;
    reward.Reward.push_back(WorthData(WorthType::Building, 100 + id, 1, 1));
    return reward;
}

std::vector<int> Ids(const std::vector<const OrbReward*>& rewards) {
    std::vector<int> ids;
    for (const OrbReward* reward : rewards) {
        ids.push_back(reward->Id);
    }
    return ids;
}

// Lets every reward pass, for the tests in which discovery must not filter anything.
const OrbRewardPredicate kAllDiscovered = [](const OrbReward&) { return true; };

TEST(OrbItemTest, ALevelRangeKeepsItsLowerBoundAndDropsItsUpperOne) {
    ItemData item;
    item.LevelRewardUnlockedFrom = 5;
    item.LevelRewardUnlockedTo = 8;
    const struct {
        int level;
        bool offered;
    } rows[] = {{4, false}, {5, true}, {6, true}, {7, true}, {8, false}};
    // The range is half-open: from 5 to 8 offers levels 5, 6 and 7.
    for (const auto& row : rows) {
        EXPECT_EQ(item.OfferedAtLevel(row.level), row.offered) << "level " << row.level;
    }
}

TEST(OrbsListTest, TheSubListOfTheLevelGivesTheRewards) {
    OrbsList list;
    // Unlike an item's range, a sub-list's includes both bounds: level 5 still gives rewards 1 and
    // 2, and level 6 already gives reward 3. Levels 0 and 11 lie in no sub-list and give an empty
    // result.
    list.SubLists.push_back({1, 1, 5, {Reward(1), Reward(2)}});
    list.SubLists.push_back({2, 6, 10, {Reward(3)}});
    const struct {
        int level;
        std::vector<int> rewards;
    } rows[] = {{5, {1, 2}}, {6, {3}}, {11, {}}, {0, {}}};
    for (const auto& row : rows) {
        // std::as_const makes the call on a const list, which yields the pointers to const rewards
        // that Ids takes.
        EXPECT_EQ(Ids(std::as_const(list).GetRewardsForLevel(row.level, kAllDiscovered, true)), row.rewards)
            << "level " << row.level;
    }
}

TEST(OrbsListTest, CollectedAndUndiscoveredRewardsAreLeftOutAsAsked) {
    OrbsList list;
    // Reward 1 is collected, reward 2 depends on discovery and reward 3 is plain. The last
    // argument decides whether collected rewards stay in, so false drops reward 1. The predicate
    // counts only for rewards marked ByDiscovery, so one that refuses everything still drops
    // reward 2 alone.
    list.SubLists.push_back({1, 0, 9, {Reward(1, true), Reward(2, false, true), Reward(3)}});
    const OrbRewardPredicate nothingDiscovered = [](const OrbReward&) { return false; };
    EXPECT_EQ(Ids(std::as_const(list).GetRewardsForLevel(1, kAllDiscovered, true)),
              (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Ids(std::as_const(list).GetRewardsForLevel(1, kAllDiscovered, false)),
              (std::vector<int>{2, 3}));
    EXPECT_EQ(Ids(std::as_const(list).GetRewardsForLevel(1, nothingDiscovered, true)),
              (std::vector<int>{1, 3}));
}

// Rewards 1, 2 and 3: the list starts over when no reward after the last one handed out is left
// uncollected.
TEST(OrbsListTest, AListStartsOverOnceTheRewardsAfterTheLastIssuedOneAreCollected) {
    const struct {
        const char* name;
        int lastIssued;  // -1: none
        std::vector<bool> collected;
        bool resets;
    } rows[] = {
        {"last 2, 3 open", 2, {false, false, false}, false},
        {"last 2, 3 collected", 2, {false, false, true}, true},
        {"last 2, all collected", 2, {true, true, true}, true},
        {"last 3, nothing after it", 3, {false, false, false}, true},
        {"none issued, two collected", -1, {true, true, false}, false},
        {"none issued, all collected", -1, {true, true, true}, true},
    };
    // Only rewards after the last issued one count. With 2 issued, reward 3 alone decides: once it
    // is collected the list starts over, even though 1 and 2 are open. With 3 issued nothing
    // follows, so it starts over at once. With none issued all three count, and the open reward 3
    // keeps the list as it is.
    for (const auto& row : rows) {
        LastIssued service;
        if (row.lastIssued != -1) {
            service.ids[7] = row.lastIssued;
        }
        OrbsList list;
        list.Id = 7;
        // The list holds a plain pointer to the service, so the service is declared first and
        // outlives it. The list's Id must match the key used in ids, or the lookup would answer
        // -1.
        list.Service = &service;
        list.SubLists.push_back(
            {1,
             0,
             9,
             {Reward(1, row.collected[0]), Reward(2, row.collected[1]), Reward(3, row.collected[2])}});
        std::vector<int> reset;
        // The callback receives the id of a list that starts over. Comparing the whole vector also
        // proves that it is called no more than once.
        list.TryResetListsOfCollectedRewards(1, kAllDiscovered, [&reset](int id) { reset.push_back(id); });
        EXPECT_EQ(reset, row.resets ? std::vector<int>{7} : std::vector<int>{}) << row.name;
        // Starting over clears the collected mark of every reward in the sub-list, including those
        // up to the last issued one.
        if (row.resets) {
            for (const OrbReward& reward : list.SubLists[0].Rewards) {
                EXPECT_FALSE(reward.IsCollected()) << row.name << ": reward " << reward.Id;
            }
        }
    }
}

TEST(OrbsBatchTest, OnlyListsWithRewardsForTheLevelAreCollectedInOrder) {
    auto withRewards = std::make_shared<OrbsList>();
    withRewards->Id = 1;
    withRewards->SubLists.push_back({1, 0, 5, {Reward(1)}});
    auto withoutRewards = std::make_shared<OrbsList>();
    withoutRewards->Id = 2;
    withoutRewards->SubLists.push_back({2, 6, 9, {Reward(2)}});
    auto batch = std::make_shared<OrbsBatch>();
    batch->Id = 4;
    // Id 3 has no list behind it, and id 1 stands twice. Repeats are not merged, so the two
    // mentions of list 1 give two equal entries.
    batch->Lists = {1, 2, 3, 1};
    const auto lists = [&](int id) -> std::shared_ptr<OrbsList> {
        return id == 1 ? withRewards : id == 2 ? withoutRewards : nullptr;
    };
    const std::vector<CollectedOrbData> entries = batch->CollectOrbsForLevel(1, lists, kAllDiscovered, true);
    ASSERT_EQ(entries.size(), 2u) << "the missing list and the one without rewards give nothing";
    EXPECT_EQ(entries[0].ToString(), "(4, 1, 1)");
    EXPECT_EQ(entries[1].ToString(), "(4, 1, 1)");
}

TEST(CollectedOrbDataTest, TheComparisonSplitsRemovedAddedAndKeptEntries) {
    auto batch = std::make_shared<OrbsBatch>();
    batch->Id = 1;
    std::vector<std::shared_ptr<OrbsList>> lists;
    for (int id = 1; id <= 3; ++id) {
        lists.push_back(std::make_shared<OrbsList>());
        lists.back()->Id = id;
    }
    const auto entry = [&](int list) {
        // List ids start at 1 and vector positions at 0. Entries for the same id share the same
        // batch and list objects, so entry(2) on both sides counts as kept.
        return CollectedOrbData{batch, lists[static_cast<std::size_t>(list - 1)], list};
    };
    const CollectedOrbsComparison comparison =
        CompareCollectedOrbs({entry(1), entry(2)}, {entry(2), entry(3)});
    ASSERT_EQ(comparison.removed.size(), 1u);
    EXPECT_EQ(comparison.removed[0].ListId(), 1);
    ASSERT_EQ(comparison.added.size(), 1u);
    EXPECT_EQ(comparison.added[0].ListId(), 3);
    ASSERT_EQ(comparison.kept.size(), 1u);
    EXPECT_EQ(comparison.kept[0].ListId(), 2);
}

TEST(OrbLayerIdGeneratorTest, TheLowestFreeIdComesFirstAndOutOfRangeReleasesDoNothing) {
    OrbLayerIdGenerator ids(3);
    EXPECT_EQ(ids.GenerateId(), 1);
    EXPECT_EQ(ids.GenerateId(), 2);
    ids.ReleaseId(1);
    // The ids run from 1 to 3, so 0 and 4 lie just outside. Had either been taken in, the calls
    // below would hand it out, and the third one could not find the generator empty.
    ids.ReleaseId(0);
    ids.ReleaseId(4);
    EXPECT_EQ(ids.GenerateId(), 1) << "a released id is handed out again first";
    EXPECT_EQ(ids.GenerateId(), 3);
    EXPECT_EQ(ids.GenerateId(), std::nullopt) << "every id is taken";
    // A reset frees all ids at once, without a release for each.
    ids.ResetAvailableIds();
    EXPECT_EQ(ids.GenerateId(), 1);
}

TEST(OrbLocalIdsTest, TheFirstOrbsOfAGameGetTheIds1000And1001) {
    OrbLocalIds ids;
    // Reading LastId uses no id up: the first Next still gives 1000.
    EXPECT_EQ(ids.LastId(), 1000);
    EXPECT_EQ(ids.Next(), 1000);
    EXPECT_EQ(ids.Next(), 1001);
}

}  // namespace orb_models_tests
}  // namespace fd::test
