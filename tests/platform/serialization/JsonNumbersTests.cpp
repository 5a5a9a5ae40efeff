/*
 * Checks which JSON numbers fit a C++ field and which give no value. A table reads one JSON text
 * at four integer widths, mostly at or next to the limits, and a separate test covers float and
 * double. The rule behind the rows is that a fraction is cut toward zero first and the result must
 * then fit the type, while texts, booleans, null and objects are not converted.
 */
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/serialization/JsonNumbers.h"

#include <gtest/gtest.h>

namespace fd::serialization {
namespace json_numbers_tests {

// One JSON text read as each integer width; none where it does not fit.
struct IntegerRow {
    const char* name;
    const char* json;
    // The signed results share one wide type and the unsigned ones another, so a row can state its
    // values without casts.
    std::optional<std::int64_t> asInt32;
    std::optional<std::int64_t> asInt64;
    std::optional<std::uint64_t> asUint8;
    std::optional<std::uint64_t> asUint64;
};

class IntegerAsTest : public ::testing::TestWithParam<IntegerRow> {};

// Converts a result to the wide type of its column; signedness stays the same, so no value
// changes. It also lets an 8-bit result print as a number and not as a character.
template <typename T, typename Expected>
std::optional<Expected> Widened(const nlohmann::json& json) {
    const std::optional<T> value = IntegerAs<T>(json);
    return value ? std::optional<Expected>(static_cast<Expected>(*value)) : std::nullopt;
}

TEST_P(IntegerAsTest, TakesOnlyNumbersThatFitTheField) {
    const nlohmann::json json = nlohmann::json::parse(GetParam().json);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((Widened<std::int32_t, std::int64_t>(json)), GetParam().asInt32);
    EXPECT_EQ((Widened<std::int64_t, std::int64_t>(json)), GetParam().asInt64);
    EXPECT_EQ((Widened<std::uint8_t, std::uint64_t>(json)), GetParam().asUint8);
    EXPECT_EQ((Widened<std::uint64_t, std::uint64_t>(json)), GetParam().asUint64);
}

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
// Taken from numeric_limits because -9223372036854775808 is a minus applied to a literal that is
// too large for the type.
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::uint64_t kUint64Max = std::numeric_limits<std::uint64_t>::max();
constexpr std::nullopt_t none = std::nullopt;

// Cutting comes before the range check: -0.5 becomes 0 and fits even the unsigned types, while
// -5.7 becomes -5 and does not. FloatAtTwoTo63 is one above the largest int64_t. That limit rounds
// up to the same double, so a "not greater than" check in double would wrongly let it through.
INSTANTIATE_TEST_SUITE_P(
    Rows, IntegerAsTest,
    ::testing::Values(
        IntegerRow{"Zero", "0", 0, 0, 0u, 0u}, IntegerRow{"Small", "42", 42, 42, 42u, 42u},
        IntegerRow{"Negative", "-1", -1, -1, none, none},
        IntegerRow{"Int32Max", "2147483647", kInt32Max, kInt32Max, none, 2147483647u},
        IntegerRow{"JustAboveInt32", "2147483648", none, 2147483648, none, 2147483648u},
        IntegerRow{"Int32Min", "-2147483648", kInt32Min, kInt32Min, none, none},
        IntegerRow{"JustBelowInt32", "-2147483649", none, -2147483649, none, none},
        IntegerRow{"Uint8Max", "255", 255, 255, 255u, 255u},
        IntegerRow{"JustAboveUint8", "256", 256, 256, none, 256u},
        IntegerRow{"Int64Max", "9223372036854775807", none, kInt64Max, none, 9223372036854775807u},
        IntegerRow{"Int64Min", "-9223372036854775808", none, kInt64Min, none, none},
        IntegerRow{"Uint64Max", "18446744073709551615", none, none, none, kUint64Max},
        IntegerRow{"BeyondUint64", "18446744073709551616", none, none, none, none},
        IntegerRow{"Huge", "1e100", none, none, none, none},
        IntegerRow{"HugeNegative", "-1e100", none, none, none, none},
        IntegerRow{"Tiny", "1e-100", 0, 0, 0u, 0u}, IntegerRow{"WholeFloat", "5.0", 5, 5, 5u, 5u},
        IntegerRow{"FractionTruncates", "5.7", 5, 5, 5u, 5u},
        IntegerRow{"NegativeFractionTruncates", "-5.7", -5, -5, none, none},
        IntegerRow{"NegativeFractionAboveMinusOne", "-0.5", 0, 0, 0u, 0u},
        IntegerRow{"FloatAboveInt32", "3e9", none, 3000000000, none, 3000000000u},
        IntegerRow{"FloatAtTwoTo63", "9223372036854775808.0", none, none, none, 9223372036854775808u},
        IntegerRow{"Text", "\"5\"", none, none, none, none},
        IntegerRow{"Boolean", "true", none, none, none, none},
        IntegerRow{"Null", "null", none, none, none, none},
        IntegerRow{"Object", "{}", none, none, none, none}),
    [](const ::testing::TestParamInfo<IntegerRow>& row) { return std::string(row.param.name); });

TEST(FiniteFloatTest, TakesNumbersWithinTheRangeOfFloat) {
    EXPECT_EQ(FiniteFloat(nlohmann::json::parse("0.5")), 0.5f);
    EXPECT_EQ(FiniteFloat(nlohmann::json::parse("-3")), -3.0f);
    EXPECT_EQ(FiniteFloat(nlohmann::json::parse("3.4e38")), 3.4e38f);
    // Above the largest float, about 3.40e38, though well within double. The range has to be
    // checked before narrowing, since converting an out-of-range double to float is undefined.
    EXPECT_EQ(FiniteFloat(nlohmann::json::parse("1e39")), std::nullopt);
    EXPECT_EQ(FiniteFloat(nlohmann::json::parse("-1e300")), std::nullopt);
    EXPECT_EQ(FiniteFloat(nlohmann::json::parse("\"1\"")), std::nullopt);
    // Built from a double directly, because JSON text cannot spell infinity or NaN.
    EXPECT_EQ(FiniteFloat(nlohmann::json(std::numeric_limits<double>::infinity())), std::nullopt);
    // The same size of number that FiniteFloat refuses is fine as a double.
    EXPECT_EQ(FiniteDouble(nlohmann::json::parse("1e300")), 1e300);
    EXPECT_EQ(FiniteDouble(nlohmann::json(std::numeric_limits<double>::quiet_NaN())), std::nullopt);
}

}  // namespace json_numbers_tests
}  // namespace fd::serialization
