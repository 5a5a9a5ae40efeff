/*
 * Checks the conversion of values to text and the strict parsing of decimal text to int32. One
 * table sends each supported kind of value through ToText, where anything absent, be it a null
 * pointer or an empty optional, becomes "null". The other tables fix the shortest float form and
 * the exact limits of the parser, which answers bad text with an empty optional.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vocabulary/TextForm.h"

#include <gtest/gtest.h>

namespace fd {
namespace text_form_tests {

struct WithMember {
    std::string ToString() const { return "member"; }
};

// Colour has no ToString, so its text is the underlying number. Named has a free one, which is
// found through the namespace of the enum and takes precedence over the number.
enum class Colour { Red = 3 };
enum class Named { Value };
std::string ToString(Named) {
    return "free";
}

struct TextCase {
    const char* name;
    std::string actual;
    std::string expected;
};

TEST(ToText, WritesEachKindOfValue) {
    // Typed null pointers are needed next to the bare nullptr, since each type selects its own
    // conversion.
    const char* nullText = nullptr;
    const WithMember* nullObject = nullptr;
    const WithMember object;
    const std::string owned = "owned";
    // The texts are made while the table is built, because the inputs have different types and
    // only their results fit one row type. The int64 row shifts a 64-bit 1, giving 2^40, which no
    // int can hold, and 4000000000u would come out as -294967296 if it were treated as a signed
    // int.
    const std::vector<TextCase> cases = {
        {"string", ToText(owned), "owned"},
        {"string_view", ToText(std::string_view("view")), "view"},
        {"literal", ToText("literal"), "literal"},
        {"c_string", ToText(static_cast<const char*>("c")), "c"},
        {"null_c_string", ToText(nullText), "null"},
        {"nullptr", ToText(nullptr), "null"},
        {"member_ToString", ToText(object), "member"},
        {"free_ToString", ToText(Named::Value), "free"},
        {"pointer", ToText(&object), "member"},
        {"null_pointer", ToText(nullObject), "null"},
        {"unique_ptr", ToText(std::make_unique<WithMember>()), "member"},
        {"empty_shared_ptr", ToText(std::shared_ptr<WithMember>()), "null"},
        {"optional", ToText(std::optional<int>(7)), "7"},
        {"empty_optional", ToText(std::optional<int>()), "null"},
        {"true", ToText(true), "True"},
        {"false", ToText(false), "False"},
        {"char", ToText('z'), "z"},
        {"negative_int", ToText(-12), "-12"},
        {"int64", ToText(std::int64_t{1} << 40), "1099511627776"},
        {"unsigned", ToText(4000000000u), "4000000000"},
        {"float", ToText(1.2f), "1.2"},
        {"double", ToText(0.1), "0.1"},
        {"enum_without_name", ToText(Colour::Red), "3"},
    };
    for (const TextCase& c : cases) {
        // EXPECT lets the loop go on after a mismatch, and the row name tells which kind of value
        // failed.
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
}

struct FloatCase {
    const char* name;
    float value;
    const char* expected;
};

class FloatText : public ::testing::TestWithParam<FloatCase> {};

// The shortest form is the fewest digits that still identify the float. 1.2f is stored as about
// 1.2000000477, yet "1.2" is enough to get the same float back.
TEST_P(FloatText, IsTheShortestForm) {
    EXPECT_EQ(FloatToText(GetParam().value), GetParam().expected);
}

// Whole numbers carry no decimal point, negative zero keeps its sign, and large values switch to
// an exponent with an explicit plus.
const FloatCase kFloatCases[] = {
    {"Whole", 3.0f, "3"},
    {"Fraction", 1.2f, "1.2"},
    {"Negative", -2.5f, "-2.5"},
    {"Zero", 0.0f, "0"},
    {"NegativeZero", -0.0f, "-0"},
    {"NotExactInBinary", 0.1f, "0.1"},
    {"Large", 1e20f, "1e+20"},
    {"NaN", std::numeric_limits<float>::quiet_NaN(), "NaN"},
    {"Infinity", std::numeric_limits<float>::infinity(), "Infinity"},
    {"NegativeInfinity", -std::numeric_limits<float>::infinity(), "-Infinity"},
};

INSTANTIATE_TEST_SUITE_P(Table, FloatText, ::testing::ValuesIn(kFloatCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct ParseCase {
    const char* name;
    const char* text;
    // An empty optional means the text must be refused.
    std::optional<std::int32_t> expected;
};

class DecimalInt32 : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DecimalInt32, Parses) {
    EXPECT_EQ(ParseDecimalInt32(GetParam().text), GetParam().expected);
}

// Blanks and tabs are skipped at both ends but not inside or after the sign, and one leading plus
// or minus is allowed. Leading zeros do not mean octal: "007" is 7. Both int32 limits parse, and
// the next number beyond each yields nothing instead of wrapping or being clamped.
const ParseCase kParseCases[] = {
    {"Plain", "42", 42},
    {"Negative", "-7", -7},
    {"PlusSign", "+5", 5},
    {"Blanks", " \t12 ", 12},
    {"LeadingZeros", "007", 7},
    {"Max", "2147483647", 2147483647},
    {"Min", "-2147483648", std::numeric_limits<std::int32_t>::min()},
    {"AboveMax", "2147483648", std::nullopt},
    {"BelowMin", "-2147483649", std::nullopt},
    {"LetterInside", "4x2", std::nullopt},
    {"Empty", "", std::nullopt},
    {"OnlyBlanks", "  ", std::nullopt},
    {"OnlySign", "-", std::nullopt},
    {"TwoSigns", "+-3", std::nullopt},
    {"BlankAfterSign", "- 3", std::nullopt},
    {"Hex", "0x10", std::nullopt},
    {"Decimal", "1.0", std::nullopt},
    {"BlankInside", "4 2", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Table, DecimalInt32, ::testing::ValuesIn(kParseCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace text_form_tests
}  // namespace fd
