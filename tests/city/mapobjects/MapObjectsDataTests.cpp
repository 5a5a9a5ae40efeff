#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "city/mapobjects/MapObjectsData.h"
#include "core/logging/Logging.h"
#include "data/localdata/ILocalDataManager.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ConverterIMapObject.h"
#include "data/serialization/ModelFactory.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "server/ServerCommunicatorStub.h"
#include "server/ServerTestDoubles.h"
#include "support/CatalogueEntryFakes.h"
#include "support/LogCounts.h"
#include "views/map/MapObjectModelsPull.h"
#include "views/map/VantorMapObjectsGenerator.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace map_objects_data_tests {

using Entry = IMapObjectsData::Entry;

// Type 10: levels 0-2 listed out of order; type 20: levels 1-2 in two sectors; type 30: level 1
// twice, one key (told apart by their sub-category); type 50 of a kind nobody registered; an entry
// without a kind and a number, which cannot be read, and a null.
constexpr const char* kCatalogue = R"({"buildings": [
    {"building_id": 10, "building_level": 2, "building_logic_type": 2, "sector_ids": [1]},
    {"building_id": 10, "building_level": 0, "building_logic_type": 2, "sector_ids": [1]},
    {"building_id": 20, "building_level": 2, "building_logic_type": 5, "sector_ids": [1, 5],
     "categories": [12], "building_subcategory_id": 2},
    {"building_id": 40, "building_level": 1},
    {"building_id": 10, "building_level": 1, "building_logic_type": 2, "sector_ids": [1]},
    {"building_id": 20, "building_level": 1, "building_logic_type": 5, "sector_ids": [5],
     "categories": [1], "building_subcategory_id": 3},
    7,
    null,
    {"building_id": 30, "building_level": 1, "building_logic_type": 3, "building_subcategory_id": 1},
    {"building_id": 30, "building_level": 1, "building_logic_type": 3, "building_subcategory_id": 2},
    {"building_id": 50, "building_level": 1, "building_logic_type": 99}
]})";

// The key of an entry, or none.
std::optional<MapObjectId> KeyOf(const Entry& entry) {
    return entry != nullptr ? std::optional<MapObjectId>(entry->Id()) : std::nullopt;
}

std::vector<MapObjectId> KeysOf(const IMapObjectsData::EntryList* list) {
    std::vector<MapObjectId> keys;
    if (list != nullptr) {
        for (const Entry& entry : *list) {
            keys.push_back(entry->Id());
        }
    }
    return keys;
}

// Keeps the catalogue request's callback for the test to answer.
class CatalogueServer final : public ServerCommunicatorStub {
public:
    void LoadMapObjects(std::function<void(std::shared_ptr<IMapObjectsData>)> callback) override {
        ++requests;
        answer = std::move(callback);
    }
    int requests = 0;
    std::function<void(std::shared_ptr<IMapObjectsData>)> answer;
};

class MapObjectsDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logging::ActiveChannels(LoggingChannel::All);
        binder.Bind<IMapBuilding>().To<FakeCatalogueBuilding>();
        catalogue->jMapObjectsGenerator = &generator;
        catalogue->jTranslationTable = &table;
    }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    // Reads `text` as the converter does on a worker.
    void Read(const std::string& text) {
        ModelFactory factory(binder);
        ConversionContext conversion(&factory, true);
        catalogue->ReadJson(nlohmann::json::parse(text), conversion);
    }
    // Reads `text` and takes it in on the main thread, as the answer of LoadData does.
    void Load(const std::string& text) {
        Read(text);
        catalogue->OnLoadedMapObjects(catalogue);
    }
    int Logged(const std::string& text) const { return test::CountLogged(log, text); }
    int Warnings() const {
        int count = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            count += entry.type == engine::LogType::Warning;
        }
        return count;
    }

    engine::ScopedLogCapture log;
    ioc::InjectionBinder binder;
    VantorMapObjectsGenerator generator;
    localization::TranslationTable table;
    std::shared_ptr<MapObjectsData> catalogue = std::make_shared<MapObjectsData>();
};

