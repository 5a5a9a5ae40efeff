/*
 * Exercises three kinds of settings data: a dictionary stored as a key list and a value list, a
 * dictionary that keeps repeated keys, and a reference to a type stored by name. The stored form
 * and the live form are separate, and they meet only when OnBeforeSerialize or OnAfterDeserialize
 * is called. The type tests also depend on a process-wide registry, which their fixture fills and
 * empties around each test.
 */
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/collections/ObjectDictionaryBase.h"
#include "core/collections/TypeReference.h"
#include "core/collections/TypeReferenceJson.h"
#include "core/collections/VantorSerializedDictionary.h"
#include "core/collections/VantorSerializedDictionaryJson.h"
#include "platform/serialization/TypeRegistry.h"

#include <gtest/gtest.h>

namespace fd {
namespace vantor_serialized_dictionary_tests {

// A named map as settings declare them.
class PrefabsByLevel final : public VantorSerializedDictionary<int, std::string> {};

// Copies the entries into a sorted map, so that two dictionaries compare equal whatever order they
// iterate in.
std::map<int, std::string> Entries(const PrefabsByLevel& dictionary) {
    return std::map<int, std::string>(dictionary.begin(), dictionary.end());
}

TEST(VantorSerializedDictionaryTest, RepeatedStoredKeyKeepsItsLaterValue) {
    VantorSerializedDictionary<int, int> dictionary;
    dictionary._keyData = {1, 2, 1};
    dictionary._valueData = {10, 20, 30};
    // Pairs are applied in list order, so key 1 first gets 10 and then 30. Writing back afterwards
    // rebuilds both lists from the two remaining entries, and the duplicate is gone from them.
    dictionary.OnAfterDeserialize();
    EXPECT_EQ(dictionary.size(), 2u);
    EXPECT_EQ(dictionary.at(1), 30);
    EXPECT_EQ(dictionary.at(2), 20);
    dictionary.OnBeforeSerialize();
    EXPECT_EQ(dictionary._keyData.size(), 2u);
    EXPECT_EQ(dictionary._valueData.size(), 2u);
}

TEST(VantorSerializedDictionaryTest, SurplusElementsAreIgnoredAndEmptyWritesEmptyLists) {
    VantorSerializedDictionary<int, int> dictionary;
    dictionary._keyData = {1, 2, 3};
    dictionary._valueData = {10, 20};
    // Three keys and two values give two entries; key 3 has no partner and is dropped.
    dictionary.OnAfterDeserialize();
    EXPECT_EQ(dictionary.size(), 2u);
    EXPECT_FALSE(dictionary.contains(3));

    VantorSerializedDictionary<int, int> empty;
    // A leftover key shows that writing replaces the old list contents even when there are no
    // entries to write.
    empty._keyData = {4};
    empty.OnBeforeSerialize();
    EXPECT_TRUE(empty._keyData.empty());
    EXPECT_TRUE(empty._valueData.empty());
}

TEST(VantorSerializedDictionaryTest, ListsFollowTheDictionaryOnlyAtTheNextStep) {
    VantorSerializedDictionary<int, int> dictionary;
    dictionary._keyData = {1};
    dictionary._valueData = {10};
    dictionary.OnAfterDeserialize();
    // This changes the live entries only. The lists keep the state of the last conversion step
    // until OnBeforeSerialize runs, so saving without that step would lose key 2.
    dictionary[2] = 20;
    EXPECT_EQ(dictionary._keyData, (std::vector<int>{1}));
    dictionary.OnBeforeSerialize();
    EXPECT_EQ(dictionary._keyData.size(), 2u);
    // Reading again rebuilds the same entries from the lists.
    dictionary.clear();
    // The lists are still filled after an earlier read or write, so the emptied dictionary can be
    // restored from them.
    dictionary.OnAfterDeserialize();
    EXPECT_EQ(dictionary.at(2), 20);
}

TEST(VantorSerializedDictionaryTest, NamedDictionarySurvivesAWriteAndReadRoundTrip) {
    PrefabsByLevel written;
    written[1] = "house_1";
    written[2] = "house_2";
    // An empty value has to survive as an entry of its own and not vanish on the way.
    written[15] = "";
    written.OnBeforeSerialize();
    const std::string text = nlohmann::json(written).dump();

    // Checks the members of the parsed object and not the exact text, so the test does not depend
    // on the order in which the entries are written.
    const nlohmann::json parsed = nlohmann::json::parse(text);
    ASSERT_TRUE(parsed.contains("_keyData"));
    ASSERT_TRUE(parsed.contains("_valueData"));
    EXPECT_EQ(parsed.size(), 2u);  // only the stored lists, not the entries

    PrefabsByLevel read;
    parsed.get_to(read);
    read.OnAfterDeserialize();
    EXPECT_EQ(Entries(read), Entries(written));
}

TEST(VantorSerializedDictionaryTest, AbsentListsReadAsEmpty) {
    PrefabsByLevel read;
    // The old entry shows that reading replaces the contents and does not merge into them.
    read[3] = "stale";
    // The missing value list reads as empty, so key 1 finds no value and no entry is made. The key
    // list itself keeps its 1.
    nlohmann::json::parse(R"({"_keyData":[1]})").get_to(read);
    read.OnAfterDeserialize();
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(read._keyData, (std::vector<int>{1}));
}

class NamedObjects final : public ObjectDictionaryBase<int, int> {};

// The subscript inserts on a miss, so even a plain read grows the dictionary by one.
TEST(ObjectDictionaryBaseTest, ReadingAMissingKeyAddsItWithTheDefaultValue) {
    NamedObjects dictionary;
    EXPECT_EQ(dictionary[5], 0);
    EXPECT_EQ(dictionary.Count(), 1u);
    EXPECT_TRUE(dictionary.ContainsKey(5));
}

// Add does not look for an existing key, so (5, 10) is stored twice. The subscript finds the first
// 5 and turns the values into 20, 10; for the missing 6 it appends a third entry.
TEST(ObjectDictionaryBaseTest, AddKeepsRepeatsAndWritesReachTheFirst) {
    NamedObjects dictionary;
    dictionary.Add(5, 10);
    dictionary.Add(5, 10);
    EXPECT_EQ(dictionary.Keys(), (std::vector<int>{5, 5}));
    dictionary[5] = 20;
    EXPECT_EQ(dictionary.Values(), (std::vector<int>{20, 10}));
    dictionary[6] = 1;
    EXPECT_EQ(dictionary.Count(), 3u);
}

// Removal needs key and value to match. Asking for 2 with 99 changes nothing, while 2 with 10
// takes that entry from both lists and leaves key 1 paired with its own 10.
TEST(ObjectDictionaryBaseTest, RemoveKeepsTheListsAligned) {
    NamedObjects dictionary;
    dictionary.Add(1, 10);
    dictionary.Add(2, 10);
    EXPECT_FALSE(dictionary.Remove(2, 99));  // not the value stored under 2
    EXPECT_EQ(dictionary.Count(), 2u);
    EXPECT_TRUE(dictionary.Remove(2, 10));
    EXPECT_EQ(dictionary.Keys(), (std::vector<int>{1}));
    EXPECT_EQ(dictionary.Values(), (std::vector<int>{10}));
    EXPECT_FALSE(dictionary.Remove(7, 10));
}

class IBuildingView {
public:
    virtual ~IBuildingView() = default;
    virtual void Show() = 0;
};
// Does not override Show, so it stays abstract although it derives from the target interface.
class AbstractHouseView : public IBuildingView {};
class HouseView final : public AbstractHouseView {
public:
    void Show() override {}
};
// Concrete but outside the hierarchy, so when it is refused the missing base is the reason.
class UnrelatedView {};

class TypeReferenceTest : public ::testing::Test {
protected:
    // The registry is shared by the whole process, so names left from earlier use are removed
    // before they are registered again. m_house is taken anew each time, because the entry behind
    // the previous pointer has been unregistered.
    void SetUp() override {
        auto& registry = serialization::TypeRegistry::Global();
        for (const char* name : kNames) {
            registry.Unregister(name);
        }
        registry.Register<IBuildingView>(kNames[0]);
        registry.Register<AbstractHouseView, IBuildingView>(kNames[1]);
        m_house = registry.Register<HouseView, AbstractHouseView>(kNames[2]);
        registry.Register<UnrelatedView>(kNames[3]);
    }
    void TearDown() override {
        for (const char* name : kNames) {
            serialization::TypeRegistry::Global().Unregister(name);
        }
    }

