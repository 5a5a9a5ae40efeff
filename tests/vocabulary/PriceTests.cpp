/*
 * Checks how a price is built from a worth record, read, changed, split, scaled, added and
 * printed. A price holds a set of kind flags next to separate amounts, and the two are
 * independent: an amount may be present without its flag, and most operations work on the amounts
 * without asking the flags. Reading or changing "the" value needs exactly one kind, while
 * splitting turns a mixed price into prices of one kind each. Products are an optional list of id
 * and count pairs, copied along with the price.
 */
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "vocabulary/Price.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd {
namespace price_tests {

// Sets the flags and amounts without matching them to each other, so a test can build prices whose
// amounts do not belong to their kinds. Products left out mean no list at all, which is different
// from an empty one.
Price Make(PriceType type, int soft, int hard, int keys, int bricks, int energy,
           std::optional<Price::ProductAmounts> products = std::nullopt) {
    Price price;
    price.PriceType = type;
    price.SoftPrice = soft;
    price.HardPrice = hard;
    price.KeysPrice = keys;
    price.BrickPrice = bricks;
    price.EnergyPrice = energy;
    price.ProductsPrice = std::move(products);
    return price;
}

struct FromWorthCase {
    const char* name;
    WorthType type;
    PriceType expectedType;
    int soft, hard, keys, bricks, energy;
    bool products;
};

class PriceFromWorth : public ::testing::TestWithParam<FromWorthCase> {};

TEST_P(PriceFromWorth, TakesTheAmountIntoItsField) {
    const FromWorthCase& c = GetParam();
    // The 7 is an id and the 12 an amount. Only the product case keeps the id, as the pair {7,
    // 12}; the currencies take just the 12.
    const WorthData worth(c.type, 7, 12);
    const Price price(worth);
    EXPECT_EQ(price.PriceType, c.expectedType);
    EXPECT_EQ(price.SoftPrice, c.soft);
    EXPECT_EQ(price.HardPrice, c.hard);
    EXPECT_EQ(price.KeysPrice, c.keys);
    EXPECT_EQ(price.BrickPrice, c.bricks);
    EXPECT_EQ(price.EnergyPrice, c.energy);
    if (c.products) {
        ASSERT_TRUE(price.ProductsPrice.has_value());
        EXPECT_EQ(*price.ProductsPrice, (Price::ProductAmounts{{7, 12}}));
    } else {
        EXPECT_FALSE(price.ProductsPrice.has_value());
    }
}

// The mapping is not one to one: Experience and Energy both fill the energy amount. Building and
// Workers have no field of their own here, so the type becomes None and the 12 is not stored.
INSTANTIATE_TEST_SUITE_P(
    EveryType, PriceFromWorth,
    ::testing::Values(
        FromWorthCase{"Soft", WorthType::Soft, PriceType::Soft, 12, 0, 0, 0, 0, false},
        FromWorthCase{"Hard", WorthType::Hard, PriceType::Hard, 0, 12, 0, 0, 0, false},
        FromWorthCase{"Products", WorthType::Products, PriceType::Resources, 0, 0, 0, 0, 0, true},
        FromWorthCase{"Key", WorthType::Key, PriceType::Key, 0, 0, 12, 0, 0, false},
        FromWorthCase{"Bricks", WorthType::Bricks, PriceType::Brick, 0, 0, 0, 12, 0, false},
        FromWorthCase{"ExperienceIsEnergy", WorthType::Experience, PriceType::Energy, 0, 0, 0, 0, 12, false},
        FromWorthCase{"Energy", WorthType::Energy, PriceType::Energy, 0, 0, 0, 0, 12, false},
        FromWorthCase{"BuildingIsNone", WorthType::Building, PriceType::None, 0, 0, 0, 0, 0, false},
        FromWorthCase{"WorkersIsNone", WorthType::Workers, PriceType::None, 0, 0, 0, 0, 0, false}),
    [](const ::testing::TestParamInfo<FromWorthCase>& row) { return std::string(row.param.name); });

TEST(PriceTest, NoRecordGivesTheEmptyPrice) {
    // The cast gives the null its pointer type and so picks the constructor that takes a record by
    // pointer. That constructor must accept null.
    const Price price(static_cast<const WorthData*>(nullptr));
    EXPECT_EQ(price.PriceType, PriceType::None);
    EXPECT_FALSE(price.ProductsPrice.has_value());
}

TEST(PriceTest, SingleKindValueAndItsChange) {
    struct Row {
        PriceType type;
        int expected;
        int Price::*field;
    };
    const Row rows[] = {{PriceType::Soft, 1, &Price::SoftPrice},
                        {PriceType::Hard, 2, &Price::HardPrice},
                        {PriceType::Key, 3, &Price::KeysPrice},
                        {PriceType::Brick, 4, &Price::BrickPrice},
                        {PriceType::Energy, 5, &Price::EnergyPrice}};
    for (const Row& row : rows) {
        // The five amounts differ, so the returned number shows which field was read: a Key price
        // gives 3, from KeysPrice.
        Price price = Make(row.type, 1, 2, 3, 4, 5);
        EXPECT_EQ(price.GetPriceValue(), row.expected) << PriceTypeName(row.type);
        // The new value replaces the old one and is not added to it: the Key price goes from 3 to
        // 40, not to 43.
        price.ChangePriceValue(40);
        EXPECT_EQ(price.*row.field, 40) << PriceTypeName(row.type);
    }
    const Price products = Make(PriceType::Resources, 0, 0, 0, 0, 0, Price::ProductAmounts{{9, 6}, {8, 1}});
    // For products the value is the count of the first pair, 6, and not the sum 7. Without a list
    // it is 0.
    EXPECT_EQ(products.GetPriceValue(), 6);
    EXPECT_EQ(Make(PriceType::Resources, 0, 0, 0, 0, 0).GetPriceValue(), 0);
}

TEST(PriceTest, MixedKindsWarnAndGiveNothing) {
    engine::ScopedLogCapture capture;
    Price mixed = Make(PriceType::Soft | PriceType::Hard, 5, 6, 0, 0, 0);
    EXPECT_EQ(mixed.GetPriceValue(), 0);
    mixed.ChangePriceValue(9);
    // A price of products alone can be read with GetPriceValue but not changed with
    // ChangePriceValue, which warns and leaves the count at 6.
    Price products = Make(PriceType::Resources, 0, 0, 0, 0, 0, Price::ProductAmounts{{9, 6}});
    products.ChangePriceValue(1);
    EXPECT_EQ(mixed.SoftPrice, 5);
    EXPECT_EQ(mixed.HardPrice, 6);
    EXPECT_EQ(products.ProductsPrice->front().second, 6);
    // One read and two changes give three warnings, in call order. ASSERT is used because the
    // lines below index into the entries.
    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Entries()[0].type, engine::LogType::Warning);
    EXPECT_EQ(capture.Messages()[0],
              "Wrong usage of Price.GetPrice. PriceType must be only in currency, current: [Soft, Hard]");
    EXPECT_EQ(
        capture.Messages()[1],
        "Wrong usage of Price.ChangePriceValue. PriceType must be only in currency, current: [Soft, Hard]");
    EXPECT_EQ(
        capture.Messages()[2],
        "Wrong usage of Price.ChangePriceValue. PriceType must be only in currency, current: [Resources]");
}