// Every readable entry loads in the server's order (an unknown kind as a default building); the
// unreadable ones are logged and left out. Each loaded entry becomes a prototype of the factory in
// that order, the second of one key logged and left out there, and the loader is called back.
TEST_F(MapObjectsDataTest, LoadsReadableEntriesAndMakesThemPrototypes) {
    CatalogueServer server;
    MemoryLocalDataManager localData;  // never read by these holders
    int calledBack = 0;
    catalogue->LoadData(server, localData,
                        [&](IGameBalanceData& loaded) { calledBack += &loaded == catalogue.get(); });
    ASSERT_EQ(server.requests, 1);
    Read(kCatalogue);
    EXPECT_TRUE(catalogue->MapObjects().empty());  // until it is cached on the main thread
    server.answer(catalogue);

    const std::vector<MapObjectId> order = KeysOf(&catalogue->MapObjects());
    EXPECT_EQ(
        order,
        (std::vector<MapObjectId>{
            {10, 2, 0}, {10, 0, 0}, {20, 2, 0}, {10, 1, 0}, {20, 1, 0}, {30, 1, 0}, {30, 1, 0}, {50, 1, 0}}));
    EXPECT_EQ(catalogue->MapObjects().back()->MapObjectType(), static_cast<MapObjectintTypes>(99));
    EXPECT_EQ(Logged("[MapObjectsData] A catalogue entry was left out"), 2);
    EXPECT_EQ(Logged("MapObjectType is absent"), 1);
    EXPECT_EQ(Logged("parsed to a default building."), 8);
    EXPECT_EQ(calledBack, 1);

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
    EXPECT_EQ(generator.ObjectModelsPrototypes().at(MapObjectId{30, 1, 0}), catalogue->MapObjects()[5]);
}

// Another catalogue's answer (read without the context's instance) gives its entries and its
// updated flag.
TEST_F(MapObjectsDataTest, TakesTheEntriesOfAnotherCatalogue) {
    auto other = std::make_shared<MapObjectsData>();
    {
        ModelFactory factory(binder);
        ConversionContext conversion(&factory, true);
        other->ReadJson(nlohmann::json::parse(kCatalogue), conversion);
    }
    other->OnLoadedMapObjects(other);
    other->DataWasUpdated(true);
    catalogue->OnLoadedMapObjects(other);
    EXPECT_EQ(catalogue->MapObjects(), other->MapObjects());
    EXPECT_TRUE(catalogue->DataWasUpdated());
    EXPECT_NE(catalogue->GetByBuildingIdAndLevel(20, 1), nullptr);
}

struct LookupCase {
    const char* name;
    std::function<Entry(IMapObjectsData&)> lookUp;
    std::optional<MapObjectId> expected;
    BuildingSubCategories subCategory;  // tells entries of one key apart
    const char* warning;                // the one warning the lookup logs, or empty
};

class MapObjectsDataLookupTest : public MapObjectsDataTest,
                                 public ::testing::WithParamInterface<LookupCase> {};

// Each lookup of one entry finds what its index says, or none with its warning on the Map channel.
TEST_P(MapObjectsDataLookupTest, FindsTheEntryOrWarns) {
    Load(kCatalogue);
    log.Clear();
    const LookupCase& row = GetParam();
    const Entry found = row.lookUp(*catalogue);
    EXPECT_EQ(KeyOf(found), row.expected);
    if (found != nullptr && row.subCategory != BuildingSubCategories::None) {
        EXPECT_EQ(found->SubCategory(), row.subCategory);
    }
    if (std::string(row.warning).empty()) {
        EXPECT_EQ(Warnings(), 0);
    } else {
        EXPECT_EQ(Warnings(), 1);
        EXPECT_EQ(Logged(row.warning), 1) << row.warning;
    }
}

