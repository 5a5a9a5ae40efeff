/*
 * Checks pickers that spread their choices evenly: the random ones choose among the values picked
 * least often so far, and the sequential ones walk a range or a list of lists in order. The random
 * tests seed the shared generator first and compare draws as multisets, since the order within a
 * cycle is left to chance. The sequential tests compare exact sequences, where -1 means that
 * nothing is left to pick.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/collections/BetterIntRandom.h"
#include "core/collections/BetterIntWithPriorities.h"
#include "core/collections/BetterRandom.h"
#include "platform/random/Random.h"

#include <gtest/gtest.h>

namespace fd {
namespace better_random_tests {

// Seeds the global generator before each test, so a failure can be repeated and no test depends on
// the draws of an earlier one.
class BetterRandomTest : public ::testing::Test {
protected:
    void SetUp() override { random::Random::InitState(1234); }

    // Takes the picker by reference, so its pick counts carry over from one call to the next and
    // several draws in a row continue the same cycle.
    template <typename T>
    static std::vector<T> Draw(IBetterRandom<T>& picker, int calls) {
        std::vector<T> drawn;
        for (int i = 0; i < calls; ++i) {
            drawn.push_back(picker.Next());
        }
        return drawn;
    }

    // Drops the order of the draws but keeps repeats, so a value drawn twice in one cycle does not
    // pass for two different ones.
    template <typename T>
    static std::multiset<T> AsSet(const std::vector<T>& values) {
        return std::multiset<T>(values.begin(), values.end());
    }
};

TEST_F(BetterRandomTest, EveryValueComesUpOncePerCycleOverManySeeds) {
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        random::Random::InitState(seed);
        BetterRandom<int> picker(std::vector<int>{10, 20, 30, 40});
        for (int cycle = 0; cycle < 5; ++cycle) {
            const std::vector<int> drawn = Draw(picker, 4);
            ASSERT_EQ(AsSet(drawn), (std::multiset<int>{10, 20, 30, 40}))
                << "seed " << seed << " cycle " << cycle;
        }
    }
}

// Checks the rule call by call, not cycle by cycle: at the moment of a pick, no value seen so far
// may have fewer picks than the chosen one. The lookup of a new value inserts it with 0 during the
// loop, which is allowed because inserting into a std::map leaves its iterators valid.
TEST_F(BetterRandomTest, NeverPicksAValueTwiceBeforeEveryOtherValueHasBeenPickedAsOften) {
    BetterRandom<int> picker(std::vector<int>{1, 2, 3, 4, 5});
    std::map<int, int> picked;
    for (int call = 0; call < 200; ++call) {
        const int value = picker.Next();
        for (const auto& [other, count] : picked) {
            ASSERT_GE(count, picked[value]) << "value " << value << " picked again before " << other;
        }
        ++picked[value];
    }
}

// Six draws leave 1, 2 and 3 with two picks each. The new value starts at 0, so it is the sole
// least picked value for exactly two calls.
TEST_F(BetterRandomTest, ValueAddedLaterIsPickedUntilItCatchesUp) {
    BetterRandom<int> picker(std::vector<int>{1, 2, 3});
    Draw(picker, 6);
    picker.Add(4);
    EXPECT_EQ(picker.Next(), 4);
    EXPECT_EQ(picker.Next(), 4);
    // Everyone has count 2 now: the next four calls cover all four values.
    EXPECT_EQ(AsSet(Draw(picker, 4)), (std::multiset<int>{1, 2, 3, 4}));
}

// The constructor keeps both "a" entries, and each takes its own turn in a cycle. Adding later
// skips values already held, so of "b", "a" and "c" just "c" goes in and the count rises from 3 to
// 4.
TEST_F(BetterRandomTest, RepeatedItemsAreSeparateEntriesButAddRefusesRepeats) {
    BetterRandom<std::string> picker{"a", "a", "b"};
    EXPECT_EQ(picker.Count(), 3);
    for (int cycle = 0; cycle < 4; ++cycle) {
        EXPECT_EQ(AsSet(Draw(picker, 3)), (std::multiset<std::string>{"a", "a", "b"}));
    }
    picker.Add("b");
    picker.AddAll(std::vector<std::string>{"a", "c"});
    EXPECT_EQ(picker.Count(), 4);
    EXPECT_TRUE(picker.Contains("c"));
}

TEST_F(BetterRandomTest, EmptyPickerReturnsTheDefaultValue) {
    BetterRandom<int> numbers;
    EXPECT_EQ(numbers.Next(), 0);
    BetterRandom<std::shared_ptr<int>> objects;
    EXPECT_EQ(objects.Next(), nullptr);
}

TEST_F(BetterRandomTest, RemoveWhereDropsValuesWithTheirCountsAndKeepsTheOthers) {
    BetterRandom<int> picker(std::vector<int>{1, 2, 3});
    Draw(picker, 3);  // every count is 1
    picker.RemoveWhere([](const int& value) { return value == 3; });
    EXPECT_EQ(picker.Count(), 2);
    EXPECT_FALSE(picker.Contains(3));
    // Had the old count of 1 been kept, 3 would tie with 1 and 2 and need not come next. After its
    // pick all counts are 1 again, so three draws give each value once.
    picker.Add(3);  // comes back fresh, with count 0
    EXPECT_EQ(picker.Next(), 3);
    EXPECT_EQ(AsSet(Draw(picker, 3)), (std::multiset<int>{1, 2, 3}));
    picker.Remove(std::vector<int>{7, 1});  // 7 is not held and is skipped
    EXPECT_EQ(picker.Count(), 2);
    EXPECT_FALSE(picker.Contains(1));
}

TEST_F(BetterRandomTest, AfterRemovalTheLeastPickedRemainingValueStillComesFirst) {
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        random::Random::InitState(seed);
        BetterRandom<int> picker(std::vector<int>{1, 2, 3});
        const int picked = picker.Next();
        // Maps 1 to 2, 2 to 3 and 3 to 1, so the removed value always differs from the picked one.
        // As 1 + 2 + 3 = 6, the last value follows by subtraction: picked 2 and removed 3 leave 1.
        // Its count is 0 against 1, so it must come next for any seed.
        const int removed = picked % 3 + 1;  // one of the two never picked
        picker.RemoveWhere([removed](const int& value) { return value == removed; });
        ASSERT_EQ(picker.Count(), 2);
        const int remaining = 6 - picked - removed;
        EXPECT_EQ(picker.Next(), remaining) << "seed " << seed;
    }
}

// The function gives the starting counts 0, 1 and 2. The first pick can be 0 alone, which makes
// them 1, 1, 2; the next two even them out at 2, and from then on a cycle covers all three values.
TEST_F(BetterRandomTest, HeadStartCountsDelayValues) {
    BetterIntRandom picker(0, 3, [](int value) { return value; });
    EXPECT_EQ(picker.Next(), 0);
    EXPECT_EQ(AsSet(Draw(picker, 2)), (std::multiset<int>{0, 1}));
    EXPECT_EQ(AsSet(Draw(picker, 3)), (std::multiset<int>{0, 1, 2}));
}

// The range is half open, so 5 to 8 holds 5, 6 and 7. An empty or reversed range gives a picker
// without values.
TEST_F(BetterRandomTest, IntRangeExcludesItsUpperBound) {
    BetterIntRandom picker(5, 8);
    EXPECT_EQ(picker.Count(), 3);
    EXPECT_EQ(AsSet(Draw(picker, 3)), (std::multiset<int>{5, 6, 7}));
    EXPECT_EQ(BetterIntRandom(4, 4).Count(), 0);
    EXPECT_EQ(BetterIntRandom(4, 2).Count(), 0);
}

// One range with the values expected from it. The length of the expected list also sets how often
// the picker is called.
struct SequenceRow {
    const char* name;
    int min;
    int max;
    bool repeat;
    std::vector<int> expected;
};

class BetterIntOneByOneTest : public ::testing::TestWithParam<SequenceRow> {};

TEST_P(BetterIntOneByOneTest, YieldsTheRangeInOrder) {
    const SequenceRow& row = GetParam();
    BetterIntOneByOne picker(row.min, row.max, row.repeat);
    std::vector<int> drawn;
    for (std::size_t i = 0; i < row.expected.size(); ++i) {
        drawn.push_back(picker.Next());
    }
    EXPECT_EQ(drawn, row.expected);
}

// Without repeating, -1 follows the last value on each further call. An empty range gives -1 even
// when repeating, since there is nothing to start over with.
INSTANTIATE_TEST_SUITE_P(Pickers, BetterIntOneByOneTest,
                         ::testing::Values(SequenceRow{"Once", 5, 8, false, {5, 6, 7, -1, -1}},
                                           SequenceRow{"Repeating", 5, 8, true, {5, 6, 7, 5, 6, 7, 5}},
                                           SequenceRow{"EmptyRepeating", 3, 3, true, {-1, -1}},
                                           SequenceRow{"Reversed", 8, 5, false, {-1}}),
                         [](const ::testing::TestParamInfo<SequenceRow>& row) { return row.param.name; });

struct PriorityRow {
    const char* name;
    std::vector<std::vector<int>> lists;
    bool repeat;
    std::vector<int> expected;
};

class BetterIntWithPrioritiesTest : public ::testing::TestWithParam<PriorityRow> {};

TEST_P(BetterIntWithPrioritiesTest, WalksTheListsInOrder) {
    const PriorityRow& row = GetParam();
    BetterIntWithPriorities picker(std::make_shared<std::vector<std::vector<int>>>(row.lists), row.repeat);
    std::vector<int> drawn;
    for (std::size_t i = 0; i < row.expected.size(); ++i) {
        drawn.push_back(picker.Next());
    }
    EXPECT_EQ(drawn, row.expected);
}

// When repeating, the last list decides what happens at the end: with one entry the walk starts
// again at the first list, with more it goes round in that last list. An empty list ends the walk
// where it stands, so in {1}, {}, {2} the 2 is never reached.
INSTANTIATE_TEST_SUITE_P(
    Pickers, BetterIntWithPrioritiesTest,
    ::testing::Values(PriorityRow{"OnceThroughAll", {{1, 2}, {3}}, false, {1, 2, 3, -1, -1}},
                      PriorityRow{"LastListOfOneRestartsTheWalk", {{1, 2}, {3}}, true, {1, 2, 3, 1, 2, 3, 1}},
                      PriorityRow{"LongerLastListRepeatsItself", {{1}, {2, 3}}, true, {1, 2, 3, 2, 3, 2, 3}},
                      PriorityRow{"EmptyListStopsTheWalk", {{}, {1}}, true, {-1, -1}},
                      PriorityRow{"EmptyListInTheMiddle", {{1}, {}, {2}}, false, {1, -1, -1}},
                      PriorityRow{"NoLists", {}, true, {-1}}),
    [](const ::testing::TestParamInfo<PriorityRow>& row) { return row.param.name; });

// The picker shares the caller's lists and reads them at each call. The changed second entry and
// the list appended after the first pick are therefore both seen. A null pointer behaves like
// having no lists and gives -1.
TEST(BetterIntWithPrioritiesLiveTest, SeesLaterChangesToTheCallersLists) {
    auto lists = std::make_shared<std::vector<std::vector<int>>>(std::vector<std::vector<int>>{{1, 2}});
    BetterIntWithPriorities picker(lists, false);
    EXPECT_EQ(picker.Next(), 1);
    (*lists)[0][1] = 9;
    lists->push_back({4});
    EXPECT_EQ(picker.Next(), 9);
    EXPECT_EQ(picker.Next(), 4);
    EXPECT_EQ(picker.Next(), -1);
    EXPECT_EQ(BetterIntWithPriorities(nullptr, true).Next(), -1);
}

}  // namespace better_random_tests
}  // namespace fd