TEST(PriceTest, HasTypeNeedsEveryBitAndFlagsReadTheirBits) {
    const Price price = Make(PriceType::Soft | PriceType::ListResources | PriceType::Energy, 0, 0, 0, 0, 0);
    // None has no bits, so there is nothing that could be missing, and each price has it, even an
    // empty one.
    EXPECT_TRUE(price.HasType(PriceType::None));
    EXPECT_TRUE(Price().HasType(PriceType::None));
    EXPECT_TRUE(price.HasType(PriceType::Soft | PriceType::Energy));
    EXPECT_TRUE(price.HasType(WorthData::kWorkersPriceType));
    EXPECT_FALSE(price.HasType(PriceType::Soft | PriceType::Hard));
    EXPECT_TRUE(price.IsNeedSoft());
    // ListResources counts as a need for products just as Resources does, though this price has no
    // product list.
    EXPECT_TRUE(price.IsNeedProducts());
    EXPECT_TRUE(price.IsNeedEnergy());
    EXPECT_FALSE(price.IsNeedHard());
    EXPECT_FALSE(price.IsNeedKey());
    EXPECT_FALSE(price.IsNeedBrick());
}

TEST(PriceTest, SplitFollowsTheTypesOrderAndKeepsTheOtherAmounts) {
    // Flags joined with | keep no order, so the order written here has no effect on the split: the
    // parts come as Soft, Key, Hard, Resources.
    const Price price = Make(PriceType::Resources | PriceType::Hard | PriceType::Soft | PriceType::Key, 1, 2,
                             3, 0, 0, Price::ProductAmounts{{7, 4}});
    const std::vector<Price> parts = price.SplitByFlags();
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].PriceType, PriceType::Soft);
    EXPECT_EQ(parts[1].PriceType, PriceType::Key);
    EXPECT_EQ(parts[2].PriceType, PriceType::Hard);
    EXPECT_EQ(parts[3].PriceType, PriceType::Resources);
    // A part narrows only the type. The Soft part still carries the hard amount of 2, so a reader
    // has to go by PriceType and not by which amounts are above zero.
    EXPECT_EQ(parts[0].HardPrice, 2);
    EXPECT_EQ(parts[3].GetPriceValue(), 4);
}

