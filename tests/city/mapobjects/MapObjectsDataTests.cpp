/*
 * Follows the catalogue from the server's answer through its entry list, its indexes and the
 * generator's prototypes, and then checks the text shown for a building's next level. Read only
 * parses; the entries appear once OnLoadedMapObjects or Cache has taken them in, and the tests
 * lean on that order. The level text tests skip the JSON and cache one or two hand-made entries.
 * Expected lists and log counts are worked out from the entries of kCatalogue, so they change with
 * it.
 */
#include "city/mapobjects/MapObjectsDataFixture.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace map_objects_data_tests {

using namespace map_objects_data_fixture;

// that order, the second of one key logged and left out there, and the loader is called back.
TEST_F(MapObjectsDataTest, LoadsReadableEntriesAndMakesThemPrototypes) {
    CatalogueServer server;
    MemoryLocalDataManager localData;  // never read by these holders
    int calledBack = 0;
    // The lambda adds 1 only when it is handed this very catalogue, compared by address, so a
    // final count of 1 means one call with the right object.
    catalogue->LoadData(server, localData,
                        [&](IGameBalanceData& loaded) { calledBack += &loaded == catalogue.get(); });
    // Fatal on purpose: without a request the stored answer is an empty function, and calling it
    // below would throw.
    ASSERT_EQ(server.requests, 1);
    Read(kCatalogue);
    EXPECT_TRUE(catalogue->MapObjects().empty());  // until it is cached on the main thread
    // The server hands back the same catalogue that Read has just filled, so here it takes in its
    // own parsed entries.
    server.answer(catalogue);

    const std::vector<MapObjectId> order = KeysOf(&catalogue->MapObjects());
    // The order is that of the text, not of the levels: type 10 keeps 2, 0, 1. Of the 11 listed
    // items 8 remain; the entry of type 40, the number 7 and the null are gone.
    EXPECT_EQ(
        order,
        (std::vector<MapObjectId>{
            {10, 2, 0}, {10, 0, 0}, {20, 2, 0}, {10, 1, 0}, {20, 1, 0}, {30, 1, 0}, {30, 1, 0}, {50, 1, 0}}));
    // The unregistered kind keeps its raw number 99 although the entry was made as a default
    // building.
    EXPECT_EQ(catalogue->MapObjects().back()->MapObjectType(), static_cast<MapObjectintTypes>(99));
    // Two lines for three dropped items: type 40, which has no kind, and the number 7 are logged,
    // while the null is skipped without this line.
    EXPECT_EQ(Logged("[MapObjectsData] A catalogue entry was left out"), 2);
    EXPECT_EQ(Logged("MapObjectType is absent"), 1);
    // This counts all 8 loaded entries, not just the one of kind 99, because SetUp binds
    // IMapBuilding and no particular kind.
    EXPECT_EQ(Logged("parsed to a default building."), 8);
    EXPECT_EQ(calledBack, 1);

    // Raw pointers are compared instead of keys, so the pools must hold the catalogue's own
    // entries and not copies, and must come in catalogue order.
    std::vector<const IMapObject*> pools;
    for (const auto& [typeId, pull] : generator.ObjectModelsPulls()) {
        pools.push_back(pull->Prototype().get());
    }
    std::vector<const IMapObject*> expected;
    for (const Entry& entry : catalogue->MapObjects()) {
        if (entry != catalogue->MapObjects()[6]) {  // the second of key (30, 1, 0)
            expected.push_back(entry.get());
        }
    }
    EXPECT_EQ(pools, expected);
    EXPECT_EQ(Logged("WRONG CONFIG!"), 1);
    // Index 5 is the first of the two entries with this key: the first one stays the prototype and
    // the later one is refused.
    EXPECT_EQ(generator.ObjectModelsPrototypes().at(MapObjectId{30, 1, 0}), catalogue->MapObjects()[5]);
}

// Another catalogue's answer (read without the context's instance) gives its entries and its
// updated flag.
TEST_F(MapObjectsDataTest, TakesTheEntriesOfAnotherCatalogue) {
    auto other = std::make_shared<MapObjectsData>();
    {
        // The block ends the factory and the conversion before the entries are used, so the
        // entries must not depend on either of them afterwards.
        ModelFactory factory(binder);
        ConversionContext conversion(&factory, true);
        other->ReadJson(nlohmann::json::parse(kCatalogue), conversion);
    }
    // The other catalogue has to take in its own parsed entries first; until then its list is
    // empty and there would be nothing to hand over.
    other->OnLoadedMapObjects(other);
    other->DataWasUpdated(true);
    catalogue->OnLoadedMapObjects(other);
    // The lists hold shared pointers, so equality means that both catalogues share the same
    // entries.
    EXPECT_EQ(catalogue->MapObjects(), other->MapObjects());
    EXPECT_TRUE(catalogue->DataWasUpdated());
    // Finding an entry by type and level shows that the receiving catalogue built its own indexes
    // and did not just take over the list.
    EXPECT_NE(catalogue->GetByBuildingIdAndLevel(20, 1), nullptr);
}