using Kind = MapObjectintTypes;
constexpr auto kNone = BuildingSubCategories::None;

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
                       return c.GetByBuildingTypeAndSubCategory(Kind::CityHall,
                                                                BuildingSubCategories::Luxury);
                   },
                   MapObjectId{20, 1, 0}, kNone, ""},
        LookupCase{"ByKindAndMissingSubCategory",
                   [](IMapObjectsData& c) {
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
                       return c.GetNextBuildingLevelData<IMapObject>(*c.GetByBuildingIdAndLevel(10, 1));
                   },
                   MapObjectId{10, 2, 0}, kNone, ""},
        LookupCase{"PreviousLevel",
                   [](IMapObjectsData& c) {
                       return c.GetPreviousBuildingLevelData<IMapObject>(*c.GetByBuildingIdAndLevel(10, 1));
                   },
                   MapObjectId{10, 0, 0}, kNone, ""},
        LookupCase{"PreviousOfLevelZeroWithoutALookup",
                   [](IMapObjectsData& c) {
                       return c.GetPreviousBuildingLevelData<IMapObject>(*FakeCatalogueBuilding::Make(77, 0));
                   },
                   std::nullopt, kNone, ""}),
    [](const ::testing::TestParamInfo<LookupCase>& row) { return std::string(row.param.name); });

// The lists: by sector (an entry of several sectors in each), by type id sorted by level, by kind
// in catalogue order; none with its warning.
TEST_F(MapObjectsDataTest, ListsByIndexOrNoneWithAWarning) {
    Load(kCatalogue);
    log.Clear();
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
    EXPECT_FALSE(catalogue->IsPresentBuildingIdAndLevel(20, 0));
    EXPECT_EQ(Warnings(), 0);

    EXPECT_EQ(catalogue->GetAllMapObjectsForSector(9), nullptr);
    EXPECT_EQ(catalogue->GetAllMapObjectsById(77), nullptr);
    EXPECT_EQ(catalogue->GetAllMapObjectsByBuildingType(Kind::Police), nullptr);
    EXPECT_EQ(catalogue->GetSubCategoryByBuildingId(77), BuildingSubCategories::None);
    EXPECT_EQ(catalogue->GetLastLevelByBuildingId(77), 0);
    EXPECT_EQ(Logged("MapObjectsData: Cannot find any map object with sector id: 9"), 1);
    EXPECT_EQ(Logged("MapObjectsData: Cannot find building balance id: 77"), 3);
    EXPECT_EQ(Logged("MapObjectsData: Cannot find building type: Police"), 1);
    for (const engine::LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.type, engine::LogType::Warning) << entry.message;
    }
}

// A second load replaces the entries and rebuilds the indexes; the category records stay.
TEST_F(MapObjectsDataTest, SecondLoadReplacesEntriesAndKeepsCategories) {
    Load(kCatalogue);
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
    EXPECT_THROW(Read(R"({"buildings": {"building_id": 1}})"), std::exception);
    Read(R"({"other": []})");
    catalogue->OnLoadedMapObjects(catalogue);
    EXPECT_TRUE(catalogue->MapObjects().empty());
}

struct LevelTextCase {
    const char* name;
    int level;
    // Makes the entry of the next level, or none.
    std::function<std::shared_ptr<FakeCatalogueBuilding>()> next;
    bool ownEntryDiscoverable;
    const char* text;
};

ConditionData PlayerLevelCondition(const std::string& level, int type = 1) {
    return ConditionData(1, static_cast<ConditionTypes>(type), ConditionSource::UnlockMergeBuilding,
                         {SerializebleKeyValuePair{"level", level}});
}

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
    void SetUp() override {
        MapObjectsDataTest::SetUp();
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
    if (auto next = row.next ? row.next() : nullptr) {
        next->fields.level = row.level + 1;
        entries.push_back(next);
    }
    catalogue->Cache(entries);
    EXPECT_EQ(catalogue->GetNextBuildingLevelString(*own), row.text);
}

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
