/*
 * Checks how CombineRewards merges reward records and which counter ToFlyDestinationType picks for
 * an award or worth kind. The merge tests write rewards as short Item rows, turn them into
 * WorthData with Records, and turn the result back with Items to compare it. Merged entries are
 * appended to the result list, so its earlier content and the order of the new entries are part of
 * what is checked. The fly target tests are plain tables from a number to a destination.
 */
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "core/utilities/FlyTargetExtensions.h"
#include "core/utilities/RewardExtensions.h"

#include <gtest/gtest.h>

namespace fd {
namespace reward_extensions_tests {

// The part of a WorthData record that the merge tables compare. LocalId is left out because a
// merged record gets a new one, which a table could not predict.
struct Item {
    WorthType type;
    int id;
    int amount;
    int level;
    friend bool operator==(const Item&, const Item&) = default;
};

std::vector<WorthData> Records(const std::vector<Item>& items) {
    std::vector<WorthData> records;
    for (const Item& item : items) {
        records.emplace_back(item.type, item.id, item.amount, item.level);
    }
    return records;
}

std::vector<Item> Items(const std::vector<WorthData>& records) {
    std::vector<Item> items;
    for (const WorthData& record : records) {
        items.push_back({record.Type, record.Id, record.Amount, record.Level});
    }
    return items;
}

// The expected list is compared in order, so a row fixes the position of the merged entries as
// well as their amounts.
struct CombineRow {
    const char* name;
    std::vector<Item> input;
    std::vector<Item> expected;
};

class CombineRewardsTest : public ::testing::TestWithParam<CombineRow> {};

TEST_P(CombineRewardsTest, MergesByTypeAndForItemKindsByIdAndLevel) {
    // Starts empty, so the comparison sees nothing but what the merge appended.
    std::vector<WorthData> result;
    RewardExtensions::CombineRewards(Records(GetParam().input), result);
    EXPECT_EQ(Items(result), GetParam().expected);
}

// Short names that keep the rows below readable. In the tables, products, buildings and seeds are
// kept apart by id, while soft currency and experience are merged by type.
constexpr WorthType kSoft = WorthType::Soft;
constexpr WorthType kProducts = WorthType::Products;
constexpr WorthType kBuilding = WorthType::Building;
constexpr WorthType kExperience = WorthType::Experience;
constexpr WorthType kSeeds = WorthType::SeedBooster;

// Entries are grouped by type, then by id, then by level, each in the order of first appearance.
// In TypesInFirstAppearanceOrder the seeds with id 1 come last in the input but move up behind the
// seeds with id 2, and soft adds up to 1 + 2 = 3. In IdsBeforeLevels both levels of building 1
// come before building 2, with level 2 first because it was seen first. Experience ignores id and
// level when matching: 5 + 6 = 11 keeps id 0 and level 3. A total above INT_MAX stays at INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Rewards, CombineRewardsTest,
    ::testing::Values(
        CombineRow{"SameCurrency", {{kSoft, 0, 100, 0}, {kSoft, 0, 50, 0}}, {{kSoft, 0, 150, 0}}},
        CombineRow{"ProductsById",
                   {{kProducts, 5, 2, 0}, {kProducts, 7, 1, 0}, {kProducts, 5, 3, 0}},
                   {{kProducts, 5, 5, 0}, {kProducts, 7, 1, 0}}},
        CombineRow{"BuildingLevelsStayApart",
                   {{kBuilding, 10, 1, 1}, {kBuilding, 10, 1, 2}, {kBuilding, 10, 2, 1}},
                   {{kBuilding, 10, 3, 1}, {kBuilding, 10, 1, 2}}},
        CombineRow{"ExperienceKeepsTheFirstLevel",
                   {{kExperience, 0, 5, 3}, {kExperience, 9, 6, 7}},
                   {{kExperience, 0, 11, 3}}},
        CombineRow{
            "TypesInFirstAppearanceOrder",
            {{kSeeds, 2, 1, 0}, {kSoft, 0, 1, 0}, {kProducts, 3, 1, 0}, {kSoft, 0, 2, 0}, {kSeeds, 1, 4, 0}},
            {{kSeeds, 2, 1, 0}, {kSeeds, 1, 4, 0}, {kSoft, 0, 3, 0}, {kProducts, 3, 1, 0}}},
        CombineRow{"IdsBeforeLevels",
                   {{kBuilding, 1, 1, 2}, {kBuilding, 2, 1, 1}, {kBuilding, 1, 1, 1}},
                   {{kBuilding, 1, 1, 2}, {kBuilding, 1, 1, 1}, {kBuilding, 2, 1, 1}}},
        CombineRow{
            "HugeTotalsDoNotWrap", {{kSoft, 0, INT_MAX, 0}, {kSoft, 0, 5, 0}}, {{kSoft, 0, INT_MAX, 0}}},
        CombineRow{"Empty", {}, {}}),
    [](const ::testing::TestParamInfo<CombineRow>& row) { return row.param.name; });

TEST(CombineRewardsRecordsTest, MergedRecordsAreNewAndInputsUntouched) {
    std::vector<WorthData> input = Records({{kSoft, 0, 1, 0}, {kSoft, 0, 2, 0}});
    // Sector and IgnoreReward are set on the first input to show that the merged record does not
    // take them over: it is expected with Town and false.
    input[0].Sector = BusinessSectorsTypes::Farm;
    input[0].IgnoreReward = true;
    std::vector<WorthData> result = Records({{kProducts, 1, 1, 0}});
    RewardExtensions::CombineRewards(input, result);
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0].Type, kProducts);  // existing entries stay in front
    const WorthData& merged = result[1];
    EXPECT_EQ(merged.Sector, BusinessSectorsTypes::Town);
    EXPECT_FALSE(merged.IgnoreReward);
    // Collects the ids of both inputs and of the entry already in the result; the merged record
    // must have none of them.
    const std::set<int> ids{input[0].LocalId, input[1].LocalId, result[0].LocalId};
    EXPECT_EQ(ids.count(merged.LocalId), 0u);
    // The sum of 3 belongs in the new record, so the first input must still hold its own amount of
    // 1.
    EXPECT_EQ(input[0].Amount, 1);
    EXPECT_TRUE(input[0].IgnoreReward);
}