// in catalogue order; none with its warning.
TEST_F(MapObjectsDataTest, ListsByIndexOrNoneWithAWarning) {
    Load(kCatalogue);
    log.Clear();
    // Level 2 of type 20 names sectors 1 and 5 and therefore stands in both lists, while its level
    // 1 names sector 5 alone.
    EXPECT_EQ(KeysOf(catalogue->GetAllMapObjectsForSector(1)),
              (std::vector<MapObjectId>{{10, 2, 0}, {10, 0, 0}, {20, 2, 0}, {10, 1, 0}}));
    EXPECT_EQ(KeysOf(catalogue->GetAllMapObjectsForSector(5)),
              (std::vector<MapObjectId>{{20, 2, 0}, {20, 1, 0}}));
    EXPECT_EQ(KeysOf(catalogue->GetAllMapObjectsById(10)),
              (std::vector<MapObjectId>{{10, 0, 0}, {10, 1, 0}, {10, 2, 0}}));
    EXPECT_EQ(KeysOf(catalogue->GetAllMapObjectsByBuildingType(Kind::CityHall)),
              (std::vector<MapObjectId>{{20, 2, 0}, {20, 1, 0}}));
    EXPECT_EQ(catalogue->GetSubCategoryByBuildingId(20), BuildingSubCategories::Vip);  // the first seen
    EXPECT_EQ(catalogue->GetLastLevelByBuildingId(10), 2);
    EXPECT_TRUE(catalogue->HasNextLevel(*catalogue->GetByBuildingIdAndLevel(10, 1)));
    EXPECT_FALSE(catalogue->HasNextLevel(*catalogue->GetByBuildingIdAndLevel(10, 2)));
    EXPECT_TRUE(catalogue->IsPresentBuildingIdAndLevel(20, 1));
    // Type 20 starts at level 1. Asking whether level 0 is present gives a plain no and, as the
    // count below shows, no warning.
    EXPECT_FALSE(catalogue->IsPresentBuildingIdAndLevel(20, 0));
    EXPECT_EQ(Warnings(), 0);

    EXPECT_EQ(catalogue->GetAllMapObjectsForSector(9), nullptr);
    EXPECT_EQ(catalogue->GetAllMapObjectsById(77), nullptr);
    EXPECT_EQ(catalogue->GetAllMapObjectsByBuildingType(Kind::Police), nullptr);
    EXPECT_EQ(catalogue->GetSubCategoryByBuildingId(77), BuildingSubCategories::None);
    EXPECT_EQ(catalogue->GetLastLevelByBuildingId(77), 0);
    EXPECT_EQ(Logged("MapObjectsData: Cannot find any map object with sector id: 9"), 1);
    // One warning each from the list, the sub-category and the last level asked for type 77.
    EXPECT_EQ(Logged("MapObjectsData: Cannot find building balance id: 77"), 3);
    EXPECT_EQ(Logged("MapObjectsData: Cannot find building type: Police"), 1);
    for (const engine::LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.type, engine::LogType::Warning) << entry.message;
    }
}

// A second load replaces the entries and rebuilds the indexes; the category records stay.
TEST_F(MapObjectsDataTest, SecondLoadReplacesEntriesAndKeepsCategories) {
    Load(kCatalogue);
    // Cache is called directly with a single entry, so no JSON is read the second time and
    // whatever is left of the first load was kept by Cache itself.
    catalogue->Cache({FakeCatalogueBuilding::Make(10, 0)});
    EXPECT_EQ(catalogue->MapObjects().size(), 1u);
    EXPECT_EQ(catalogue->GetAllMapObjectsById(20), nullptr);
    EXPECT_EQ(catalogue->GetAllMapObjectsForSector(5), nullptr);
    EXPECT_EQ(KeysOf(catalogue->GetAllMapObjectsByBuildingType(Kind::Factory)),
              (std::vector<MapObjectId>{{10, 0, 0}}));
    EXPECT_EQ(catalogue->GetSubCategoryByBuildingId(20), BuildingSubCategories::Vip);
}

// A catalogue whose "buildings" is not a list fails the read; one without it reads nothing.
TEST_F(MapObjectsDataTest, BuildingsThatAreNotAListFailTheRead) {
    // The text is valid JSON, so the exception comes from reading the catalogue and not from the
    // parser.
    EXPECT_THROW(Read(R"({"buildings": {"building_id": 1}})"), std::exception);
    Read(R"({"other": []})");
    catalogue->OnLoadedMapObjects(catalogue);
    EXPECT_TRUE(catalogue->MapObjects().empty());
}

// One building, what its next level looks like, and the line expected under it.
struct LevelTextCase {
    const char* name;
    int level;
    // Makes the entry of the next level, or none.
    std::function<std::shared_ptr<FakeCatalogueBuilding>()> next;
    // Set on the entry that is asked about, not on the next one. Only the row without a next level
    // sets it, to show that the flag does not displace the "max" text.
    bool ownEntryDiscoverable;
    const char* text;
};

