/*
 * Runs a table of single-entry lookups against the loaded catalogue. A row holds a lambda that
 * works through the catalogue's interface, the key it should come back with, a sub-category to
 * check where the key is not enough, and the warning it may log. The test body loads the shared
 * kCatalogue text, empties the log, runs the row's lambda and compares both result and log. The
 * expected keys follow from the order and content of kCatalogue, so a change to that text has to
 * be carried through these rows.
 */
#include "city/mapobjects/MapObjectsDataFixture.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace map_objects_data_lookup_tests {

using namespace map_objects_data_fixture;

struct LookupCase {
    const char* name;
    // Takes the interface rather than an entry, so a row can chain two calls, such as finding an
    // entry and then asking for the level after it.
    std::function<Entry(IMapObjectsData&)> lookUp;
    // No value means that the lookup must return null, since KeyOf turns a null entry into
    // nullopt.
    std::optional<MapObjectId> expected;
    BuildingSubCategories subCategory;  // tells entries of one key apart
    const char* warning;                // the one warning the lookup logs, or empty
};

// Reuses the loading helpers of MapObjectsDataTest and adds the row. The suite has its own name
// because GoogleTest does not let TEST_F and TEST_P share one.
class MapObjectsDataLookupTest : public MapObjectsDataTest,
                                 public ::testing::WithParamInterface<LookupCase> {};

// Each lookup of one entry finds what its index says, or none with its warning on the Map channel.
TEST_P(MapObjectsDataLookupTest, FindsTheEntryOrWarns) {
    Load(kCatalogue);
    // The load writes log lines of its own, for instance for entries it leaves out, and Warnings()
    // counts over the whole capture. Without the clear, rows that expect silence could count the
    // load's lines.
    log.Clear();
    const LookupCase& row = GetParam();
    const Entry found = row.lookUp(*catalogue);
    EXPECT_EQ(KeyOf(found), row.expected);
    // Both entries of type 30 have the key (30, 1, 0), so only the sub-category shows which one
    // was found. A row with kNone skips this check and says nothing about the entry's
    // sub-category.
    if (found != nullptr && row.subCategory != BuildingSubCategories::None) {
        EXPECT_EQ(found->SubCategory(), row.subCategory);
    }
    if (std::string(row.warning).empty()) {
        EXPECT_EQ(Warnings(), 0);
    } else {
        // The total is checked beside the text, so a lookup that logs its warning twice, or adds a
        // different one, fails the row.
        EXPECT_EQ(Warnings(), 1);
        EXPECT_EQ(Logged(row.warning), 1) << row.warning;
    }
}

using Kind = MapObjectintTypes;
// In the rows this means "do not compare the sub-category", not "expect an entry without one".
constexpr auto kNone = BuildingSubCategories::None;

