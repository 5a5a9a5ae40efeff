/*
 * Checks how a price is read from the server's JSON, each row giving a text and either the
 * expected price or the fact that reading throws. Absent and null members keep their defaults,
 * while a wrong type, an amount out of range or a malformed product id fails the whole price.
 */
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "data/serialization/PriceJson.h"
#include "vocabulary/Price.h"

#include <gtest/gtest.h>

namespace fd {
namespace price_json_tests {

struct PriceJsonCase {
    const char* name;
    const char* json;
    bool reads;
    // A row that leaves out the members from here on expects the defaults of a Price. No products
    // at all and an empty set of products are different values.
    PriceType type = PriceType::None;
    int soft = 0, hard = 0, keys = 0, bricks = 0, energy = 0;
    std::optional<Price::ProductAmounts> products = std::nullopt;
};

class PriceJson : public ::testing::TestWithParam<PriceJsonCase> {};

TEST_P(PriceJson, ReadsTheServersForm) {
    const PriceJsonCase& c = GetParam();
    const nlohmann::json json = nlohmann::json::parse(c.json);
    if (!c.reads) {
        // The text was parsed above, outside this check, so only the conversion to a price can
        // satisfy it.
        EXPECT_THROW(static_cast<void>(json.get<Price>()), std::exception);
        return;
    }
    const Price price = json.get<Price>();
    EXPECT_EQ(price.PriceType, c.type);
    EXPECT_EQ(price.SoftPrice, c.soft);
    EXPECT_EQ(price.HardPrice, c.hard);
    EXPECT_EQ(price.KeysPrice, c.keys);
    EXPECT_EQ(price.BrickPrice, c.bricks);
    EXPECT_EQ(price.EnergyPrice, c.energy);
    EXPECT_EQ(price.ProductsPrice, c.products);
    EXPECT_FALSE(price.IgnoreWarehouse);
}

// The cost_type is a code of the server and not a set of flags: 3 gives Resources alone, and 7
// gives Soft, Hard and Resources. The JSON library keeps object keys sorted as text, so product 12
// comes before 7. 3000000000 is above 2147483647, the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    ServerForms, PriceJson,
    ::testing::Values(
        PriceJsonCase{"EveryMember",
                      R"({"cost_soft":1,"cost_hard":2,"cost_gold":3,"cost_bricks":4,"cost_energy":5,
                          "cost_resources":{"7":3,"12":1},"cost_type":7})",
                      true, PriceType::Soft | PriceType::Hard | PriceType::Resources, 1, 2, 3, 4, 5,
                      Price::ProductAmounts{{12, 1}, {7, 3}}},
        // The server's code 10 is keys, not the flag value 16.
        PriceJsonCase{"KeyCode", R"({"cost_gold":8,"cost_type":10})", true, PriceType::Key, 0, 0, 8},
        PriceJsonCase{"NullsAndAbsentKeepDefaults", R"({"cost_soft":null,"cost_resources":null})", true},
        PriceJsonCase{"EmptyProductsAreNotNone", R"({"cost_resources":{},"cost_type":3})", true,
                      PriceType::Resources, 0, 0, 0, 0, 0, Price::ProductAmounts{}},
        PriceJsonCase{"ProductIdNotANumber", R"({"cost_resources":{"wood":3}})", false},
        PriceJsonCase{"ProductIdWithTail", R"({"cost_resources":{"7x":3}})", false},
        PriceJsonCase{"ProductAmountAsText", R"({"cost_resources":{"7":"3"}})", false},
        PriceJsonCase{"ProductsAsArray", R"({"cost_resources":[7,3]})", false},
        PriceJsonCase{"AmountBeyondInt", R"({"cost_soft":3000000000})", false},
        PriceJsonCase{"TypeAsText", R"({"cost_type":"1"})", false},
        PriceJsonCase{"NotAnObject", "[1]", false}),
    [](const ::testing::TestParamInfo<PriceJsonCase>& row) { return std::string(row.param.name); });

}  // namespace price_json_tests
}  // namespace fd
