/*
 * Pins down the rules of the small value types: which conversions compile, how text and wide
 * integers become values, and how failures are carried. The two integer wrappers treat wide input
 * in opposite ways: an Id silently keeps the low 32 bits, while an IntValue goes through a checked
 * conversion that returns a Result. Parsing also returns a Result, so callers test Ok() before
 * they read a side, and reading the wrong side throws. The compile-time rules are static_asserts,
 * so breaking one stops the build and not just a test.
 */
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_set>

#include "core/types/EnumValue.h"
#include "vocabulary/Id.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/IntValue.h"
#include "vocabulary/Result.h"

#include <gtest/gtest.h>

namespace fd {
namespace id_tests {

// Both types stay incomplete; they only serve to make two unrelated Id types.
struct Building;
struct Product;

using BuildingId = Id<Building>;

static_assert(!std::equality_comparable_with<Id<Building>, Id<Product>>,
              "ids of different types must not compare");
// is_convertible_v tests implicit conversion, so this keeps an id from slipping into arithmetic or
// an int parameter unnoticed.
static_assert(!std::is_convertible_v<BuildingId, int>, "an id is read through Value()");
// The three asserts on IntValue block silent narrowing from int64, unsigned and double. Id is
// deliberately different in the tests below, where an int64 and an unsigned both convert
// implicitly.
static_assert(!std::is_convertible_v<std::int64_t, IntValue>, "a 64-bit value goes through FromInt64");
static_assert(!std::is_convertible_v<unsigned, IntValue>);
static_assert(!std::is_convertible_v<double, IntValue>);

// --- Id ----------------------------------------------------------------------------------------

struct IdParseCase {
    const char* name;
    const char* text;
    std::optional<int> value;  // nullopt: the parse fails
};

class IdParse : public ::testing::TestWithParam<IdParseCase> {};

TEST_P(IdParse, ReadsDecimalTextOrNamesTheBadText) {
    const IdParseCase& c = GetParam();
    // Parse reports failure through the Result and not by throwing, so the Ok() check must come
    // before either side is read.
    const Result<BuildingId> result = BuildingId::Parse(c.text);
    if (c.value) {
        ASSERT_TRUE(result.Ok()) << result.Error().message;
        // The first Value() unwraps the Result, the second reads the int inside the id.
        EXPECT_EQ(result.Value().Value(), *c.value);
    } else {
        ASSERT_FALSE(result.Ok());
        // The whole message is compared, so the bad text must appear unchanged between the quotes;
        // for empty input that leaves two adjacent quotes.
        EXPECT_EQ(result.Error().message, "failed to parse id from string '" + std::string(c.text) + "'");
    }
}

// The whole text has to be a number: "4x2" does not stop at 4, and "4.0" is refused although its
// value is whole. 99999999999 exceeds the int range and fails, where the same size of input given
// as an int64 would wrap.
const IdParseCase kIdParseCases[] = {
    {"Plain", "42", 42},
    {"Negative", "-3", -3},
    {"Zero", "0", 0},
    {"Max", "2147483647", 2147483647},
    {"LetterInside", "4x2", std::nullopt},
    {"Empty", "", std::nullopt},
    {"OutOfRange", "99999999999", std::nullopt},
    {"Fraction", "4.0", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Table, IdParse, ::testing::ValuesIn(kIdParseCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Id, ParseErrorQuotesTheText) {
    EXPECT_EQ(BuildingId::Parse("4x2").Error().message, "failed to parse id from string '4x2'");
}

struct WideCase {
    const char* name;
    std::int64_t wide;
    int value;
};

class IdFromInt64 : public ::testing::TestWithParam<WideCase> {};

TEST_P(IdFromInt64, KeepsTheLow32Bits) {
    // Copy initialization is used on purpose: it compiles only while the conversion from int64 is
    // implicit.
    const BuildingId id = GetParam().wide;
    EXPECT_EQ(id.Value(), GetParam().value);
}

// Bits above the lowest 32 are dropped and bit 31 becomes the sign. So 2^31 gives the lowest int,
// 2^32 + 42 gives 42, and 0xFFFFFFFF, with all 32 bits set, gives -1.
const WideCase kWideCases[] = {
    {"InRange", 42, 42},
    {"Negative", -1, -1},
    {"JustAboveIntMax", 2147483648LL, std::numeric_limits<int>::min()},
    {"Above32Bits", (std::int64_t{1} << 32) + 42, 42},
    {"AllOnesLow", 0xFFFFFFFFLL, -1},
};

INSTANTIATE_TEST_SUITE_P(Table, IdFromInt64, ::testing::ValuesIn(kWideCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Id, ConstructionAndText) {
    EXPECT_EQ(BuildingId().Value(), 0);
    EXPECT_EQ(BuildingId(17).Value(), 17);
    const BuildingId fromIntValue = IntValue(9);
    EXPECT_EQ(fromIntValue.Value(), 9);
    // 4294967295 is 2^32 - 1, so the unsigned path wraps to -1 just like the int64 path.
    const BuildingId fromUnsigned = 4294967295u;
    EXPECT_EQ(fromUnsigned.Value(), -1);
    EXPECT_EQ(BuildingId(-25).ToString(), "-25");
}

TEST(Id, EqualityAndHashFollowTheValue) {
    EXPECT_TRUE(BuildingId(5) == BuildingId(5));
    EXPECT_TRUE(BuildingId(5).Equals(BuildingId(5)));
    EXPECT_TRUE(BuildingId(5) != BuildingId(6));
    EXPECT_FALSE(BuildingId(5).Equals(BuildingId(6)));

    // The plain ints convert to ids one by one, and the second 2 is dropped because equality and
    // hash both follow the value.
    std::unordered_set<BuildingId> ids = {1, 2, 2, 3};
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_TRUE(ids.contains(BuildingId(2)));
    // The id hash must equal the hash of the bare int, so code may rely on the two agreeing.
    EXPECT_EQ(std::hash<BuildingId>{}(BuildingId(7)), std::hash<int>{}(7));
}

// An absent id is an empty optional and is not the same as id 0, which is also what a
// default-constructed id holds. Replacing the optional by a 0 marker would make the two
// indistinguishable.
TEST(Id, MissingIdsAreEqualOnlyToEachOther) {
    const std::optional<BuildingId> missing;
    const std::optional<BuildingId> alsoMissing;
    const std::optional<BuildingId> zero = BuildingId(0);
    EXPECT_TRUE(missing == alsoMissing);
    EXPECT_FALSE(missing == zero);
    EXPECT_TRUE(missing != zero);
    EXPECT_TRUE(zero == std::optional<BuildingId>(BuildingId()));
}

TEST(Id, MapObjectIdsAreDistinctIdTypes) {
    static_assert(std::is_same_v<Id_IMapObject, Id<IMapObject>>);
    // The ids of map objects and of map object types are separate types, so mixing them up in a
    // comparison does not compile.
    static_assert(!std::equality_comparable_with<Id_IMapObject, Id_IMapObjectType>);
    const Id_IMapObjectType type = 12;
    std::unordered_set<Id_IMapObject> instances = {Id_IMapObject(1), Id_IMapObject(1)};
    EXPECT_EQ(type.Value(), 12);
    EXPECT_EQ(instances.size(), 1u);
}

// --- IntValue ----------------------------------------------------------------------------------

struct Int64Case {
    const char* name;
    std::int64_t wide;
    bool ok;
};

class IntValueFromInt64 : public ::testing::TestWithParam<Int64Case> {};

TEST_P(IntValueFromInt64, ChecksThe32BitRange) {
    const Int64Case& c = GetParam();
    const Result<IntValue> result = IntValue::FromInt64(c.wide);
    ASSERT_EQ(result.Ok(), c.ok);
    if (c.ok) {
        // The int is widened to int64 for this comparison, so a truncated result would differ from
        // the input and be caught.
        EXPECT_EQ(result.Value().Value(), c.wide);
    } else {
        // The message has to contain both the word overflow and the rejected number in full.
        EXPECT_NE(result.Error().message.find("overflow"), std::string::npos) << result.Error().message;
        EXPECT_NE(result.Error().message.find(std::to_string(c.wide)), std::string::npos)
            << result.Error().message;
    }
}

// Both ends of the int range are accepted and the next number outward is refused, which fixes the
// limits exactly.
const Int64Case kInt64Cases[] = {
    {"Zero", 0, true},
    {"Max", 2147483647LL, true},
    {"Min", -2147483648LL, true},
    {"AboveMax", 2147483648LL, false},
    {"BelowMin", -2147483649LL, false},
    {"Huge", std::numeric_limits<std::int64_t>::max(), false},
};

INSTANTIATE_TEST_SUITE_P(Table, IntValueFromInt64, ::testing::ValuesIn(kInt64Cases),
                         [](const auto& row) { return std::string(row.param.name); });

// IntValue converts implicitly from and to int, so it can stand in for an int; the comparisons
// cover an int on either side.
TEST(IntValue, ConvertsToAndFromIntAndCompares) {
    const IntValue value = 41;
    const int back = value;
    EXPECT_EQ(back, 41);
    EXPECT_EQ(value.Value(), 41);
    EXPECT_TRUE(value == 41);
    EXPECT_TRUE(41 == value);
    EXPECT_TRUE(value != IntValue(40));
    EXPECT_EQ(IntValue(-8).ToString(), "-8");
    EXPECT_EQ(IntValue().Value(), 0);
}

// --- EnumValue and Result ----------------------------------------------------------------------

enum class Sector { Town = 1, Farm = 5 };

TEST(EnumValue, HoldsTheEnumerationValue) {
    const EnumValue<Sector> value = Sector::Farm;
    EXPECT_EQ(value.Value(), Sector::Farm);
    // A default EnumValue holds the zero value even when no enumerator has it: Sector starts at
    // Town = 1, so the result here matches no named sector.
    EXPECT_EQ(EnumValue<Sector>().Value(), Sector{});
}

// A Result converts from either a plain value or an Error. Reading the side that is not there
// throws logic_error instead of returning a default, so a forgotten Ok() check shows up at once.
TEST(Result, ReadingTheAbsentSideIsAProgrammingError) {
    const Result<int> ok = 3;
    const Result<int> failed = Error{"why"};
    EXPECT_TRUE(ok.Ok());
    EXPECT_EQ(ok.Value(), 3);
    EXPECT_THROW((void)ok.Error(), std::logic_error);
    EXPECT_FALSE(failed.Ok());
    EXPECT_EQ(failed.Error().message, "why");
    EXPECT_THROW((void)failed.Value(), std::logic_error);
}

}  // namespace id_tests
}  // namespace fd
