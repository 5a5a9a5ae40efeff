/*
 * Checks that RandomRangeUnique hands out the values from its lower bound up to, but not
 * including, its upper bound without repeats. DrawSorted sorts what it draws, so the expectations
 * do not depend on the random order.
 */
#include <algorithm>
#include <vector>

#include "core/utilities/RandomRangeUnique.h"
#include "platform/random/Random.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace random_range_unique_tests {

std::vector<int> DrawSorted(RandomRangeUnique& range, int count, bool reload) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(range.GetUniqueRandom(reload));
    }
    std::sort(values.begin(), values.end());
    return values;
}

// Each value once per round; an exhausted range gives -1 unless it reloads, an empty one always.
TEST(RandomRangeUniqueTest, EveryValueOnceThenMinusOneOrAFreshRound) {
    random::Random::InitState(7);
    RandomRangeUnique range(0, 3);
    EXPECT_EQ(DrawSorted(range, 3, false), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(range.GetUniqueRandom(false), -1);
    EXPECT_EQ(DrawSorted(range, 3, true), (std::vector<int>{0, 1, 2}));
    // The third draw empties the range and leaves it empty; a refill waits for the next draw that
    // asks for a reload.
    EXPECT_EQ(range.Left(), 0);

    RandomRangeUnique shifted(4, 6);
    EXPECT_EQ(DrawSorted(shifted, 2, false), (std::vector<int>{4, 5}));

    RandomRangeUnique empty(0, 0);
    EXPECT_EQ(empty.GetUniqueRandom(false), -1);
    EXPECT_EQ(empty.GetUniqueRandom(true), -1);
}

}  // namespace random_range_unique_tests
}  // namespace fd::test