    // The positions matter: SetUp pairs each index with a type, and the tests repeat the same
    // names as text.
    static constexpr const char* kNames[] = {"fd::test::IBuildingView", "fd::test::AbstractHouseView",
                                             "fd::test::HouseView", "fd::test::UnrelatedView"};
    const serialization::TypeInfo* m_house = nullptr;
};

TEST_F(TypeReferenceTest, TypeResolvesOnlyAfterReading) {
    ASSERT_NE(m_house, nullptr);
    // Building from a type records its name only. Type() stays null until OnAfterDeserialize looks
    // the name up.
    TypeReference<IBuildingView> reference(*m_house);
    EXPECT_EQ(reference._serializedType, "fd::test::HouseView");
    EXPECT_EQ(reference.Type(), nullptr);

    const std::string text = nlohmann::json(reference).dump();
    EXPECT_EQ(text, R"({"_serializedType":"fd::test::HouseView"})");
    TypeReference<IBuildingView> read;
    nlohmann::json::parse(text).get_to(read);
    read.OnAfterDeserialize();
    // Compares addresses, so the lookup must return the very entry the registry handed out at
    // registration.
    EXPECT_EQ(read.Type(), m_house);
}

TEST_F(TypeReferenceTest, EmptyOrUnknownNamesResolveToNothing) {
    for (const char* stored : {"", "fd::test::NoSuchView"}) {
        TypeReference<IBuildingView> reference;
        reference._serializedType = stored;
        reference.OnAfterDeserialize();
        EXPECT_EQ(reference.Type(), nullptr) << stored;
    }
    // A JSON object without the field resets the name to empty, so "old" does not survive the
    // read.
    TypeReference<IBuildingView> absent;
    absent._serializedType = "old";
    nlohmann::json::parse("{}").get_to(absent);
    EXPECT_EQ(absent._serializedType, "");
}

// The flag lifts only the ban on abstract types. AbstractHouseView passes with it and fails
// without it, while the unrelated type and a null type are refused even when it is set.
TEST_F(TypeReferenceTest, ValidTypesDeriveFromTheTargetAndAreConcreteUnlessAllowed) {
    auto& registry = serialization::TypeRegistry::Global();
    const auto* abstractHouse = registry.Resolve("fd::test::AbstractHouseView");
    const auto* unrelated = registry.Resolve("fd::test::UnrelatedView");
    EXPECT_FALSE(TypeReference<IBuildingView>::IsValidType(abstractHouse, false));
    EXPECT_TRUE(TypeReference<IBuildingView>::IsValidType(abstractHouse, true));
    EXPECT_TRUE(TypeReference<IBuildingView>::IsValidType(m_house, false));
    EXPECT_FALSE(TypeReference<IBuildingView>::IsValidType(unrelated, false));
    EXPECT_FALSE(TypeReference<IBuildingView>::IsValidType(unrelated, true));
    EXPECT_FALSE(TypeReference<IBuildingView>::IsValidType(nullptr, true));
}

}  // namespace vantor_serialized_dictionary_tests
}  // namespace fd
