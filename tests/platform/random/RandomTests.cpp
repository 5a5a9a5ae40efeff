/*
 * Seeds a generator whose state is shared through static calls, then checks what it draws:
 * repeatable sequences, integer ranges that leave out their upper bound, and float ranges that may
 * touch theirs. Tests that loop over draws seed first, so a failure repeats with the same values.
 */
#include <climits>
#include <set>
#include <vector>

#include "platform/random/Random.h"

#include <gtest/gtest.h>

namespace fd::random {
namespace random_tests {

constexpr int kDraws = 2000;

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(Random::Range(0, 1000));
    }
    // Seeding again rewinds the sequence; without it this loop would compare draws 51 to 100 with
    // the first 50.
    Random::InitState(42);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Random::Range(0, 1000), first[static_cast<std::size_t>(i)]) << "draw " << i;
    }
}

TEST(RandomTest, IntegerRangeExcludesItsUpperBoundAndReachesEveryValue) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) {
        const int value = Random::Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    // The set drops duplicates, so equality proves all five values turned up within kDraws draws.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

struct EmptyRangeRow {
    const char* name;
    int min;
    int max;
};

class RandomEmptyRangeTest : public ::testing::TestWithParam<EmptyRangeRow> {};

// Needs no seed, since one result is allowed: {5, 1} gives 5, and {4, 5} gives 4 because 5 is
// excluded.
TEST_P(RandomEmptyRangeTest, GivesTheLowerBound) {
    EXPECT_EQ(Random::Range(GetParam().min, GetParam().max), GetParam().min);
}

// The row names become test name suffixes, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Random, RandomEmptyRangeTest,
                         ::testing::Values(EmptyRangeRow{"Equal", 3, 3}, EmptyRangeRow{"Reversed", 5, 1},
                                           EmptyRangeRow{"SingleValue", 4, 5}),
                         [](const ::testing::TestParamInfo<EmptyRangeRow>& row) { return row.param.name; });

TEST(RandomTest, WidestIntegerRangeDoesNotOverflow) {
    Random::InitState(3);
    for (int i = 0; i < 100; ++i) {
        // The span is 2^32 - 1, too wide for a 32-bit int.
        const int value = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
    }
}

TEST(RandomTest, FloatsStayWithinTheirBounds) {
    Random::InitState(11);
    for (int i = 0; i < kDraws; ++i) {
        const float unit = Random::Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        const float ranged = Random::Range(2.0f, 4.0f);
        ASSERT_GE(ranged, 2.0f);
        ASSERT_LE(ranged, 4.0f);
    }
    EXPECT_EQ(Random::Range(5.0f, 5.0f), 5.0f);
}

}  // namespace random_tests
}  // namespace fd::random
