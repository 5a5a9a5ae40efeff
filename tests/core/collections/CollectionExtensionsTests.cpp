/*
 * Checks the collection helpers and the JSON form of a name and value pair through small inputs
 * with exact expected results. A hand-written sequence counts its own reads, so a test can tell
 * how far a helper walked and not just what it answered. The random tests share one global
 * generator, so each seeds it first and then uses the next draw to tell how many draws a helper
 * made. The JSON tests feed text through parsing and conversion and compare the resulting fields.
 */
#include <cstddef>
#include <list>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/collections/CollectionExtensions.h"
#include "core/collections/SerializebleKeyValuePairJson.h"
#include "core/types/BadInputError.h"
#include "platform/random/Random.h"
#include "vocabulary/SerializebleKeyValuePair.h"

#include <gtest/gtest.h>

namespace fd {
namespace collection_extensions_tests {

// A lazy sequence of 0 .. size - 1 that counts the elements read from it. Written by hand because
// the standard view adaptors do not compile under every compiler the tree supports.
class CountingSequence {
public:
    class Iterator {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = int;

        Iterator() = default;
        Iterator(int position, int* produced) : m_position(position), m_produced(produced) {}

        // Counting happens on dereference, not on increment, so stepping over elements or
        // comparing with the end costs nothing. The counter is reached through a pointer, which
        // lets a const iterator and its copies add to one total.
        int operator*() const {
            ++*m_produced;
            return m_position;
        }
        Iterator& operator++() {
            ++m_position;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++m_position;
            return before;
        }
        // Compares positions only, so an iterator meets the end after m_size increments.
        bool operator==(const Iterator& other) const { return m_position == other.m_position; }

    private:
        int m_position = 0;
        int* m_produced = nullptr;
    };

    // Keeps the address of the caller's counter, so that counter must outlive the sequence and its
    // iterators.
    CountingSequence(int size, int& produced) : m_size(size), m_produced(&produced) {}
    Iterator begin() const { return {0, m_produced}; }
    Iterator end() const { return {m_size, m_produced}; }

private:
    int m_size;
    int* m_produced;
};

TEST(CollectionExtensionsTest, IsNullOrEmptyLooksOnlyAtTheFirstElementOfALazySequence) {
    int produced = 0;
    const CountingSequence lazy(100, produced);
    EXPECT_FALSE(CollectionExtensions::IsNullOrEmpty(lazy));
    // At most one of the 100 elements may be read. Zero also passes, because comparing begin with
    // end already answers the question.
    EXPECT_LE(produced, 1);
    const std::vector<int>* missing = nullptr;
    EXPECT_TRUE(CollectionExtensions::IsNullOrEmpty(missing));
    const std::vector<int> empty;
    EXPECT_TRUE(CollectionExtensions::IsNullOrEmpty(empty));
    EXPECT_TRUE(CollectionExtensions::IsNullOrEmpty(&empty));
}

TEST(CollectionExtensionsTest, ForEachVisitsInOrderAndPassesFailuresOn) {
    const std::list<int> values{3, 1, 2};
    std::vector<int> seen;
    CollectionExtensions::ForEach(values, [&seen](int value) { seen.push_back(value); });
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));
    seen.clear();
    // The callback records a value before it may throw, so the failing 1 is in the list and the 2
    // after it is not. This shows that the walk stops at the exception and that the exception
    // reaches the caller unchanged in type.
    EXPECT_THROW(CollectionExtensions::ForEach(values,
                                               [&seen](int value) {
                                                   seen.push_back(value);
                                                   if (value == 1) {
                                                       throw std::runtime_error("stop");
                                                   }
                                               }),
                 std::runtime_error);
    EXPECT_EQ(seen, (std::vector<int>{3, 1}));
}

TEST(CollectionExtensionsTest, RandomDrawsOnceEvenForOneElementAndNotForNone) {
    random::Random::InitState(99);
    random::Random::Range(0, 1000);
    // The first draw after seeding is discarded and the second kept as a marker of the generator's
    // position.
    const int secondDraw = random::Random::Range(0, 1000);

    // With the same seed, picking from one element must use up the first draw, so the next Range
    // call gives the marker value. A shortcut that returned 42 without drawing would shift later
    // results.
    random::Random::InitState(99);
    EXPECT_EQ(CollectionExtensions::Random(std::vector<int>{42}), 42);
    EXPECT_EQ(random::Random::Range(0, 1000), secondDraw);

    random::Random::InitState(99);
    EXPECT_EQ(CollectionExtensions::Random(std::vector<int>{}), 0);
    const std::vector<std::string>* missing = nullptr;
    EXPECT_EQ(CollectionExtensions::Random(missing), "");
    EXPECT_NE(random::Random::Range(0, 1000), secondDraw);  // no draw was made: still the first
}

