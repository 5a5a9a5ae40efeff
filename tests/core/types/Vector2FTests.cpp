/*
 * Pins down the two notions of equality in Vector2F: Equals and std::hash work on the cell, the
 * integer parts cut toward zero, while operator== compares the floats themselves. Rows of two
 * tables feed the parameterized tests for equality and truncation. The plain tests then follow the
 * cell rule into hashed containers and check the int setters, indexer, length, arithmetic, text
 * and engine conversion. The tests share nothing but constants, so they may run in any order.
 */
#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/utilities/VectorExtensions.h"
#include "vocabulary/Vector2F.h"

#include <gtest/gtest.h>

namespace fd {
namespace vector2_f_tests {

// Two flags are needed because cell equality is the looser one: 1.2 and 1.7 lie in the same cell
// but differ as floats.
struct EqualityCase {
    const char* name;
    Vector2F a;
    Vector2F b;
    bool equals;   // same cell
    bool exactly;  // operator==
};

class Vector2FEquality : public ::testing::TestWithParam<EqualityCase> {};

TEST_P(Vector2FEquality, EqualsComparesCellsAndOperatorComparesFloats) {
    const EqualityCase& c = GetParam();
    EXPECT_EQ(c.a.Equals(c.b), c.equals);
    EXPECT_EQ(c.b.Equals(c.a), c.equals);
    EXPECT_EQ(c.a == c.b, c.exactly);
    EXPECT_EQ(c.a != c.b, !c.exactly);
    // Hashes are compared for equal cells only. Different cells may collide, so nothing can be
    // demanded of their hashes.
    if (c.equals) {
        EXPECT_EQ(std::hash<Vector2F>{}(c.a), std::hash<Vector2F>{}(c.b)) << "equal cells must hash alike";
    }
}

// Read by both tables below, so it has to be defined before them.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Cutting toward zero makes cell 0 wider than the others: it takes in everything between -1 and 1,
// so -0.5 and 0.5 are equal cells while -1.5 falls into cell -1. NaN has the int part 0, which
// gives two NaN positions the same cell although == on them is false.
const EqualityCase kEqualityCases[] = {
    {"SameCellDifferentFloats", {1.2f, 3.9f}, {1.7f, 3.1f}, true, false},
    {"TruncationTowardZeroAcrossZero", {-0.5f, 0.0f}, {0.5f, 0.0f}, true, false},
    {"NegativeCellsDiffer", {-1.5f, 0.0f}, {-0.5f, 0.0f}, false, false},
    {"NeighbourCell", {1.9f, 3.0f}, {2.0f, 3.0f}, false, false},
    {"OnlyYDiffers", {1.0f, 3.0f}, {1.0f, 4.0f}, false, false},
    {"Identical", {2.0f, -2.0f}, {2.0f, -2.0f}, true, true},
    {"SignedZeros", {0.0f, -0.0f}, {-0.0f, 0.0f}, true, true},
    {"NaNIsNeverExactlyEqual", {kNaN, 1.0f}, {kNaN, 1.0f}, true, false},
};

// The row name becomes part of the test name, so names must be unique within the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, Vector2FEquality, ::testing::ValuesIn(kEqualityCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Vector2F, PositionsInOneCellShareOneHashKey) {
    std::unordered_map<Vector2F, std::string> reasons;
    reasons[{1.2f, 3.9f}] = "first";
    // Finds the entry of cell (1, 3) and overwrites its text; operator[] never replaces the key of
    // an entry it finds.
    reasons[{1.7f, 3.1f}] = "second";
    reasons[{2.0f, 3.0f}] = "other cell";

    ASSERT_EQ(reasons.size(), 2u);
    EXPECT_EQ(reasons.at({1.0f, 3.0f}), "second");
    EXPECT_EQ(reasons.find({1.0f, 3.0f})->first, Vector2F(1.2f, 3.9f)) << "the first position stays the key";