// Input and result are the same vector here, so appending changes the list that is being merged.
// The originals 1 and 2 must stay, followed by a single 3; reading the appended entry as input too
// would give a wrong total.
TEST(CombineRewardsRecordsTest, MergingAListIntoItselfAppendsItsMergeOnce) {
    std::vector<WorthData> list = Records({{kSoft, 0, 1, 0}, {kSoft, 0, 2, 0}});
    RewardExtensions::CombineRewards(list, list);
    EXPECT_EQ(Items(list), (std::vector<Item>{{kSoft, 0, 1, 0}, {kSoft, 0, 2, 0}, {kSoft, 0, 3, 0}}));
}

TEST(CombineRewardsListsTest, ConcatenatesInnerListsAndIgnoresMissingOrEmptyOuterLists) {
    std::vector<WorthData> result = Records({{kSoft, 0, 9, 0}});
    // A null outer list is accepted as having nothing to merge, just like the empty one below; the
    // entry of 9 stays alone.
    RewardExtensions::CombineRewards(nullptr, result);
    const std::vector<std::vector<WorthData>> none;
    RewardExtensions::CombineRewards(&none, result);
    EXPECT_EQ(result.size(), 1u);

    const std::vector<std::vector<WorthData>> lists{
        Records({{kSoft, 0, 1, 0}}), {}, Records({{kProducts, 4, 2, 0}, {kSoft, 0, 5, 0}})};
    // The inner lists are merged as one, so soft gives 1 + 5 = 6 across the first and third list.
    // It is not added to the 9 that was already in the result, and the empty list in the middle
    // adds nothing.
    RewardExtensions::CombineRewards(&lists, result);
    EXPECT_EQ(Items(result), (std::vector<Item>{{kSoft, 0, 9, 0}, {kSoft, 0, 6, 0}, {kProducts, 4, 2, 0}}));
}

TEST(CombineRewardsSharedTest, SkipsMissingRecords) {
    // The null stands between two records of the same type, so the merge has to step over it and
    // still reach the second one: 4 + 6 = 10.
    std::vector<std::shared_ptr<WorthData>> input{std::make_shared<WorthData>(kSoft, 0, 4), nullptr,
                                                  std::make_shared<WorthData>(kSoft, 0, 6)};
    std::vector<std::shared_ptr<WorthData>> result;
    RewardExtensions::CombineRewards(input, result);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0]->Amount, 10);
}

struct AwardRow {
    const char* name;
    // Kept as a plain number so that a row can hold values outside the named kinds, such as 19 or
    // -3. The cast in the test then selects the award overload.
    int award;
    FlyDestinationType expected;
};

class AwardFlyTargetTest : public ::testing::TestWithParam<AwardRow> {};

TEST_P(AwardFlyTargetTest, MapsToItsCounter) {
    EXPECT_EQ(FlyTargetExtensions::ToFlyDestinationType(static_cast<AwardActionTypes>(GetParam().award)),
              GetParam().expected);
}