TEST(PriceTest, CopiesHoldTheirOwnProducts) {
    Price price = Make(PriceType::Resources, 0, 0, 0, 0, 0, Price::ProductAmounts{{7, 4}});
    Price clone = price.Clone();
    Price scaled = price * 3;
    std::vector<Price> parts = price.SplitByFlags();
    // The change comes after the three copies were made. If one of them shared the list, it would
    // now show 99 and not 4.
    price.ProductsPrice->front().second = 99;
    EXPECT_EQ(clone.ProductsPrice->front().second, 4);
    EXPECT_EQ(scaled.ProductsPrice->front().second, 4);
    EXPECT_EQ(parts[0].ProductsPrice->front().second, 4);
}

TEST(PriceTest, MultiplyScalesTheCurrenciesButNotBricksOrProducts) {
    // The factor is applied by field, not by flag: Hard is not among the kinds, yet its 3 becomes
    // 30. Bricks stay at 5 and the product count at 4.
    const Price scaled = Make(PriceType::Soft | PriceType::Brick | PriceType::Resources, 2, 3, 4, 5, 6,
                              Price::ProductAmounts{{7, 4}}) *
                         10;
    EXPECT_EQ(scaled.SoftPrice, 20);
    EXPECT_EQ(scaled.HardPrice, 30);
    EXPECT_EQ(scaled.KeysPrice, 40);
    EXPECT_EQ(scaled.EnergyPrice, 60);
    EXPECT_EQ(scaled.BrickPrice, 5);
    EXPECT_EQ(*scaled.ProductsPrice, (Price::ProductAmounts{{7, 4}}));
}

TEST(PriceTest, SumJoinsKindsAndProductsAndDropsBricks) {
    Price a = Make(PriceType::Soft | PriceType::Brick, 1, 2, 3, 7, 4, Price::ProductAmounts{{9, 1}, {5, 2}});
    a.IgnoreWarehouse = true;
    const Price b = Make(PriceType::Hard | PriceType::Resources, 10, 20, 30, 8, 40,
                         Price::ProductAmounts{{5, 3}, {6, 1}});
    // Amounts are added field by field and the kinds are joined. Bricks are the exception: 7 and 8
    // give 0, although the Brick flag stays in the type. The IgnoreWarehouse flag set on the left
    // side is not carried over either.
    const Price sum = a + b;
    EXPECT_EQ(sum.PriceType, PriceType::Soft | PriceType::Brick | PriceType::Hard | PriceType::Resources);
    EXPECT_EQ(sum.SoftPrice, 11);
    EXPECT_EQ(sum.HardPrice, 22);
    EXPECT_EQ(sum.KeysPrice, 33);
    EXPECT_EQ(sum.EnergyPrice, 44);
    EXPECT_EQ(sum.BrickPrice, 0);
    EXPECT_FALSE(sum.IgnoreWarehouse);
    // Pairs with the same id are merged, here 2 + 3 = 5 for id 5. The left side's order is kept,
    // and ids found only on the right follow at the end.
    EXPECT_EQ(*sum.ProductsPrice, (Price::ProductAmounts{{9, 1}, {5, 5}, {6, 1}}));
}

TEST(PriceTest, JoinOfNoneOneAndMany) {
    EXPECT_FALSE(Price::Join({}).has_value());
    const Price one = Make(PriceType::Brick, 0, 0, 0, 7, 0);
    // The 7 bricks survive, so a single price is passed on as it is. Had it gone through the sum,
    // they would have been dropped.
    EXPECT_EQ(Price::Join({one})->BrickPrice, 7);
    // Two Soft prices of 1 and 2 add up to 3, and the Key price adds its own kind to the type.
    const std::optional<Price> three =
        Price::Join({Make(PriceType::Soft, 1, 0, 0, 0, 0), Make(PriceType::Soft, 2, 0, 0, 0, 0),
                     Make(PriceType::Key, 0, 0, 5, 0, 0)});
    ASSERT_TRUE(three.has_value());
    EXPECT_EQ(three->SoftPrice, 3);
    EXPECT_EQ(three->KeysPrice, 5);
    EXPECT_EQ(three->PriceType, PriceType::Soft | PriceType::Key);
}

TEST(PriceTest, TextForm) {
    // Each product is written with a space before and after it, which gives two spaces between
    // products and one at the end. The hard amount appears although Hard is not among the kinds.
    EXPECT_EQ(
        Make(PriceType::Soft | PriceType::Resources, 5, 1, 2, 0, 0, Price::ProductAmounts{{7, 3}, {9, 1}})
            .ToString(),
        "PriceType: Soft, Resources Soft: 5 Hard: 1 Key: 2 Id:7 Count:3  Id:9 Count:1 ");
    // Without products the text stops right after the key amount, with no trailing space.
    EXPECT_EQ(Price().ToString(), "PriceType: None Soft: 0 Hard: 0 Key: 0");
    EXPECT_EQ(PriceTypeName(WorthData::kWorkersPriceType), "Workers");
}

}  // namespace price_tests
}  // namespace fd