    // All three cut to cell (0, 0), so the set drops two of them as duplicates.
    std::unordered_set<Vector2F> cells = {{-0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.9f}};
    EXPECT_EQ(cells.size(), 1u);
    EXPECT_TRUE(cells.contains({0.99f, -0.99f}));
    EXPECT_FALSE(cells.contains({1.0f, 0.0f}));
}

struct TruncationCase {
    const char* name;
    float value;
    int expected;
};

class Vector2FIntParts : public ::testing::TestWithParam<TruncationCase> {};

TEST_P(Vector2FIntParts, TruncateTowardZero) {
    // The same value goes into both components, so one row covers X and Y through the getters and
    // the indexer.
    const Vector2F v(GetParam().value, GetParam().value);
    EXPECT_EQ(v.intX(), GetParam().expected);
    EXPECT_EQ(v.intY(), GetParam().expected);
    EXPECT_EQ(v[0], GetParam().expected);
    EXPECT_EQ(v[1], GetParam().expected);
}

// 3e9 lies above INT_MAX, which is 2147483647. A plain cast of such a float, or of NaN, to int is
// undefined in C++, so the int parts have to clamp and turn NaN into 0.
const TruncationCase kTruncationCases[] = {
    {"Positive", 1.7f, 1},
    {"Negative", -1.7f, -1},
    {"SmallNegative", -0.5f, 0},
    {"Whole", 5.0f, 5},
    {"AboveIntRangeSaturates", 3e9f, INT_MAX},
    {"BelowIntRangeSaturates", -3e9f, INT_MIN},
    {"NaNIsZero", kNaN, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, Vector2FIntParts, ::testing::ValuesIn(kTruncationCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Vector2F, IntSettersAndIndexerStoreTheIntAsFloat) {
    // The halves must disappear: an int setter replaces the whole float, and the exact == would
    // show any fraction left behind.
    Vector2F v(0.5f, 0.5f);
    v.SetIntX(-3);
    v.SetAt(1, 7);
    EXPECT_EQ(v, Vector2F(-3.0f, 7.0f));
    v.SetAt(0, 2);
    v.SetIntY(4);
    EXPECT_EQ(v, Vector2F(2.0f, 4.0f));
}

TEST(Vector2F, IndexOutsideZeroAndOneIsRejected) {
    Vector2F v(1.0f, 2.0f);
    // -1 and 2 are the nearest indexes on either side of the valid range.
    for (const int index : {-1, 2, 100}) {
        SCOPED_TRACE(index);
        EXPECT_THROW((void)v[index], std::invalid_argument);
        EXPECT_THROW(v.SetAt(index, 0), std::invalid_argument);
    }
    // A rejected SetAt must leave both components as they were.
    EXPECT_EQ(v, Vector2F(1.0f, 2.0f));
}

TEST(Vector2F, LengthAndDirection) {
    Vector2F v(3.0f, 4.0f);
    EXPECT_FLOAT_EQ(v.sqrMagnitude(), 25.0f);
    EXPECT_FLOAT_EQ(v.magnitude(), 5.0f);
    // Gives the direction as a new value, 3 / 5 and 4 / 5, whereas Normalize() changes v itself.
    EXPECT_EQ(v.normalized(), Vector2F(0.6f, 0.8f));
    v.Normalize();
    EXPECT_FLOAT_EQ(v.X, 0.6f);
    EXPECT_FLOAT_EQ(v.Y, 0.8f);

    // The length is 0, and 0 / 0 gives NaN. Callers must expect NaN, not a zero vector; isnan is
    // needed because NaN never equals itself.
    const Vector2F zero = Vector2F::zero().normalized();
    EXPECT_TRUE(std::isnan(zero.X));
    EXPECT_TRUE(std::isnan(zero.Y));
}

TEST(Vector2F, ArithmeticIsComponentwise) {
    const Vector2F a(1.5f, -2.0f);
    const Vector2F b(0.5f, 4.0f);
    EXPECT_EQ(a + b, Vector2F(2.0f, 2.0f));
    EXPECT_EQ(a - b, Vector2F(1.0f, -6.0f));
    EXPECT_EQ(-a, Vector2F(-1.5f, 2.0f));
    EXPECT_EQ(a * 2.0f, Vector2F(3.0f, -4.0f));
    EXPECT_EQ(2.0f * a, Vector2F(3.0f, -4.0f));
    EXPECT_EQ(a / 2.0f, Vector2F(0.75f, -1.0f));
    // Division by zero does not throw but follows the float rules, so each infinity keeps the sign
    // of its component.
    const Vector2F byZero = a / 0.0f;
    EXPECT_TRUE(std::isinf(byZero.X) && byZero.X > 0);
    EXPECT_TRUE(std::isinf(byZero.Y) && byZero.Y < 0);
}

TEST(Vector2F, NamedConstants) {
    EXPECT_EQ(Vector2F::one(), Vector2F(1.0f, 1.0f));
    EXPECT_EQ(Vector2F::zero(), Vector2F(0.0f, 0.0f));
    EXPECT_EQ(Vector2F::right(), Vector2F(1.0f, 0.0f));
    EXPECT_EQ(Vector2F::left(), Vector2F(-1.0f, 0.0f));
    EXPECT_EQ(Vector2F::up(), Vector2F(0.0f, 1.0f));
    EXPECT_EQ(Vector2F::down(), Vector2F(0.0f, -1.0f));
}

TEST(Vector2F, TextIsBothNumbersSeparatedByOneBlank) {
    EXPECT_EQ(Vector2F(3.0f, 4.0f).ToString(), "3 4");
    // The float nearest to -0.1 is not exactly -0.1, yet the text must be the short form without
    // trailing digits.
    EXPECT_EQ(Vector2F(1.25f, -0.1f).ToString(), "1.25 -0.1");
}

TEST(Vector2FTest, ConvertsFromAndToTheEngineIntegerVector) {
    // This form of initialization compiles only while the conversion is implicit.
    const Vector2F cell = engine::Vector2Int(3, -4);
    EXPECT_EQ(cell, Vector2F(3.0f, -4.0f));
    // -1.7 becomes -1; rounding down would give -2.
    EXPECT_EQ(VectorExtensions::ToVector2Int(Vector2F(2.9f, -1.7f)), engine::Vector2Int(2, -1));
    EXPECT_EQ(VectorExtensions::ToVector2Int(engine::Vector2(-0.5f, 7.99f)), engine::Vector2Int(0, 7))
        << "engine vectors truncate toward zero as well";
}

}  // namespace vector2_f_tests
}  // namespace fd
