/*
 * Reads JSON values into typed C++ fields and checks what comes out: lenient booleans, price
 * codes, integers, floats and ids, followed by a few time and text helpers. The table-driven
 * suites parse one JSON fragment per row and either compare the result with the row's expected
 * value or, when that optional is empty, require the read to throw. Member tests start the target
 * field from a value the read would not produce by accident, so a skipped read can be told from a
 * written one. Each test builds its own JSON and fields, so rows do not depend on their order.
 */
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/helpers/DateTimeUtils.h"
#include "data/helpers/PriceUtility.h"
#include "data/helpers/SerializationExtensions.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/SerializationConverters.h"
#include "data/serialization/ValueReadersJson.h"
#include "vocabulary/Id_IMapObject.h"

#include <gtest/gtest.h>

namespace fd {
namespace value_readers_tests {

// The name becomes the suffix of the generated test, so it has to be unique within the table and
// made of letters, digits or underscores.
struct BoolCase {
    const char* name;
    const char* json;
    std::optional<bool> expected;  // none: the read fails
};

class LenientBool : public ::testing::TestWithParam<BoolCase> {};

TEST_P(LenientBool, ReadsTheServersForms) {
    // Initialised with = rather than braces, because a braced nlohmann::json can turn the parsed
    // value into a one-element array.
    const nlohmann::json json = nlohmann::json::parse(GetParam().json);
    if (GetParam().expected) {
        EXPECT_EQ(ReadLenientBool(json), *GetParam().expected);
    } else {
        // std::exception accepts whatever the reader throws, so this suite fixes that the read
        // fails but not with which error type.
        EXPECT_THROW(ReadLenientBool(json), std::exception);
    }
}

// A number is true when it equals one, so 1 and 1.0 are true while 2, -1 and 0.5 are false. Text
// is true for "true" in mixed case and with blanks around it, but "1" has to match exactly: " 1"
// is false. Unknown or empty text reads as false instead of failing; the rows that throw are the
// object and the array.
INSTANTIATE_TEST_SUITE_P(
    ServerForms, LenientBool,
    ::testing::Values(BoolCase{"JsonTrue", "true", true}, BoolCase{"JsonFalse", "false", false},
                      BoolCase{"NumberOne", "1", true}, BoolCase{"NumberZero", "0", false},
                      BoolCase{"NumberTwo", "2", false}, BoolCase{"NegativeOne", "-1", false},
                      BoolCase{"FloatOne", "1.0", true}, BoolCase{"FloatHalf", "0.5", false},
                      BoolCase{"TextOne", R"("1")", true}, BoolCase{"TextZero", R"("0")", false},
                      BoolCase{"TextTrueMixedCase", R"("TrUe")", true},
                      BoolCase{"TextFalseWithBlanks", R"("  false ")", false},
                      BoolCase{"TextTrueWithBlanks", R"(" true\t")", true},
                      BoolCase{"TextOneWithBlanks", R"(" 1")", false}, BoolCase{"TextYes", R"("yes")", false},
                      BoolCase{"EmptyText", R"("")", false}, BoolCase{"Object", R"({"a":1})", std::nullopt},
                      BoolCase{"Array", "[1]", std::nullopt}),
    [](const ::testing::TestParamInfo<BoolCase>& row) { return std::string(row.param.name); });

struct PriceCase {
    const char* name;
    const char* json;
    std::optional<PriceType> expected;  // none: the read fails
};

class PriceCodes : public ::testing::TestWithParam<PriceCase> {};

// Passes the bare JSON value to ReadPriceType, with no member name around it, so the null rule of
// members plays no part here.
TEST_P(PriceCodes, MapToFlags) {
    const nlohmann::json json = nlohmann::json::parse(GetParam().json);
    if (GetParam().expected) {
        EXPECT_EQ(ReadPriceType(json), *GetParam().expected);
    } else {
        EXPECT_THROW(ReadPriceType(json), std::exception);
    }
}

// The codes are a numbered list and not a bit mask: 3 is Resources alone, while 4 stands for Soft
// and Hard together. Integers without a meaning, such as 9, 0, -3 and 13, give None, but text and
// floats are refused even when they spell a valid code. 4294967300 is 2^32 + 4, so cutting it to
// 32 bits would read it as code 4; the row requires a failure instead.
INSTANTIATE_TEST_SUITE_P(
    ServerForms, PriceCodes,
    ::testing::Values(PriceCase{"Soft", "1", PriceType::Soft}, PriceCase{"Hard", "2", PriceType::Hard},
                      PriceCase{"Resources", "3", PriceType::Resources},
                      PriceCase{"SoftHard", "4", PriceType::Soft | PriceType::Hard},
                      PriceCase{"SoftResources", "5", PriceType::Soft | PriceType::Resources},
                      PriceCase{"HardResources", "6", PriceType::Hard | PriceType::Resources},
                      PriceCase{"All3", "7", PriceType::Soft | PriceType::Hard | PriceType::Resources},
                      PriceCase{"ListResources", "8", PriceType::ListResources},
                      PriceCase{"NineIsNone", "9", PriceType::None}, PriceCase{"Key", "10", PriceType::Key},
                      PriceCase{"Energy", "11", PriceType::Energy},
                      PriceCase{"Brick", "12", PriceType::Brick}, PriceCase{"Zero", "0", PriceType::None},
                      PriceCase{"Negative", "-3", PriceType::None},
                      PriceCase{"Thirteen", "13", PriceType::None},
                      PriceCase{"TextIsRefused", R"("4")", std::nullopt},
                      PriceCase{"FloatIsRefused", "4.0", std::nullopt},
                      PriceCase{"Above32Bits", "4294967300", std::nullopt},
                      PriceCase{"Below32Bits", "-4294967300", std::nullopt}),
    [](const ::testing::TestParamInfo<PriceCase>& row) { return std::string(row.param.name); });

TEST(PriceTypeMember, NullIsSkippedAndTextFailsWithTheTokenMessage) {
    // Starts at Key so that a null wrongly read as None, or as any other code, would show.
    PriceType member = PriceType::Key;
    ReadMember(nlohmann::json::parse(R"({"price_type":null})"), "price_type", member);
    EXPECT_EQ(member, PriceType::Key);
    // A try block is used instead of EXPECT_THROW because the message is compared too. FAIL
    // returns from the test, so the catch below is reached only through an exception.
    try {
        ReadMember(nlohmann::json::parse(R"({"price_type":"2"})"), "price_type", member);
        FAIL() << "a text price code must fail";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "TokenType != Integer");
    }
}

// The member rule every reader shares: an absent or null member, or a value that is no object,
// keeps what the field holds; a present one replaces it, lists whole.
TEST(MemberRule, AbsentNullOrNoObjectKeepsTheFieldAndAPresentMemberReplacesIt) {
    // nlohmann objects keep their keys sorted by default, so "a" comes first, "zz" last and
    // "level" in between; the lookups further down therefore cover both ends of the object.
    const nlohmann::json record =
        nlohmann::json::parse(R"({"level":3,"cleared":null,"ids":[4,5],"none":null,"zz":1,"a":2})");
    // The two lookups differ on null: FindMember returns the null value itself, while
    // FindSetMember treats it like an absent member.
    ASSERT_NE(FindMember(record, "cleared"), nullptr);
    EXPECT_TRUE(FindMember(record, "cleared")->is_null());
    EXPECT_EQ(FindSetMember(record, "cleared"), nullptr);
    EXPECT_EQ(FindMember(record, "lev"), nullptr) << "a prefix of a key is no key";
    EXPECT_EQ(FindMember(record, "levels"), nullptr);
    for (const char* key : {"zz", "a", "level"}) {
        ASSERT_NE(FindSetMember(record, key), nullptr) << key;
    }
    EXPECT_EQ(*FindSetMember(record, "a"), 2);
    // Asking a value that is no object gives nullptr and does not throw, even for the text
    // "level", which equals the key.
    for (const char* text : {"[1,2]", "7", R"("level")", "null"}) {
        EXPECT_EQ(FindMember(nlohmann::json::parse(text), "level"), nullptr) << text;
    }

    // Each start value differs from the record. ids begins as {1} and must end as {4, 5}, which
    // rules out appending; kept goes through a null member, an absent one and an array in place of
    // the object, and must still be 9.
    int level = 1;
    int kept = 9;
    std::vector<int> ids{1};
    std::vector<int> none{8};
    ReadMember(record, "level", level);
    ReadMember(record, "cleared", kept);
    ReadMember(record, "absent", kept);
    ReadMember(nlohmann::json::parse("[1]"), "level", kept);
    ReadListMember(record, "ids", ids);
    ReadListMember(record, "none", none);
    EXPECT_EQ(level, 3);
    EXPECT_EQ(kept, 9);
    EXPECT_EQ(ids, (std::vector<int>{4, 5}));
    EXPECT_EQ(none, (std::vector<int>{8}));
    // A number where a list is expected is an error, unlike null, which is skipped.
    EXPECT_THROW(ReadListMember(record, "level", ids), JsonSerializationError);
}

// Integer members: every number is range-checked against its field; out of range is a conversion
// error and leaves the member as it was.
enum class SmallKind : std::uint8_t { None = 0, Last = 255 };

// One JSON number is read at three widths, each with its own expectation: 256 fits an int and a
// 64-bit field but not the one-byte enumeration, so only asSmallKind is empty in that row.
struct IntegerMemberCase {
    const char* name;
    const char* json;
    std::optional<int> asInt;        // none: the read fails
    std::optional<int> asSmallKind;  // the same member read into a one-byte enumeration
    std::optional<std::int64_t> asLong;
};

class IntegerMembers : public ::testing::TestWithParam<IntegerMemberCase> {};

TEST_P(IntegerMembers, FitTheirFieldOrFail) {
    // The fragment is wrapped as the value of "experience". The first piece has to be a
    // std::string, since two character pointers cannot be joined with +.
    const nlohmann::json json =
        nlohmann::json::parse(std::string(R"({"experience":)") + GetParam().json + "}");
    // These start values are also the expected results of the NullKeepsValue row (-1, 0, -1), so
    // the two have to change together.
    int number = -1;
    SmallKind kind = SmallKind::None;
    std::int64_t wide = -1;
    if (GetParam().asInt) {
        ReadMember(json, "experience", number);
        EXPECT_EQ(number, *GetParam().asInt);
    } else {
        EXPECT_THROW(ReadMember(json, "experience", number), JsonSerializationError);
        EXPECT_EQ(number, -1) << "a failed read leaves the member";
    }
    if (GetParam().asSmallKind) {
        ReadMember(json, "experience", kind);
        EXPECT_EQ(static_cast<int>(kind), *GetParam().asSmallKind);
    } else {
        EXPECT_THROW(ReadMember(json, "experience", kind), JsonSerializationError);
    }
    if (GetParam().asLong) {
        ReadMember(json, "experience", wide);
        EXPECT_EQ(wide, *GetParam().asLong);
    } else {
        EXPECT_THROW(ReadMember(json, "experience", wide), JsonSerializationError);
    }
}

// The rows sit on both sides of each limit, such as 2147483647 and 2147483648 for int.
// 18446744073709551616 is 2^64, which nlohmann stores as a double, so the range check must cover
// floating values as well as integers. Fractions are cut, 12.9 giving 12, and true counts as 1.
// Text fails here even when it spells a number, unlike in the id reader below.
INSTANTIATE_TEST_SUITE_P(
    ServerForms, IntegerMembers,
    ::testing::Values(IntegerMemberCase{"Small", "7", 7, 7, 7},
                      IntegerMemberCase{"Negative", "-7", -7, std::nullopt, -7},
                      IntegerMemberCase{"Int32Max", "2147483647", 2147483647, std::nullopt, 2147483647},
                      IntegerMemberCase{"AboveInt32", "2147483648", std::nullopt, std::nullopt, 2147483648},
                      IntegerMemberCase{"BelowInt32", "-2147483649", std::nullopt, std::nullopt, -2147483649},
                      IntegerMemberCase{"AboveUint64", "18446744073709551616", std::nullopt, std::nullopt,
                                        std::nullopt},
                      IntegerMemberCase{"Huge", "1e100", std::nullopt, std::nullopt, std::nullopt},
                      IntegerMemberCase{"HugeNegative", "-1e100", std::nullopt, std::nullopt, std::nullopt},
                      IntegerMemberCase{"ByteLimit", "255", 255, 255, 255},
                      IntegerMemberCase{"AboveByte", "256", 256, std::nullopt, 256},
                      IntegerMemberCase{"WholeFloat", "12.0", 12, 12, 12},
                      IntegerMemberCase{"FractionTruncates", "12.9", 12, 12, 12},
                      IntegerMemberCase{"BooleanIsOneOrZero", "true", 1, 1, 1},
                      IntegerMemberCase{"NullKeepsValue", "null", -1, 0, -1},
                      IntegerMemberCase{"TextFails", R"("7")", std::nullopt, std::nullopt, std::nullopt},
                      IntegerMemberCase{"ObjectFails", "{}", std::nullopt, std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<IntegerMemberCase>& row) { return std::string(row.param.name); });

// A whole number such as 2 is accepted for a float. 1e100 is beyond the float range of about
// 3.4e38 and must throw rather than become infinity, while a double holds it.
TEST(FloatMembers, FitTheirFieldOrFail) {
    float value = 1.5f;
    ReadMember(nlohmann::json::parse(R"({"speed":2})"), "speed", value);
    EXPECT_EQ(value, 2.0f);
    ReadMember(nlohmann::json::parse(R"({"speed":-0.25})"), "speed", value);
    EXPECT_EQ(value, -0.25f);
    EXPECT_THROW(ReadMember(nlohmann::json::parse(R"({"speed":1e100})"), "speed", value),
                 JsonSerializationError);
    EXPECT_THROW(ReadMember(nlohmann::json::parse(R"({"speed":"1"})"), "speed", value),
                 JsonSerializationError);
    // Neither failed read above touched the field. The exact comparison works because -0.25 has an
    // exact binary form.
    EXPECT_EQ(value, -0.25f);
    double wide = 0.0;
    ReadMember(nlohmann::json::parse(R"({"speed":1e100})"), "speed", wide);
    EXPECT_EQ(wide, 1e100) << "within the range of a double";
}

struct IdCase {
    const char* name;
    const char* json;
    std::optional<int> expected;  // none: the read fails
};

class MapObjectIds : public ::testing::TestWithParam<IdCase> {};

TEST_P(MapObjectIds, ReadFromNumberOrText) {
    const nlohmann::json json = nlohmann::json::parse(std::string(R"({"id":)") + GetParam().json + "}");
    // The start value -1 is what the NullKeepsValue row expects back.
    Id_IMapObject id(-1);
    if (GetParam().expected) {
        ReadMember(json, "id", id);
        EXPECT_EQ(id.Value(), *GetParam().expected);
    } else {
        // The expected message quotes the text '4a', so another failing row with different text
        // would need its own message.
        try {
            ReadMember(json, "id", id);
            FAIL() << "expected a failure";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find("failed to parse id from string '4a'"),
                      std::string::npos)
                << error.what();
        }
    }
}

// Ids accept text as well as numbers, and wide numbers are cut instead of refused: 4294967338 is
// 2^32 + 42 and gives 42, where a plain int member would throw.
INSTANTIATE_TEST_SUITE_P(
    ServerForms, MapObjectIds,
    ::testing::Values(IdCase{"Number", "42", 42}, IdCase{"Text", R"("42")", 42}, IdCase{"Negative", "-7", -7},
                      IdCase{"NegativeText", R"("-7")", -7}, IdCase{"WrapsToLow32Bits", "4294967338", 42},
                      IdCase{"NullKeepsValue", "null", -1}, IdCase{"BadText", R"("4a")", std::nullopt}),
    [](const ::testing::TestParamInfo<IdCase>& row) { return std::string(row.param.name); });

TEST(DateTimeUtils, UnixTimeHelpers) {
    using Ticks = DateTimeUtils::Ticks;
    // 90061 is one day (86400) plus 3661 seconds. For -1 the result wraps into the previous day,
    // giving its last second and not a negative time.
    EXPECT_EQ(DateTimeUtils::GetDayTimeInSecondsFromUnixTimestamp(90061), 3661);
    EXPECT_EQ(DateTimeUtils::GetDayTimeInSecondsFromUnixTimestamp(-1), 86399) << "before the epoch";
    // 19,000,000 ticks make 1.9 seconds, so one tick is 100 ns, and a DateTime built from ticks
    // counts from the Unix epoch.
    EXPECT_EQ(DateTimeUtils::GetUnixTimestamp(DateTimeUtils::DateTime(Ticks(19'000'000))), 1)
        << "1.9 s cut to 1";
    EXPECT_EQ(DateTimeUtils::GetUnixTimestamp(DateTimeUtils::DateTime(Ticks(-19'000'000))), -1)
        << "toward zero";
    EXPECT_EQ(DateTimeUtils::GetUnixTimestamp(DateTimeUtils::ConvertUnixTimestampToDateTime(1'700'000'000)),
              1'700'000'000);
    EXPECT_EQ(DateTimeUtils::GetUnixTimestamp(DateTimeUtils::FromUnixToDateTimeOffset(-86'400)), -86'400);
    // TotalSeconds counts from the start of year 1 and not from 1970; 62,135,596,800 is the number
    // of seconds between the two, and the half second survives.
    EXPECT_DOUBLE_EQ(DateTimeUtils::TotalSeconds(DateTimeUtils::ConvertUnixTimestampToDateTime(0.5)),
                     62'135'596'800.5);
}

TEST(SerializationExtensions, ReadableCell) {
    EXPECT_EQ(SerializationExtensions::ToReadableValue(Vector2F(3.0f, -2.5f)), "3 -2.5");
    // Both sides are parsed before they are compared, so spacing and member order in the produced
    // text do not matter.
    EXPECT_EQ(nlohmann::json::parse(SerializationExtensions::ToJsonString(Vector2F(1.0f, 2.0f))),
              nlohmann::json::parse(R"({"x":1.0,"y":2.0})"));
}

}  // namespace value_readers_tests
}  // namespace fd
