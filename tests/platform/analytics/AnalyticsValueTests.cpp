/*
 * Pins down the text form of analytics values and the behaviour of the ordered parameter map that
 * holds them. Both rest on a variant, so the tests check which alternative a value landed in as
 * well as how it prints.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsValue.h"

#include <gtest/gtest.h>

namespace fd::analytics {
namespace analytics_value_tests {

// A value and the exact text ValueText must give for it; the name labels the row in test output.
struct TextCase {
    const char* name;
    Value value;
    std::string text;
};

class ValueTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ValueTextTest, GivesTheDefaultTextForm) {
    EXPECT_EQ(ValueText(GetParam().value), GetParam().text);
}

// Null prints as empty text, booleans are capitalised, and a whole float has no decimal part:
// 25.0f gives "25". The Long row, 9000000000, does not fit in 32 bits, so narrowing on the way
// would show.
INSTANTIATE_TEST_SUITE_P(
    Forms, ValueTextTest,
    ::testing::Values(TextCase{"Null", Value{}, ""}, TextCase{"True", Value(true), "True"},
                      TextCase{"False", Value(false), "False"},
                      TextCase{"NegativeInt", Value(std::int32_t{-42}), "-42"},
                      TextCase{"Long", Value(std::int64_t{9'000'000'000}), "9000000000"},
                      TextCase{"WholeFloat", Value(25.0f), "25"},
                      // the float nearest 0.1 reads back from "0.1", not from its double expansion
                      TextCase{"FractionFloat", Value(0.1f), "0.1"}, TextCase{"Double", Value(2.5), "2.5"},
                      TextCase{"Text", Value(std::string("Coins")), "Coins"}),
    [](const ::testing::TestParamInfo<TextCase>& row) { return std::string(row.param.name); });

TEST(ParameterMapTest, KeepsFirstSetOrderAndReplacesInPlace) {
    ParameterMap map;
    map.Set("b", std::int32_t{1});
    map.Set("a", "x");
    // Setting "b" again changes its value but not its place, so the names stay b, a rather than
    // becoming a, b.
    map.Set("b", std::int32_t{2});

    std::vector<std::string> names;
    for (const auto& [name, value] : map) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a"}));
    ASSERT_NE(map.Find("b"), nullptr);
    // Variants compare equal only when they hold the same alternative, so a 2 stored as a 64-bit
    // integer would fail here.
    EXPECT_EQ(*map.Find("b"), Value(std::int32_t{2}));
}

// A string literal is a pointer, which C++ converts to bool by a built-in conversion that can win
// over building a std::string. Both the Set and the initializer-list routes must keep text as
// text.
TEST(ParameterMapTest, TextLiteralIsTextNotBoolean) {
    ParameterMap map;
    map.Set("shown", "true");
    ASSERT_NE(map.Find("shown"), nullptr);
    EXPECT_TRUE(std::holds_alternative<std::string>(*map.Find("shown")));

    const ParameterMap listed{{"k", Value(std::string("v"))}};
    EXPECT_TRUE(std::holds_alternative<std::string>(*listed.Find("k")));
}

TEST(ParameterMapTest, RemoveReportsWhetherTheNameWasThere) {
    ParameterMap map{{"a", Value(true)}, {"b", Value(false)}};
    EXPECT_TRUE(map.Remove("a"));
    // The second removal finds nothing and says so, leaving the other entry alone.
    EXPECT_FALSE(map.Remove("a"));
    EXPECT_EQ(map.Size(), 1u);
    EXPECT_FALSE(map.Contains("a"));
    EXPECT_TRUE(map.Contains("b"));
}

// The parameter's constructor faces the same pointer-to-bool conversion; "0" must stay a string
// and print as "0", not "True".
TEST(FirebaseParameterTest, TextLiteralStaysText) {
    const FirebaseParameter parameter("stage", "0");
    EXPECT_TRUE(std::holds_alternative<std::string>(parameter.value));
    EXPECT_EQ(ValueText(parameter.value), "0");
    EXPECT_EQ(ValueText(FirebaseParameter("n", std::int64_t{7}).value), "7");
    EXPECT_EQ(ValueText(FirebaseParameter("d", 0.5).value), "0.5");
}

}  // namespace analytics_value_tests
}  // namespace fd::analytics
