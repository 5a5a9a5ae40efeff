/*
 * Covers WorthData without JSON: its constructors, Clone and the conversion from a Price. The
 * first two tests build items directly and look at defaults, equality and LocalId, which must
 * differ between an item and its clones. The parameterised suite fills a Price with a different
 * amount for each kind and checks that the price's type flag alone picks the amount that is taken.
 */
#include <set>

#include "vocabulary/Price.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd {
namespace worth_data_tests {

TEST(WorthDataTest, NewItemsHaveDefaultsAndDistinctLocalIds) {
    const WorthData first;
    const WorthData second(WorthType::Products, 7, 3);
    EXPECT_EQ(first.Type, WorthType::None);
    EXPECT_EQ(second.Level, 0);
    EXPECT_EQ(second.Sector, BusinessSectorsTypes::Town);
    EXPECT_FALSE(second.IgnoreReward);
    // LocalIds grow in order of construction, so `first` has to be declared before `second`.
    EXPECT_GT(second.LocalId, first.LocalId);
}

TEST(WorthDataTest, ClonesEqualTheOriginalButHaveTheirOwnIdsAndDefaults) {
    WorthData original(WorthType::Building, 10, 1, 2);
    original.IgnoreReward = true;
    original.Sector = BusinessSectorsTypes::Farm;
    const auto a = original.Clone();
    const auto b = original.Clone();
    EXPECT_TRUE(a->IsEqual(original));
    EXPECT_TRUE(a->IsEqual(*b));
    // A set drops duplicates, so size 3 proves that the original and both clones have different
    // ids.
    EXPECT_EQ((std::set<int>{original.LocalId, a->LocalId, b->LocalId}).size(), 3u);
    // Clone carries over what IsEqual compares but not IgnoreReward or Sector: both were changed
    // on the original and are back at their defaults here.
    EXPECT_FALSE(a->IgnoreReward);
    EXPECT_EQ(a->Sector, BusinessSectorsTypes::Town);
    // Differs from the original in the amount alone, 2 instead of 1, which is enough to break
    // equality.
    EXPECT_FALSE(a->IsEqual(WorthData(WorthType::Building, 10, 2, 2)));
}

struct PriceCase {
    const char* name;
    PriceType type;
    std::optional<Price::ProductAmounts> products;
    WorthType expectedType;
    int expectedId;
    int expectedAmount;
};

class WorthFromPriceTest : public ::testing::TestWithParam<PriceCase> {};

TEST_P(WorthFromPriceTest, TakesTheAmountOfTheSingleKind) {
    Price price;
    // Five different amounts, so taking the wrong member shows up as a wrong number instead of
    // passing by chance.
    price.SoftPrice = 11;
    price.HardPrice = 22;
    price.KeysPrice = 33;
    price.BrickPrice = 44;
    price.EnergyPrice = 55;
    price.ProductsPrice = GetParam().products;
    price.PriceType = GetParam().type;
    const WorthData worth(price);
    EXPECT_EQ(worth.Type, GetParam().expectedType);
    EXPECT_EQ(worth.Id, GetParam().expectedId);
    EXPECT_EQ(worth.Amount, GetParam().expectedAmount);
    EXPECT_EQ(worth.Level, 0);
}

// FirstProduct lists product 9 before product 2 and expects 9 with amount 4, so the first entry in
// the list's order counts, not the lowest id. Without products the type is still Products, with id
// and amount 0. A type that is no single kind gives None and amount 0, although the amounts are
// filled in.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WorthFromPriceTest,
    ::testing::Values(PriceCase{"Soft", PriceType::Soft, std::nullopt, WorthType::Soft, 0, 11},
                      PriceCase{"Hard", PriceType::Hard, std::nullopt, WorthType::Hard, 0, 22},
                      PriceCase{"Key", PriceType::Key, std::nullopt, WorthType::Key, 0, 33},
                      PriceCase{"Brick", PriceType::Brick, std::nullopt, WorthType::Bricks, 0, 44},
                      PriceCase{"Energy", PriceType::Energy, std::nullopt, WorthType::Energy, 0, 55},
                      PriceCase{"FirstProduct", PriceType::Resources, Price::ProductAmounts{{9, 4}, {2, 8}},
                                WorthType::Products, 9, 4},
                      PriceCase{"NoProducts", PriceType::Resources, std::nullopt, WorthType::Products, 0, 0},
                      PriceCase{"CombinedFlags", static_cast<PriceType>(3), std::nullopt, WorthType::None, 0,
                                0},
                      PriceCase{"Workers", WorthData::kWorkersPriceType, std::nullopt, WorthType::None, 0, 0},
                      PriceCase{"None", PriceType::None, std::nullopt, WorthType::None, 0, 0}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace worth_data_tests
}  // namespace fd