TEST(CollectionExtensionsTest, RandomReachesEveryPosition) {
    random::Random::InitState(5);
    const std::vector<char> letters{'a', 'b', 'c'};
    std::map<char, int> seen;
    // The fixed seed makes the 300 picks repeatable. The map holds one entry per distinct letter,
    // so a size of 3 means that the first and last positions are reachable too.
    for (int i = 0; i < 300; ++i) {
        ++seen[CollectionExtensions::Random(letters)];
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(CollectionExtensionsTest, ValuesStringListsEntriesInOrder) {
    EXPECT_EQ(CollectionExtensions::GetValuesString(std::map<int, int>{{5, 2}, {7, 1}}), "[5:2][7:1]");
    EXPECT_EQ(CollectionExtensions::GetValuesString(std::map<std::string, float>{{"a", 1.5f}}), "[a:1.5]");
    EXPECT_EQ(CollectionExtensions::GetValuesString(std::map<int, int>{}), "");
}

TEST(CollectionUtilitiesTest, AddRangeAppendsInOrder) {
    std::vector<int> list{1};
    CollectionUtilities::AddRange(list, std::list<int>{2, 3});
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
}

// Names match by case: "value_2" does not find "Value_2". Of the two "value_1" entries the earlier
// wins, giving "5" and not "6".
TEST(SerializebleKeyValuePairTest, GetValueFindsTheFirstExactNameOrGivesEmptyText) {
    const std::vector<SerializebleKeyValuePair> params{{"value_1", "5"}, {"Value_2", "x"}, {"value_1", "6"}};
    EXPECT_EQ(SerializebleKeyValuePair::GetValue(params, "value_1"), "5");
    EXPECT_EQ(SerializebleKeyValuePair::GetValue(params, "value_2"), "");
    EXPECT_EQ(SerializebleKeyValuePair::GetValue({}, "value_1"), "");
}

// One JSON text and the fields expected from it. The name becomes the suffix of the test's name,
// so it must be unique and free of spaces.
struct PairJsonRow {
    const char* name;
    const char* json;
    const char* keyName;
    const char* keyValue;
};

class SerializebleKeyValuePairJsonTest : public ::testing::TestWithParam<PairJsonRow> {};

TEST_P(SerializebleKeyValuePairJsonTest, ReadsWhatTheServerSends) {
    const SerializebleKeyValuePair pair =
        nlohmann::json::parse(GetParam().json).get<SerializebleKeyValuePair>();
    EXPECT_EQ(pair.KeyName, GetParam().keyName);
    EXPECT_EQ(pair.KeyValue, GetParam().keyValue);
}

// Scalars are turned into text, so the number 12 and the string "12" read alike. A null or absent
// value gives empty text and no error.
INSTANTIATE_TEST_SUITE_P(
    Json, SerializebleKeyValuePairJsonTest,
    ::testing::Values(PairJsonRow{"Text", R"({"attribute_name":"value_1","value":"12"})", "value_1", "12"},
                      PairJsonRow{"Number", R"({"attribute_name":"value_1","value":12})", "value_1", "12"},
                      PairJsonRow{"Boolean", R"({"attribute_name":"flag","value":true})", "flag", "true"},
                      PairJsonRow{"NullValue", R"({"attribute_name":"value_1","value":null})", "value_1", ""},
                      PairJsonRow{"Absent", R"({})", "", ""}),
    [](const ::testing::TestParamInfo<PairJsonRow>& row) { return row.param.name; });

// The three texts break different rules: the record is not an object, the name is not text, the
// value is an object. A number is thus accepted as a value but not as a name.
TEST(SerializebleKeyValuePairJsonBadTest, MalformedRecordsRaiseBadInput) {
    for (const char* text : {R"([1])", R"({"attribute_name":5})", R"({"attribute_name":"a","value":{}})"}) {
        EXPECT_THROW(nlohmann::json::parse(text).get<SerializebleKeyValuePair>(), BadInputError) << text;
    }
    // The exact text can be compared because nlohmann::json keeps object members sorted by name.
    const nlohmann::json written = SerializebleKeyValuePair{"a", "b"};
    EXPECT_EQ(written.dump(), R"({"attribute_name":"a","value":"b"})");
}

}  // namespace collection_extensions_tests
}  // namespace fd