// Covers 1 to 18 without a gap, plus 0, 19 and a negative number, which must give NoTarget.
// Because the rows use raw numbers, renumbering the award kinds can make them fail.
INSTANTIATE_TEST_SUITE_P(FlyTargets, AwardFlyTargetTest,
                         ::testing::Values(AwardRow{"LevelUp", 1, FlyDestinationType::Experience},
                                           AwardRow{"SoftCurrency", 2, FlyDestinationType::SoftCoins},
                                           AwardRow{"PremiumCurrency", 3, FlyDestinationType::PremiumCoins},
                                           AwardRow{"Experience", 4, FlyDestinationType::Experience},
                                           AwardRow{"Resources", 5, FlyDestinationType::Warehouse},
                                           AwardRow{"GiveRandomProduct", 6, FlyDestinationType::Warehouse},
                                           AwardRow{"QueltGems", 7, FlyDestinationType::QueltGems},
                                           AwardRow{"Crystal", 8, FlyDestinationType::Warehouse},
                                           AwardRow{"GoldBars", 9, FlyDestinationType::KeyCurrency},
                                           AwardRow{"Buildings", 10, FlyDestinationType::NoTarget},
                                           AwardRow{"Bricks", 11, FlyDestinationType::Brick},
                                           AwardRow{"SeedBooster", 12, FlyDestinationType::NoTarget},
                                           AwardRow{"UnlcokBuildingLevel", 13, FlyDestinationType::NoTarget},
                                           AwardRow{"Energy", 14, FlyDestinationType::Energy},
                                           AwardRow{"Workers", 15, FlyDestinationType::Workers},
                                           AwardRow{"WeeklyPoints", 16, FlyDestinationType::NoTarget},
                                           AwardRow{"Unnamed17", 17, FlyDestinationType::NoTarget},
                                           AwardRow{"EnergyBonusCapacity", 18,
                                                    FlyDestinationType::EnergyCapacity},
                                           AwardRow{"Zero", 0, FlyDestinationType::NoTarget},
                                           AwardRow{"BeyondTheKinds", 19, FlyDestinationType::NoTarget},
                                           AwardRow{"Negative", -3, FlyDestinationType::NoTarget}),
                         [](const ::testing::TestParamInfo<AwardRow>& row) { return row.param.name; });

struct WorthRow {
    const char* name;
    // A raw number, as in AwardRow; here the cast selects the WorthType overload.
    int worth;
    FlyDestinationType expected;
};

class WorthFlyTargetTest : public ::testing::TestWithParam<WorthRow> {};

TEST_P(WorthFlyTargetTest, MapsToItsCounter) {
    EXPECT_EQ(FlyTargetExtensions::ToFlyDestinationType(static_cast<WorthType>(GetParam().worth)),
              GetParam().expected);
}

// Covers 20 to 32 without a gap, then the separate values 1000 and 1001, and 33 as a number just
// past the run. The two overloads do not agree on buildings: the award kind gives NoTarget, while
// the worth kind gives Warehouse.
INSTANTIATE_TEST_SUITE_P(FlyTargets, WorthFlyTargetTest,
                         ::testing::Values(WorthRow{"None", 0, FlyDestinationType::NoTarget},
                                           WorthRow{"Soft", 20, FlyDestinationType::SoftCoins},
                                           WorthRow{"Hard", 21, FlyDestinationType::PremiumCoins},
                                           WorthRow{"Products", 22, FlyDestinationType::Warehouse},
                                           WorthRow{"Key", 23, FlyDestinationType::KeyCurrency},
                                           WorthRow{"Bricks", 24, FlyDestinationType::Brick},
                                           WorthRow{"Building", 25, FlyDestinationType::Warehouse},
                                           WorthRow{"QueltPass", 26, FlyDestinationType::NoTarget},
                                           WorthRow{"Experience", 27, FlyDestinationType::Experience},
                                           WorthRow{"SeedBooster", 28, FlyDestinationType::NoTarget},
                                           WorthRow{"UnlcokBuildingLevel", 29, FlyDestinationType::NoTarget},
                                           WorthRow{"Energy", 30, FlyDestinationType::Energy},
                                           WorthRow{"Workers", 31, FlyDestinationType::Workers},
                                           WorthRow{"EnergyBonusCapacity", 32,
                                                    FlyDestinationType::EnergyCapacity},
                                           WorthRow{"WeeklyPoints", 1000, FlyDestinationType::NoTarget},
                                           WorthRow{"Population", 1001, FlyDestinationType::NoTarget},
                                           WorthRow{"Unknown", 33, FlyDestinationType::NoTarget}),
                         [](const ::testing::TestParamInfo<WorthRow>& row) { return row.param.name; });

}  // namespace reward_extensions_tests
}  // namespace fd
