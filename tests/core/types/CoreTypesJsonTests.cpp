/*
 * Checks how ids, integers, enum values and vectors are read from and written to JSON through
 * nlohmann's get and implicit conversion. Good input is compared by value, and each written form
 * is read back to prove the round trip. Bad input is run through one shared helper that turns a
 * BadInputError into its message, so the tables can state which part of the input the message has
 * to contain. The readers differ in strictness: an id accepts a bare number or a decimal text and
 * wraps wide numbers, while an IntValue accepts neither a bare number nor a text and rejects
 * numbers outside 32 bits.
 */
#include <cstdint>
#include <optional>
#include <string>

#include "core/types/BadInputError.h"
#include "core/types/CoreTypesJson.h"
#include "core/types/EnumValue.h"
#include "vocabulary/Id.h"
#include "vocabulary/IntValue.h"
#include "vocabulary/Vector2F.h"

#include <gtest/gtest.h>

namespace fd {
namespace core_types_json_tests {

using nlohmann::json;

// Declared but never defined: Id uses the type only to tell one kind of id from another, so an
// incomplete type is enough.
struct MapObject;
using MapObjectId = Id<MapObject>;

// Runs `read` and returns the BadInputError message, or nullopt when nothing was thrown.
template <typename F>
std::optional<std::string> BadInputMessage(F read) {
    // Only BadInputError is turned into a message. An exception of another type, such as a json
    // type error, leaves the helper and fails the test, so a reader that lets one escape does not
    // pass as rejecting its input.
    try {
        read();
    } catch (const BadInputError& error) {
        // The text is copied because the error object, and the buffer behind what(), end with the
        // handler.
        return std::string(error.what());
    }
    return std::nullopt;
}

// --- Id ----------------------------------------------------------------------------------------

struct IdJsonCase {
    const char* name;
    const char* text;
    int value;
};

class IdFromJson : public ::testing::TestWithParam<IdJsonCase> {};

TEST_P(IdFromJson, ReadsNumbersAndDecimalTexts) {
    EXPECT_EQ(json::parse(GetParam().text).get<MapObjectId>().Value(), GetParam().value);
}

// Numbers keep their low 32 bits, read as a signed int: 4294967338 is 2^32 + 42 and gives 42,
// -4294967254 + 2^32 gives 42, and 18446744073709551615 has all bits set and gives -1. An object
// without the value member reads as id 0 and does not fail.
const IdJsonCase kIdJsonCases[] = {
    {"Number", "42", 42},
    {"Text", "\"42\"", 42},
    {"NegativeNumber", "-7", -7},
    {"NegativeText", "\"-7\"", -7},
    {"NumberAbove32BitsWraps", "4294967338", 42},
    {"NumberAboveInt64Wraps", "18446744073709551615", -1},
    {"NegativeNumberBelow32BitsWraps", "-4294967254", 42},
    {"ObjectWithNumber", R"({"value": 12})", 12},
    {"ObjectWithText", R"({"value": "12"})", 12},
    {"ObjectWithoutValue", "{}", 0},
};

// The row name becomes part of the test name, so it must be unique within the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, IdFromJson, ::testing::ValuesIn(kIdJsonCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct BadJsonCase {
    const char* name;
    const char* text;
    const char* messagePart;  // the error names the bad input
};

class IdFromBadJson : public ::testing::TestWithParam<BadJsonCase> {};

TEST_P(IdFromBadJson, ThrowsBadInputNamingIt) {
    const json input = json::parse(GetParam().text);
    // The input is parsed outside the lambda, so the helper covers the conversion alone. The
    // result is dropped because only the exception matters here.
    const auto message = BadInputMessage([&] { (void)input.get<MapObjectId>(); });
    // This has to be an ASSERT: with no message the test must stop before the optional is
    // dereferenced below.
    ASSERT_TRUE(message.has_value()) << "no BadInputError for " << GetParam().text;
    EXPECT_NE(message->find(GetParam().messagePart), std::string::npos) << *message;
}

// A text is held to the int range although a number wraps: "4294967338" fails here, while the bare
// number 4294967338 reads as 42. Inputs that are neither whole number nor text are quoted as
// compact JSON, so {"value": [2]} is expected back without the blank.
const BadJsonCase kBadIdCases[] = {
    {"TextNotANumber", "\"4a\"", "failed to parse id from string '4a'"},
    {"TextOutOfRange", "\"4294967338\"", "failed to parse id from string '4294967338'"},
    {"ObjectWithBadText", R"({"value": "x1"})", "failed to parse id from string 'x1'"},
    {"Fraction", "1.5", "1.5"},
    {"Bool", "true", "true"},
    {"Null", "null", "null"},
    {"Array", "[1]", "[1]"},
    {"ObjectWithArray", R"({"value": [2]})", R"({"value":[2]})"},
};

INSTANTIATE_TEST_SUITE_P(Table, IdFromBadJson, ::testing::ValuesIn(kBadIdCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(IdJson, WritesTheValueMemberAndReadsItBack) {
    // Writing always gives the object form, even though the reader also takes a bare number or a
    // text.
    const json written = MapObjectId(-5);
    EXPECT_EQ(written, json::parse(R"({"value": -5})"));
    EXPECT_EQ(written.get<MapObjectId>(), MapObjectId(-5));
}

// --- IntValue ----------------------------------------------------------------------------------

TEST(IntValueJson, RoundTripsThroughTheValueMember) {
    const json written = IntValue(2147483647);
    EXPECT_EQ(written, json::parse(R"({"value": 2147483647})"));
    EXPECT_EQ(written.get<IntValue>(), 2147483647);
    // The lowest int is spelled as -2147483647 - 1 because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    EXPECT_EQ(json::parse(R"({"value": -2147483648})").get<IntValue>().Value(), -2147483647 - 1);
    EXPECT_EQ(json::parse("{}").get<IntValue>().Value(), 0);
}

class IntValueFromBadJson : public ::testing::TestWithParam<BadJsonCase> {};

TEST_P(IntValueFromBadJson, ThrowsBadInputNamingIt) {
    const json input = json::parse(GetParam().text);
    const auto message = BadInputMessage([&] { (void)input.get<IntValue>(); });
    ASSERT_TRUE(message.has_value()) << "no BadInputError for " << GetParam().text;
    EXPECT_NE(message->find(GetParam().messagePart), std::string::npos) << *message;
}

// Unlike an id, an IntValue must not wrap: one step past either end of the int range is an
// overflow. The largest unsigned 64-bit number does not fit int64 either, and there the table asks
// only that the number itself is named. The text "5" and the bare number 5 are refused too, though
// both would be valid ids.
const BadJsonCase kBadIntValueCases[] = {
    {"AboveIntRange", R"({"value": 2147483648})", "overflow"},
    {"BelowIntRange", R"({"value": -2147483649})", "overflow"},
    {"AboveInt64", R"({"value": 18446744073709551615})", "18446744073709551615"},
    {"Text", R"({"value": "5"})", R"({"value":"5"})"},
    {"Fraction", R"({"value": 5.5})", "5.5"},
    {"BareNumber", "5", "5"},
};

INSTANTIATE_TEST_SUITE_P(Table, IntValueFromBadJson, ::testing::ValuesIn(kBadIntValueCases),
                         [](const auto& row) { return std::string(row.param.name); });

// --- EnumValue ---------------------------------------------------------------------------------

enum class Small : std::int8_t { Low = -3, High = 100 };

// The underlying type is int8_t, so the accepted range is -128 to 127, not that of int. A plain
// cast would turn 300 into 44 (300 - 256) without notice; the reader has to fail and name 300
// instead.
TEST(EnumValueJson, RoundTripsAndRejectsNumbersOutsideTheUnderlyingType) {
    const json written = EnumValue<Small>(Small::Low);
    EXPECT_EQ(written, json::parse(R"({"value": -3})"));
    EXPECT_EQ(written.get<EnumValue<Small>>().Value(), Small::Low);
    EXPECT_EQ(json::parse(R"({"value": 100})").get<EnumValue<Small>>().Value(), Small::High);

    const auto message =
        BadInputMessage([] { (void)json::parse(R"({"value": 300})").get<EnumValue<Small>>(); });
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find("300"), std::string::npos) << *message;
}

// --- Vector2F ----------------------------------------------------------------------------------

TEST(Vector2FJson, RoundTripsThroughXAndY) {
    // Both numbers are exact in binary, so widening float to the double kept by json loses nothing
    // and plain equality holds.
    const json written = Vector2F(1.5f, -2.0f);
    EXPECT_EQ(written, json::parse(R"({"x": 1.5, "y": -2.0})"));
    EXPECT_EQ(written.get<Vector2F>(), Vector2F(1.5f, -2.0f));
    // Whole JSON numbers are accepted for float members.
    EXPECT_EQ(json::parse(R"({"x": 3, "y": 4})").get<Vector2F>(), Vector2F(3.0f, 4.0f));
    EXPECT_EQ(json::parse(R"({"x": 3})").get<Vector2F>(), Vector2F(3.0f, 0.0f)) << "an absent member stays 0";
}

class Vector2FFromBadJson : public ::testing::TestWithParam<BadJsonCase> {};

TEST_P(Vector2FFromBadJson, ThrowsBadInputNamingIt) {
    const json input = json::parse(GetParam().text);
    const auto message = BadInputMessage([&] { (void)input.get<Vector2F>(); });
    ASSERT_TRUE(message.has_value()) << "no BadInputError for " << GetParam().text;
    EXPECT_NE(message->find(GetParam().messagePart), std::string::npos) << *message;
}

// An absent member is allowed, but a present one must be a number: null and "1" are both refused,
// and the message names the member at fault. The value 1e100 is a valid double yet lies beyond the
// largest float, about 3.4e38, so it is rejected instead of becoming infinity.
const BadJsonCase kBadVectorCases[] = {
    {"TextMember", R"({"x": "1", "y": 2})", R"("x")"},
    {"NullMember", R"({"x": 1, "y": null})", R"("y")"},
    {"Array", "[1,2]", "[1,2]"},
    {"Number", "7", "7"},
    {"MemberBeyondFloat", R"({"x": 1e100, "y": 2})", R"("x")"},
};

INSTANTIATE_TEST_SUITE_P(Table, Vector2FFromBadJson, ::testing::ValuesIn(kBadVectorCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace core_types_json_tests
}  // namespace fd
