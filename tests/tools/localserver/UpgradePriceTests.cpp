/*
 * Checks how a price is taken from a player's profile and how the price of a building level is
 * found in the unlock data. Both are plain functions on JSON that answer with an optional, but
 * with opposite senses: an empty result means the price was paid in the first and that there is no
 * price in the second. No server or sample file is needed, as each test writes its own data.
 */
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "localserver/UpgradePrice.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace upgrade_price_tests {

using Json = nlohmann::json;

// A price is paid whole, in the parts its kind names, or not at all with the shortage named.
TEST(UpgradePriceTest, APriceIsPaidWholeInThePartsItsKindNamesOrNotAtAll) {
    // The amounts held are small, so the rows can hit them exactly or miss them by one.
    const Json profile = {{"quelt_coins", 50},
                          {"premium_coins", 3},
                          {"gold", 1},
                          {"bricks", 0},
                          {"user_products", {{"1", 5}, {"2", 1}}}};
    struct Row {
        const char* what;
        Json price;
        std::optional<std::string> shortage;  // contains; none: paid
        Json after;                           // the members that change when paid
    };
    // The kinds used are 1 for coins, 3 for products, 5 for both, 10 for gold and 12 for bricks.
    // In the first row 5 - 3 leaves 2 of product 1, and product 2 goes from 1 to 0 and leaves the
    // list. Coins at 0 keep their member.
    const Row rows[] = {
        {"products",
         {{"cost_type", 3}, {"cost_resources", {{"1", 3}, {"2", 1}}}},
         std::nullopt,
         {{"user_products", {{"1", 2}}}}},
        {"coins and products",
         {{"cost_type", 5}, {"cost_soft", 20}, {"cost_resources", {{"1", 5}}}},
         std::nullopt,
         {{"quelt_coins", 30}, {"user_products", {{"2", 1}}}}},
        {"coins only: the products listed are not its kind",
         {{"cost_type", 1}, {"cost_soft", 50}, {"cost_resources", {{"1", 99}}}},
         std::nullopt,
         {{"quelt_coins", 0}}},
        {"keys", {{"cost_type", 10}, {"cost_gold", 1}}, std::nullopt, {{"gold", 0}}},
        {"no kind", {{"cost_soft", 999}}, std::nullopt, Json::object()},
        {"short of a product",
         {{"cost_type", 3}, {"cost_resources", {{"1", 3}, {"2", 2}}}},
         "not enough product 2: 1 held, 2 needed",
         Json::object()},
        {"short of coins beside held products",
         {{"cost_type", 5}, {"cost_soft", 51}, {"cost_resources", {{"1", 1}}}},
         "not enough quelt_coins: 50 held, 51 needed",
         Json::object()},
        {"short of bricks", {{"cost_type", 12}, {"cost_bricks", 1}}, "not enough bricks", Json::object()},
        {"a negative amount", {{"cost_type", 1}, {"cost_soft", -5}}, "negative", Json::object()},
        {"a negative product",
         {{"cost_type", 3}, {"cost_resources", {{"1", -1}}}},
         "cannot be paid",
         Json::object()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // PayPrice() changes the profile it is given, so each row pays from a fresh copy.
        Json paid = profile;
        const std::optional<std::string> shortage = PayPrice(paid, row.price);
        if (row.shortage) {
            ASSERT_TRUE(shortage.has_value());
            EXPECT_NE(shortage->find(*row.shortage), std::string::npos) << *shortage;
            // Matters most for the row that is short of coins but holds the product: the product
            // must not be taken before the coins are checked.
            EXPECT_EQ(paid, profile) << "nothing is taken";
            continue;
        }
        EXPECT_FALSE(shortage.has_value()) << *shortage;
        Json expected = profile;
        // update() replaces top-level members whole, so a row has to list all products that are
        // left and not just the changed ones.
        expected.update(row.after);
        EXPECT_EQ(paid, expected);
    }
}

// The price of a level is that of its copy's row; a level or copy without a row has none.
TEST(UpgradePriceTest, TheLevelsPriceIsThatOfItsCopysRow) {
    // Both rows are for level 2 and differ in the copy, so the price found shows which copy was
    // matched: 7 for the first, 9 for the second.
    const std::string unlocks = Json::array({{{"building_id", 5},
                                              {"unlock_instances_conditions",
                                               {{{{"instance_index", 1},
                                                  {"building_level", 2},
                                                  {"price", {{"cost_type", 1}, {"cost_soft", 7}}}}},
                                                {{{"instance_index", 2},
                                                  {"building_level", 2},
                                                  {"price", {{"cost_type", 1}, {"cost_soft", 9}}}}}}}}})
                                    .dump();
    EXPECT_EQ(UnlockPriceOf(unlocks, 5, 1, 2), (Json{{"cost_type", 1}, {"cost_soft", 7}}));
    EXPECT_EQ(UnlockPriceOf(unlocks, 5, 2, 2), (Json{{"cost_type", 1}, {"cost_soft", 9}}));
    // A missing level, a building that is not listed and a text that is not JSON all give the same
    // empty result, without an exception.
    EXPECT_EQ(UnlockPriceOf(unlocks, 5, 1, 3), std::nullopt);
    EXPECT_EQ(UnlockPriceOf(unlocks, 6, 1, 2), std::nullopt);
    EXPECT_EQ(UnlockPriceOf("not json", 5, 1, 2), std::nullopt);
}

}  // namespace upgrade_price_tests
}  // namespace fd::localserver::test