// The level travels as text, which lets a row pass one that is not a number. Type 1 is the kind
// that leads to the player level text; one row passes 4 to show that another kind does not.
ConditionData PlayerLevelCondition(const std::string& level, int type = 1) {
    return ConditionData(1, static_cast<ConditionTypes>(type), ConditionSource::UnlockMergeBuilding,
                         {SerializebleKeyValuePair{"level", level}});
}

// Each inner list becomes one condition group, so {{a, b}} is one group of two conditions and
// {{a}, {b}} is two groups of one. The level 2 given here is replaced by the test.
std::shared_ptr<FakeCatalogueBuilding> NextWith(std::vector<std::vector<ConditionData>> groups) {
    auto next = FakeCatalogueBuilding::Make(60, 2);
    for (auto& conditions : groups) {
        ConditionGroup group;
        group.ConditionData = std::move(conditions);
        next->fields.conditions.push_back(std::move(group));
    }
    return next;
}

class LevelTextTest : public MapObjectsDataTest, public ::testing::WithParamInterface<LevelTextCase> {
protected:
    // The base SetUp must run as well, since it gives the catalogue its translation table and
    // turns the log channels on.
    void SetUp() override {
        MapObjectsDataTest::SetUp();
        // The last two keys look alike on screen but differ in their bytes. The rows expect "for
        // now", the text under the escaped key, so a lookup with the Latin spelling shows up as a
        // wrong text.
        table.AddLanguage(
            "game", {"English", "en"},
            {{"UICommon/UI_LEVEL_MAX", "max {0}"},
             {"UICommon/UI_LEVEL", "level {0}"},
             {"UICommon/UI_CURRENT_LEVEL_MAX_BY_PLAYER_LEVEL", "level {0} until player level {1}"},
             {"UICommon/UI_CURRENT_LEVEL _\xD0\x9C\xD0\x90X", "level {0} for now"},
             {"UICommon/UI_CURRENT_LEVEL _MAX", "the Latin look-alike"}});
        table.SetCurrentLanguage("en");
    }
};

// The merge and upgrade panels' line under a building, by what its next level asks.
TEST_P(LevelTextTest, SaysWhatTheNextLevelAsks) {
    const LevelTextCase& row = GetParam();
    auto own = FakeCatalogueBuilding::Make(60, row.level);
    own->fields.discoverable = row.ownEntryDiscoverable;
    IMapObjectsData::EntryList entries{own};
    // An empty function stands for "no next level" and must be tested before the call, because
    // calling it would throw.
    if (auto next = row.next ? row.next() : nullptr) {
        // Puts the next entry directly above the building's own level, whatever level the row's
        // lambda gave it.
        next->fields.level = row.level + 1;
        entries.push_back(next);
    }
    catalogue->Cache(entries);
    EXPECT_EQ(catalogue->GetNextBuildingLevelString(*own), row.text);
}

// The rows follow the order of choice. Without a next level the text is "max". A discoverable next
// level gives the plain level, with 0 shown as 1. Exactly one group with one readable condition of
// type 1 names the player level plus one, so "6" reads "until player level 7". Everything else
// falls back to "for now".
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelTextTest,
    ::testing::Values(
        LevelTextCase{"NoNextLevelEvenWhenDiscoverable", 2, nullptr, true, "max 2"},
        LevelTextCase{"NextDiscoverableShowsZeroAsOne", 0,
                      [] {
                          auto next = FakeCatalogueBuilding::Make(60, 1);
                          next->fields.discoverable = true;
                          return next;
                      },
                      false, "level 1"},
        LevelTextCase{"NextDiscoverable", 3,
                      [] {
                          // The next level has a player level condition too, yet the plain "level
                          // 3" is expected: being discoverable is decided before the conditions
                          // are looked at.
                          auto next = NextWith({{PlayerLevelCondition("6")}});
                          next->fields.discoverable = true;
                          return next;
                      },
                      false, "level 3"},
        LevelTextCase{"OnePlayerLevelCondition", 1, [] { return NextWith({{PlayerLevelCondition("6")}}); },
                      false, "level 1 until player level 7"},
        LevelTextCase{"TwoConditions", 1,
                      [] {
                          return NextWith({{PlayerLevelCondition("6"), PlayerLevelCondition("7")}});
                      },
                      false, "level 1 for now"},
        LevelTextCase{"TwoGroups", 1,
                      [] {
                          return NextWith({{PlayerLevelCondition("6")}, {PlayerLevelCondition("7")}});
                      },
                      false, "level 1 for now"},
        LevelTextCase{"AnotherConditionKind", 1, [] { return NextWith({{PlayerLevelCondition("6", 4)}}); },
                      false, "level 1 for now"},
        LevelTextCase{"UnreadableLevel", 1, [] { return NextWith({{PlayerLevelCondition("six")}}); }, false,
                      "level 1 for now"},
        LevelTextCase{"NoConditions", 1, [] { return NextWith({}); }, false, "level 1 for now"}),
    [](const ::testing::TestParamInfo<LevelTextCase>& row) { return std::string(row.param.name); });

}  // namespace map_objects_data_tests
}  // namespace fd::test