// Type 10 starts at level 0, so its level 1 sits at index 1 of the list sorted by level. Type 20
// starts at level 1, so index 1 holds level 2 and level 1 has to be found by its number. The
// lambda at the end names each test after its row, so row names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lookups, MapObjectsDataLookupTest,
    ::testing::Values(
        LookupCase{"LevelsFromZeroAtTheirIndex",
                   [](IMapObjectsData& c) { return c.GetByBuildingIdAndLevel(10, 1); }, MapObjectId{10, 1, 0},
                   kNone, ""},
        LookupCase{"LevelsFromOneByTheScan",
                   [](IMapObjectsData& c) { return c.GetByBuildingIdAndLevel(20, 1); }, MapObjectId{20, 1, 0},
                   kNone, ""},
        LookupCase{"LastLevelFromOne", [](IMapObjectsData& c) { return c.GetByBuildingIdAndLevel(20, 2); },
                   MapObjectId{20, 2, 0}, kNone, ""},
        LookupCase{"OfTwoOfOneLevelTheFirst",
                   [](IMapObjectsData& c) { return c.GetByBuildingIdAndLevel(30, 1); }, MapObjectId{30, 1, 0},
                   BuildingSubCategories::Common, ""},
        LookupCase{"MissingLevel", [](IMapObjectsData& c) { return c.GetByBuildingIdAndLevel(10, 5); },
                   std::nullopt, kNone, "MapObjectsData: Cannot find building balance id: 10 with level: 5"},
        LookupCase{"NegativeLevel", [](IMapObjectsData& c) { return c.GetByBuildingIdAndLevel(10, -1); },
                   std::nullopt, kNone, "MapObjectsData: Cannot find building balance id: 10 with level: -1"},
        LookupCase{"MissingTypeId", [](IMapObjectsData& c) { return c.GetByBuildingIdAndLevel(77, 0); },
                   std::nullopt, kNone, "MapObjectsData: Cannot find building balance id: 77"},
        LookupCase{"ByTypeIdTheHighestLevel", [](IMapObjectsData& c) { return c.GetByBuildingId(10); },
                   MapObjectId{10, 2, 0}, kNone, ""},
        LookupCase{"ByMissingTypeId", [](IMapObjectsData& c) { return c.GetByBuildingId(77); }, std::nullopt,
                   kNone, "MapObjectsData: Cannot find building balance id: 77"},
        LookupCase{"ByKindTheFirstListed",
                   [](IMapObjectsData& c) { return c.GetByBuildingType(Kind::Factory); },
                   MapObjectId{10, 2, 0}, kNone, ""},
        LookupCase{"ByMissingKind", [](IMapObjectsData& c) { return c.GetByBuildingType(Kind::Police); },
                   std::nullopt, kNone, ""},
        LookupCase{"ByKindAndLevel",
                   [](IMapObjectsData& c) { return c.GetByBuildingTypeAndLevel(Kind::CityHall, 2); },
                   MapObjectId{20, 2, 0}, kNone, ""},
        LookupCase{"ByKindAndMissingLevel",
                   [](IMapObjectsData& c) { return c.GetByBuildingTypeAndLevel(Kind::CityHall, 7); },
                   std::nullopt, kNone,
                   "MapObjectsData: Cannot find building balance buildingType: CityHall with level: 7"},
        LookupCase{"ByMissingKindAndLevel",
                   [](IMapObjectsData& c) { return c.GetByBuildingTypeAndLevel(Kind::Police, 1); },
                   std::nullopt, kNone, "MapObjectsData: Cannot find building type: Police"},
        LookupCase{"ByKindAndSubCategory",
                   [](IMapObjectsData& c) {
                       // kCatalogue lists level 2 of this kind first, with sub-category id 2, and
                       // level 1 later, with id 3. Getting level 1 shows that the search goes past
                       // the first entry of the kind.
                       return c.GetByBuildingTypeAndSubCategory(Kind::CityHall,
                                                                BuildingSubCategories::Luxury);
                   },
                   MapObjectId{20, 1, 0}, kNone, ""},
        LookupCase{"ByKindAndMissingSubCategory",
                   [](IMapObjectsData& c) {
                       // Common does occur in kCatalogue, but on type 30, which is of another
                       // kind, so a search that ignored the kind would find an entry here.
                       return c.GetByBuildingTypeAndSubCategory(Kind::CityHall,
                                                                BuildingSubCategories::Common);
                   },
                   std::nullopt, kNone, ""},
        LookupCase{"EntryOfTheLastLevel",
                   [](IMapObjectsData& c) { return c.GetBuildingLastLevelByBuildingId(30); },
                   MapObjectId{30, 1, 0}, BuildingSubCategories::Common, ""},
        LookupCase{"EntryOfTheLastLevelOfAMissingType",
                   [](IMapObjectsData& c) { return c.GetBuildingLastLevelByBuildingId(77); }, std::nullopt,
                   kNone, "MapObjectsData: Cannot find building balance id: 77"},
        LookupCase{"NextLevel",
                   [](IMapObjectsData& c) {
                       // The inner result is dereferenced unchecked, so level 1 of type 10 must
                       // stay in kCatalogue.
                       return c.GetNextBuildingLevelData<IMapObject>(*c.GetByBuildingIdAndLevel(10, 1));
                   },
                   MapObjectId{10, 2, 0}, kNone, ""},
        LookupCase{"PreviousLevel",
                   [](IMapObjectsData& c) {
                       // Level 0 is a real entry, so going down from level 1 still finds one.
                       return c.GetPreviousBuildingLevelData<IMapObject>(*c.GetByBuildingIdAndLevel(10, 1));
                   },
                   MapObjectId{10, 0, 0}, kNone, ""},
        LookupCase{"PreviousOfLevelZeroWithoutALookup",
                   [](IMapObjectsData& c) {
                       // Type 77 is not in the catalogue, and looking it up would log a warning.
                       // The row expects none, which shows that level 0 is answered before any
                       // lookup.
                       return c.GetPreviousBuildingLevelData<IMapObject>(*FakeCatalogueBuilding::Make(77, 0));
                   },
                   std::nullopt, kNone, ""}),
    [](const ::testing::TestParamInfo<LookupCase>& row) { return std::string(row.param.name); });

// The lists: by sector (an entry of several sectors in each), by type id sorted by level, by kind

}  // namespace map_objects_data_lookup_tests
}  // namespace fd::test
