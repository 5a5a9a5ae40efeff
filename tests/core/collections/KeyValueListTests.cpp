/*
 * Pins down a list of key and value pairs that allows repeated keys, keeps insertion order and
 * lets single-key reads and writes act on the first match. Storing goes through two optional
 * arrays: OnBeforeSerialize fills them from the pairs, the JSON conversion moves them, and
 * OnAfterDeserialize rebuilds the pairs and clears them. The repair tests set those arrays
 * directly and capture the log to see what is reported when their lengths differ.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/collections/KeyValueList.h"
#include "core/collections/KeyValueListJson.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fd {
namespace key_value_list_tests {

using ::testing::EndsWith;
using IntList = KeyValueList<int, int>;

// Starts each test with the pairs (1, 10) and (1, 20), so a test can tell by the value whether the
// first or the second pair of a repeated key was touched.
class KeyValueListTest : public ::testing::Test {
protected:
    // Preferences are process-wide, so they are cleared before and after each test to keep one
    // test's state from reaching the next.
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        Logging::Initialize({});
        m_list.Add(1, 10);
        m_list.Add(1, 20);
    }
    void TearDown() override { engine::PlayerPrefs::DeleteAll(); }

    IntList m_list;
};

TEST_F(KeyValueListTest, RepeatedKeysAreKeptInOrderAndReadsTakeTheFirst) {
    EXPECT_EQ(m_list.Count(), 2u);
    EXPECT_EQ(m_list[1], 10);
    EXPECT_EQ(m_list.FindFirst(1), 10);
    EXPECT_EQ(m_list.Find(1), (std::vector<int>{10, 20}));
    EXPECT_EQ(m_list.Keys(), (std::vector<int>{1, 1}));
    EXPECT_EQ(m_list.Values(), (std::vector<int>{10, 20}));
}

TEST_F(KeyValueListTest, WritingAKeyChangesOnlyItsFirstPair) {
    m_list.Set(1, 30);
    EXPECT_EQ(m_list.Values(), (std::vector<int>{30, 20}));
}

TEST_F(KeyValueListTest, MissingKeyRaisesOutOfRangeNamingItAndAddsNothing) {
    try {
        // FAIL leaves the test if no exception comes, so the message check in the handler is the
        // only way onward.
        m_list.Set(2, 40);
        FAIL() << "writing a missing key must fail";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "The key 2 is not found");
    }
    EXPECT_THROW(static_cast<void>(m_list[2]), std::out_of_range);
    EXPECT_EQ(m_list.Count(), 2u);
    EXPECT_EQ(m_list.FindFirstOrDefault(2), 0);
    // Starts at 99 so that the overwrite shows: a failed lookup sets the output to the default 0
    // and does not leave the caller's old value in place.
    int value = 99;
    EXPECT_FALSE(m_list.TryGetValue(2, value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(m_list.TryGetValue(1, value));
    EXPECT_EQ(value, 10);
}

TEST_F(KeyValueListTest, RemoveTakesTheFirstPairAndRemoveAllTakesEveryPair) {
    // Removing from a copy must leave m_list whole, since the steps below still count on both of
    // its pairs.
    IntList copy = m_list;
    EXPECT_TRUE(copy.Remove(1));
    EXPECT_EQ(copy.Values(), (std::vector<int>{20}));

    // The keys are now 1, 1, 2, 1. Two matches stand side by side, where a loop that steps on
    // after erasing would skip the second.
    m_list.Add(2, 5);
    m_list.Add(1, 30);
    EXPECT_TRUE(m_list.RemoveAll(1));  // neighbouring matches included
    EXPECT_EQ(m_list.Keys(), (std::vector<int>{2}));
    EXPECT_FALSE(m_list.RemoveAll(3));

    // The pair (0, 0) equals a default pair. Removing the missing key 7 must not mistake it for a
    // match and drop it.
    IntList zero;
    zero.Add(0, 0);
    EXPECT_FALSE(zero.Remove(7));
    EXPECT_EQ(zero.Count(), 1u);
}

TEST_F(KeyValueListTest, RemoveRangeUsesTheRangesOwnMembership) {
    IntList list;
    for (int key : {1, 2, 3, 1, 4, 3}) {
        list.Add(key, key * 10);
    }
    // Takes out both pairs of 1 and both of 3, leaving 2 and 4 in their old order. The range can
    // be a set or a vector.
    list.RemoveRange(std::set<int>{1, 3});
    EXPECT_EQ(list.Keys(), (std::vector<int>{2, 4}));
    list.RemoveRange(std::vector<int>{4});
    EXPECT_EQ(list.Keys(), (std::vector<int>{2}));
}

// The key equality given to the constructor belongs to that one list. CopyOf takes the pairs but
// goes back to plain equality, so "GOLD" finds the entry in the original and not in the copy.
TEST(KeyValueListEqualityTest, KeyEqualityAppliesToLookupsButNotToCopies) {
    const auto ignoreCase = [](const std::string& a, const std::string& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](char x, char y) { return std::tolower(x) == std::tolower(y); });
    };
    KeyValueList<std::string, int> list(ignoreCase);
    list.Add("gold", 3);
    EXPECT_TRUE(list.ContainsKey("GOLD"));
    EXPECT_EQ(list["GOLD"], 3);
    const auto copy = KeyValueList<std::string, int>::CopyOf(list);
    EXPECT_EQ(copy.Count(), 1u);
    EXPECT_FALSE(copy.ContainsKey("GOLD"));
    EXPECT_TRUE(copy.ContainsKey("gold"));
    // Pair equality never uses the key equality.
    EXPECT_FALSE(list.Contains({"GOLD", 3}));
    EXPECT_TRUE(list.Contains({"gold", 3}));
}

// A null pointer is an ordinary value here: it is not found while the list holds only a non-null
// one, and is found once a null has been added.
TEST(KeyValueListValuesTest, ContainsValueFindsAnAbsentValue) {
    KeyValueList<int, std::shared_ptr<int>> list;
    list.Add(1, std::make_shared<int>(5));
    EXPECT_FALSE(list.ContainsValue(nullptr));
    list.Add(2, nullptr);
    EXPECT_TRUE(list.ContainsValue(nullptr));
}

TEST_F(KeyValueListTest, IndexOperationsWorkOnPairsAndCheckBounds) {
    m_list.Insert(0, {5, 50});
    // Inserting at Count() appends. The list is now (5, 50), (1, 10), (1, 20), (6, 60).
    m_list.Insert(m_list.Count(), {6, 60});
    EXPECT_EQ(m_list.Keys(), (std::vector<int>{5, 1, 1, 6}));
    EXPECT_EQ(m_list.IndexOf({1, 20}), 2);
    EXPECT_EQ(m_list.IndexOf({1, 99}), -1);
    EXPECT_THROW(m_list.Insert(9, {0, 0}), std::out_of_range);
    // Index 4 equals the count, which is a valid place to insert but not an element to read or
    // remove. The failed calls leave all four pairs in place.
    EXPECT_THROW(m_list.RemoveAt(4), std::out_of_range);
    EXPECT_THROW(static_cast<void>(m_list.At(4)), std::out_of_range);
    EXPECT_EQ(m_list.Count(), 4u);

    m_list.SetAt(0, {7, 70});
    // Passing a pair selects the overload that compares key and value together. The second call
    // finds nothing, as the only (7, 70) is gone.
    EXPECT_TRUE(m_list.Remove(IntList::Pair{7, 70}));
    EXPECT_FALSE(m_list.Remove(IntList::Pair{7, 70}));
    EXPECT_EQ(m_list.FindPair([](const IntList::Pair& pair) { return pair.Value > 15; }),
              (IntList::Pair{1, 20}));
    // A search without a match returns a default pair, so a caller can't tell it from a stored (0,
    // 0).
    EXPECT_EQ(m_list.FindPair([](const IntList::Pair& pair) { return pair.Value > 1000; }),
              (IntList::Pair{}));
    EXPECT_EQ(m_list.FindAll([](const IntList::Pair& pair) { return pair.Key == 1; }).size(), 2u);

    m_list.Sort([](const IntList::Pair& a, const IntList::Pair& b) { return a.Value > b.Value; });
    EXPECT_EQ(m_list.Values(), (std::vector<int>{60, 20, 10}));

    std::array<IntList::Pair, 4> target{};
    // Three pairs copied from offset 1 fill slots 1 to 3 of the four. The three-slot array below
    // would need a fourth slot, so that copy raises.
    m_list.CopyTo(target, 1);
    EXPECT_EQ(target[1], (IntList::Pair{6, 60}));
    std::array<IntList::Pair, 3> small{};
    EXPECT_THROW(m_list.CopyTo(small, 1), std::out_of_range);
}

TEST_F(KeyValueListTest, ChangingTheListDuringEnumerationFails) {
    EXPECT_THROW(
        {
            for (const IntList::Pair& pair : m_list) {
                // The Add itself takes effect, and the enumeration then fails before the body runs
                // again. That is why the list ends with a single extra 0, and a fresh loop over it
                // works.
                m_list.Add(pair.Key + 1, 0);
            }
        },
        std::logic_error);
    std::vector<int> values;
    for (const IntList::Pair& pair : m_list) {
        values.push_back(pair.Value);
    }
    EXPECT_EQ(values, (std::vector<int>{10, 20, 0}));
}

// Stored arrays of given lengths, the keys that should survive and the end of the log message
// expected for the loss.
struct RepairRow {
    const char* name;
    std::vector<int> keys;
    std::vector<int> values;
    std::vector<int> expectedKeys;
    const char* expectedMessage;  // nullptr: no message
};

// Repeats the preference and logging setup of KeyValueListTest without its starting pairs, because
// each row supplies its own data.
class KeyValueListRepairTest : public ::testing::TestWithParam<RepairRow> {
protected:
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        Logging::Initialize({});
    }
    void TearDown() override { engine::PlayerPrefs::DeleteAll(); }
};

TEST_P(KeyValueListRepairTest, ReadingRepairsMismatchedLengths) {
    const RepairRow& row = GetParam();
    IntList list;
    // Filling the arrays by hand stands for what the JSON conversion would leave before
    // OnAfterDeserialize runs.
    list._serializedKeys = row.keys;
    list._serializedValues = row.values;
    // Must exist before the call below, or the message would be written before the capture began.
    engine::ScopedLogCapture log;
    list.OnAfterDeserialize();
    EXPECT_EQ(list.Keys(), row.expectedKeys);
    EXPECT_FALSE(list._serializedKeys.has_value());
    EXPECT_FALSE(list._serializedValues.has_value());
    if (row.expectedMessage == nullptr) {
        EXPECT_TRUE(log.Entries().empty());
    } else {
        // Stops the test when the count is wrong, since the checks below index the first entry.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].type, engine::LogType::Error);
        EXPECT_THAT(log.Entries()[0].message, EndsWith(row.expectedMessage));
        EXPECT_THAT(log.Entries()[0].message, ::testing::HasSubstr("[Debug]"));
    }
}

// The shorter array sets how many pairs survive: three keys with two values keep keys 1 and 2.
// When several elements are lost, one message names the first: with keys 1 to 4 and one value it
// names key 2 only. Two empty arrays are a valid empty list and log nothing.
INSTANTIATE_TEST_SUITE_P(
    Stored, KeyValueListRepairTest,
    ::testing::Values(
        RepairRow{"MoreKeys", {1, 2, 3}, {10, 20}, {1, 2}, "KeyValueList: Value for key '3' is lost."},
        RepairRow{"MoreValues", {1, 2}, {10, 20, 30}, {1, 2}, "KeyValueList: Key for value '30' is lost."},
        RepairRow{"ManyMoreKeysNameOnlyTheFirst",
                  {1, 2, 3, 4},
                  {10},
                  {1},
                  "KeyValueList: Value for key '2' is lost."},
        RepairRow{"Equal", {1, 1}, {10, 20}, {1, 1}, nullptr}, RepairRow{"Empty", {}, {}, {}, nullptr}),
    [](const ::testing::TestParamInfo<RepairRow>& row) { return row.param.name; });

// With one array absent nothing is rebuilt, so the existing pairs stay. The lone key array is
// still cleared, and its 5 does not come up later.
TEST_F(KeyValueListTest, AbsentStoredArraysLeaveThePairsAlone) {
    m_list._serializedKeys = std::vector<int>{5};
    m_list.OnAfterDeserialize();  // values absent
    EXPECT_EQ(m_list.Keys(), (std::vector<int>{1, 1}));
    EXPECT_FALSE(m_list._serializedKeys.has_value());
}

TEST_F(KeyValueListTest, WriteAndReadThroughJsonKeepsOrderAndRepeats) {
    m_list.Add(-4, 7);
    // The conversion to JSON writes the stored arrays and not the pairs, so they must be filled
    // first.
    m_list.OnBeforeSerialize();
    const nlohmann::json stored = m_list;
    EXPECT_EQ(stored.dump(), R"({"_serializedKeys":[1,1,-4],"_serializedValues":[10,20,7]})");

    IntList read;
    nlohmann::json::parse(stored.dump()).get_to(read);
    read.OnAfterDeserialize();
    EXPECT_EQ(read.Keys(), (std::vector<int>{1, 1, -4}));
    EXPECT_EQ(read.Values(), (std::vector<int>{10, 20, 7}));
}

// An empty list leaves both arrays unset, which gives "{}" and not two empty arrays. A JSON null
// reads as unset as well.
TEST(KeyValueListStoredTest, EmptyListIsWrittenWithBothArraysAbsent) {
    KeyValueList<std::string, std::string> list;
    list.OnBeforeSerialize();
    EXPECT_FALSE(list._serializedKeys.has_value());
    const nlohmann::json stored = list;
    EXPECT_EQ(stored.dump(), "{}");
    KeyValueList<std::string, std::string> read;
    nlohmann::json::parse(R"({"_serializedKeys":null})").get_to(read);
    EXPECT_FALSE(read._serializedKeys.has_value());
}

}  // namespace key_value_list_tests
}  // namespace fd
