/*
 * Checks the city model and the records around it with Google Test: lookups over a city's maps,
 * the sector helpers, the JSON readers and the converters keyed by type. The lookup tests build
 * stub maps by hand and compare returned pointers, so a result tells which map answered. The JSON
 * tests parse literal text and compare fields, and capture the log where a reader drops bad
 * entries and goes on. The converter tests send one JSON object through a plain conversion context
 * and through one backed by an injection binder, where the bound city must be the object that gets
 * filled.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "CityTestDoubles.h"
#include "city/map/BusinessSector.h"
#include "city/map/BusinessSectorExtensions.h"
#include "city/map/CityConverters.h"
#include "city/map/CityRecordsJson.h"
#include "city/map/MGlobalCityMap.h"
#include "city/map/MUserCity.h"
#include "city/map/ShortCityDataJson.h"
#include "city/map/UserCityBindings.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ModelFactory.h"
#include "data/serialization/SerializationConverters.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/CityMapStubs.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace user_city_tests {

// Keeps the objects in the order given, null entries included, because the lookup test depends on
// both. The map is shared, so a test can hand it to a city and later compare the pointer that
// comes back.
std::shared_ptr<StubCityMap> MapOf(BusinessSectorsTypes sector,
                                   std::vector<std::shared_ptr<IMapObject>> objects) {
    auto map = std::make_shared<StubCityMap>();
    map->sector = sector;
    map->objects = std::move(objects);
    return map;
}

// Both passes use the same city and nothing resets it between them, so the pass without maps has
// to run first.
TEST(UserCityTest, ACityWithoutMapsFindsNothing) {
    MUserCity city;
    for (const bool withEmptyEntry : {false, true}) {
        SCOPED_TRACE(withEmptyEntry ? "an empty map entry" : "no maps");
        if (withEmptyEntry) {
            // The list now has one entry and that entry is null, so each lookup below must step
            // over it instead of reading through it.
            city.CityMaps({nullptr});
        }
        EXPECT_EQ(city.GetBusinessSectorById(static_cast<int>(BusinessSectorsTypes::Town)), nullptr);
        EXPECT_EQ(city.GetMapObjectInCityByID(1), nullptr);
        EXPECT_EQ(city.GetMapObjectInCityByType(MapObjectintTypes::DwellingHouse), nullptr);
    }
}

// Lookups walk the maps in the city's order and each map's list in order, cached or not.
TEST(UserCityTest, TheMapThatComesFirstAnswers) {
    // The two houses share id 5 and the same kind, so a lookup's choice shows in the pointer
    // alone. The hall has an id of its own, 6, and stands in the second map.
    const auto farmHouse = Make(5, MapObjectintTypes::DwellingHouse);
    const auto townHouse = Make(5, MapObjectintTypes::DwellingHouse);
    const auto townHall = Make(6, MapObjectintTypes::CityHall);
    // The null ahead of the house checks that an empty entry in a map's list is passed over and
    // does not end the search.
    const auto farm = MapOf(BusinessSectorsTypes::Farm, {nullptr, farmHouse});
    const auto town = MapOf(BusinessSectorsTypes::Town, {townHall, townHouse});
    // A second map of the Town sector makes the sector lookup ambiguous; it must still return
    // `town`, which stands earlier in the city's list.
    const auto secondTown = MapOf(BusinessSectorsTypes::Town, {});
    MUserCity city;
    city.CityMaps({farm, town, secondTown});

    // Id 5 is in both farm and town, and farm is listed first. Id 6 is missing from farm, so the
    // search has to go on to the next map, while id 7 is in none and gives null.
    EXPECT_EQ(city.GetMapObjectInCityByID(5), farmHouse);
    EXPECT_EQ(city.GetMapObjectInCityByID(6), townHall);
    EXPECT_EQ(city.GetMapObjectInCityByID(7), nullptr);
    EXPECT_EQ(city.GetMapObjectInCityByType(MapObjectintTypes::DwellingHouse), farmHouse);
    EXPECT_EQ(city.GetBusinessSectorById(static_cast<int>(BusinessSectorsTypes::Town)), town);
    EXPECT_EQ(city.GetBusinessSectorById(static_cast<int>(BusinessSectorsTypes::HeavyIndustry)), nullptr);
}

// One table drives the support check and both directions of the id conversion. The conversion does
// not validate: sectors that are not supported still turn into an id and back.
TEST(BusinessSectorExtensionsTest, OnlyTheBuildingSectorsAreSupported) {
    struct Row {
        BusinessSectorsTypes sector;
        bool supported;
    };
    // The last row reaches the enum by casting the bare number 2. The support check must refuse
    // it, yet the number must survive the trip through an id like the others.
    const Row rows[] = {
        {BusinessSectorsTypes::Unsupported, false},
        {BusinessSectorsTypes::Global, true},
        {BusinessSectorsTypes::Town, true},
        {BusinessSectorsTypes::HeavyIndustry, true},
        {BusinessSectorsTypes::Farm, true},
        {BusinessSectorsTypes::Global2, false},
        {BusinessSectorsTypes::TownDecal, false},
        {BusinessSectorsTypes::HeavyIndustryDecal, false},
        {BusinessSectorsTypes::FarmDecal, false},
        {BusinessSectorsTypes::Default, false},
        {static_cast<BusinessSectorsTypes>(2), false},
    };
    for (const Row& row : rows) {
        const int number = static_cast<int>(row.sector);
        // Puts the sector's number in the failure message, since the checks below are the same
        // lines for each row.
        SCOPED_TRACE(number);
        EXPECT_EQ(BusinessSectorExtensions::IsSupported(row.sector), row.supported);
        // An id holds the enum's number, both ways.
        EXPECT_EQ(BusinessSectorExtensions::GetBusinessSectorId(row.sector).Value(), number);
        EXPECT_EQ(BusinessSectorExtensions::ToBusinessSectorType(Id<IBusinessSector>(number)), row.sector);
    }
    // Comparing vectors also fixes the order. The four sectors are the ones marked true in the
    // table, so a change to one list needs the same change in the other.
    EXPECT_EQ(
        BusinessSectorExtensions::GetBuildingSectors(),
        (std::vector<BusinessSectorsTypes>{BusinessSectorsTypes::Global, BusinessSectorsTypes::Town,
                                           BusinessSectorsTypes::HeavyIndustry, BusinessSectorsTypes::Farm}));
}

TEST(UserCityJsonTest, ReadsTheCityWithEveryStatisticsKey) {
    MUserCity city;
    // Set before the read so that the last check can show the read fills the existing statistics:
    // a reader that put a new object in their place would lose this 2.
    city.CityStatistics().CityRenamesCount = 2;
    ConversionContext plain;
    // JSON object keys are text, so the reader has to turn "101" into a product id. The plain
    // counters run from 1 to 7 with no value repeated, so two swapped keys would show up as wrong
    // fields.
    city.ReadJson(nlohmann::json::parse(R"({
        "name": "Harbour", "id": 12, "happiness": 64,
        "stat": {"produced_products": {"101": 4, "102": 6}, "collected_coins": {"7": 30, "9": 12},
                 "auction_earn_coins": 1, "auction_buy_lots": 2, "auction_spend_coins": 3,
                 "auction_sell_lots": 4, "social_friends": 5, "unlock_sub_sectors": 6, "research": 7}
    })"),
                  plain);
    EXPECT_EQ(city.CityName(), "Harbour");
    EXPECT_EQ(city.Id().Value(), 12);
    EXPECT_EQ(city.Happiness(), 64);
    const CityStatistics& stat = city.CityStatistics();
    EXPECT_EQ(stat.ProducedProducts, (std::unordered_map<Id<Product>, int>{{101, 4}, {102, 6}}));
    EXPECT_EQ(stat.CollectedCoinsData, (std::unordered_map<Id_IMapObjectType, int>{{7, 30}, {9, 12}}));
    // The totals are sums over the dictionaries just read: 4 + 6 = 10 products and 30 + 12 = 42
    // coins.
    EXPECT_EQ(stat.TotalProducedProducts(), 10);
    EXPECT_EQ(stat.TotalCollectCommercialBuilingCoins(), 42);
    EXPECT_EQ(stat.AuctionEarnedCoins, 1);
    EXPECT_EQ(stat.AuctionPurchasedItemsCount, 2);
    EXPECT_EQ(stat.AuctionSpendCoins, 3);
    EXPECT_EQ(stat.AuctionSellItemsCount, 4);
    EXPECT_EQ(stat.SocialFriendsInvites, 5);
    EXPECT_EQ(stat.UnlockedSubSectors, 6);
    EXPECT_EQ(stat.ResearchCount, 7);
    // The client's own count has no key of its own.
    EXPECT_EQ(stat.CityRenamesCount, 2);
}

// The statistics' dictionaries in the shapes the server writes them, and what is kept of bad
// entries.
TEST(UserCityJsonTest, StatisticsDictionariesInEveryShape) {
    // `produced` is what must remain after the read, and `leftOut` says whether the reader must
    // have logged something about dropped entries.
    struct Row {
        const char* name;
        const char* stat;
        std::unordered_map<Id<Product>, int> produced;
        bool leftOut;
    };
    // An empty list counts as an empty dictionary, and null as an absent one. Bad entries are
    // dropped singly: of the four in the fifth row, "x" is no number, "a" is no count and 1.5 is
    // not whole, so {3, 2} remains. The count 8589934592 is 2 to the power 33; it has to be
    // dropped, as cutting it to 32 bits would store a 0.
    const std::vector<Row> rows = {
        {"empty object", R"({"produced_products": {}, "collected_coins": {}})", {}, false},
        {"empty list", R"({"produced_products": [], "collected_coins": []})", {}, false},
        {"no dictionaries", R"({})", {}, false},
        {"null", R"({"produced_products": null})", {}, false},
        {"a bad name and a bad count",
         R"({"produced_products": {"3": 2, "x": 4, "5": "a", "6": 1.5}})",
         {{3, 2}},
         true},
        {"a count past 32 bits", R"({"produced_products": {"3": 2, "4": 8589934592}})", {{3, 2}}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const AllLogChannels channels;
        // Each row gets its own capture and its own statistics, so entries or messages of one row
        // cannot count for the next.
        engine::ScopedLogCapture log;
        CityStatistics stat;
        ConversionContext plain;
        Read(nlohmann::json::parse(row.stat), stat, plain);
        EXPECT_EQ(stat.ProducedProducts, row.produced);
        // No row puts an entry into the collected coins, so that dictionary and its total stay
        // empty whatever happens to the products.
        EXPECT_TRUE(stat.CollectedCoinsData.empty());
        EXPECT_EQ(stat.TotalCollectCommercialBuilingCoins(), 0);
        EXPECT_EQ(stat.ProducedProducts.contains(Id<Product>(99)), false);
        // Works both ways: a dropped entry must leave a message, and a read that drops nothing
        // must leave none.
        EXPECT_EQ(!log.Entries().empty(), row.leftOut);
    }
}

// Marks the line between skipping and failing. A bad entry inside a dictionary is skipped, but a
// list in place of the whole record, a number in place of a dictionary or text in place of a
// counter throws.
TEST(UserCityJsonTest, StatisticsOfTheWrongKindFailTheRead) {
    for (const char* stat : {R"([1, 2])", R"({"produced_products": 4})", R"({"research": "many"})"}) {
        SCOPED_TRACE(stat);
        CityStatistics read;
        ConversionContext plain;
        EXPECT_ANY_THROW(Read(nlohmann::json::parse(stat), read, plain));
    }
}

TEST(CityTaxesJsonTest, ReadsEveryKey) {
    CityTaxes taxes;
    // Calls the reader directly on an existing object. The values all differ, so a key read into
    // the wrong field is noticed.
    from_json(nlohmann::json::parse(R"({"max_taxes": 500, "current": 120, "peh": 60, "max_cityhall": 900,
                                        "perSec": 0.25, "left_cityhall_time": 3600.5})"),
              taxes);
    EXPECT_EQ(taxes.MaxTaxes, 500);
    EXPECT_EQ(taxes.CurrentCoins, 120);
    EXPECT_EQ(taxes.PerHour, 60);
    EXPECT_EQ(taxes.MaxCityHall, 900);
    // Both 0.25 and 3600.5 have exact binary forms, so reading them as float loses nothing.
    EXPECT_FLOAT_EQ(taxes.CoinsPerSecond, 0.25f);
    EXPECT_FLOAT_EQ(taxes.LeftCityHallTime, 3600.5f);
}

// The record of a city that a social account belongs to: read whole, shown without its secrets.
TEST(CityDataTest, ReadsEveryKeyAndShowsNoSecret) {
    // The record sits under "object", and the second account has its own nested "device_id". The
    // two device ids differ, so mixing up the outer and the nested one would fail.
    const auto answer = nlohmann::json::parse(R"({"object": {
        "city_name": "Harbour", "city_id": 12, "level": 9, "access_token": "first-token-1",
        "second_access_token": "second-token-2", "device_id": "device-abc-123", "population": 340,
        "fb_id": "fb-1", "game_center_id": "gc-2", "google_id": "gp-3",
        "random_device_id": {"device_id": "other-device-456", "type": "ios"}}})");
    const auto read = answer.get<ShortCityData>();
    // An assertion that ends the test, because the next line dereferences the pointer.
    ASSERT_NE(read.CityData, nullptr);
    const CityData& city = *read.CityData;
    EXPECT_EQ(city.CityName, "Harbour");
    EXPECT_EQ(city.CityId.Value(), 12);
    EXPECT_EQ(city.Level, 9);
    EXPECT_EQ(city.AccessToken, "first-token-1");
    EXPECT_EQ(city.SecondAccessToken, "second-token-2");
    EXPECT_EQ(city.DeviceId, "device-abc-123");
    EXPECT_EQ(city.Population, 340);
    EXPECT_EQ(city.FacebookId, "fb-1");
    EXPECT_EQ(city.GameCenterId, "gc-2");
    EXPECT_EQ(city.GooglePlayId, "gp-3");
    EXPECT_EQ(city.SecondAccountData.DeviceId, "other-device-456");
    EXPECT_EQ(city.SecondAccountData.DeviceType, "ios");

    const std::string text = city.ToString();
    // Both tokens and both device ids must be absent from the text. The social ids are not on this
    // list; the expected text below shows them.
    for (const char* secret : {"first-token-1", "second-token-2", "device-abc-123", "other-device-456"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
    EXPECT_EQ(
        text,
        "City Harbour, level 9, population 340, device ***, facebook fb-1, game center gc-2, google gp-3");

    // A null record gives a null pointer, not an empty city, so callers have to check before use.
    EXPECT_EQ(nlohmann::json::parse(R"({"object": null})").get<ShortCityData>().CityData, nullptr);
}

// The city's converters read into the context's instances; without a context they make new ones.
TEST(CityConvertersTest, ReadIntoTheContextsInstanceElseANewOne) {
    // The same object is read as a city, as a global map and as a sector, so it carries a name, an
    // id and an empty building list.
    const auto json = nlohmann::json::parse(R"({"name": "Harbour", "id": 12, "map_buildings": []})");
    SerializationConverters converters;
    RegisterCityConverters(converters);
    ConversionContext plain(converters);
    // The lambda captures this pointer by reference, so assigning another context to it later
    // redirects the same `read`.
    ConversionContext* conversion = &plain;
    // The pointer cast applied to each result checks nothing at run time, so the type passed here
    // and the interface in the cast must be the same.
    const auto read = [&json, &conversion](const std::type_info& type, const char* name) {
        return SerializationConverters::Read(json, type, name, *conversion);
    };
    {
        SCOPED_TRACE("no context");
        const auto city = std::static_pointer_cast<IUserCity>(read(typeid(IUserCity), "IUserCity"));
        ASSERT_NE(dynamic_cast<MUserCity*>(city.get()), nullptr);
        EXPECT_EQ(city->CityName(), "Harbour");
        EXPECT_NE(dynamic_cast<MGlobalCityMap*>(
                      std::static_pointer_cast<IGlobalCityMap>(read(typeid(IGlobalCityMap), "IGlobalCityMap"))
                          .get()),
                  nullptr);
        const auto sector =
            std::static_pointer_cast<IBusinessSector>(read(typeid(IBusinessSector), "IBusinessSector"));
        ASSERT_NE(dynamic_cast<BusinessSector*>(sector.get()), nullptr);
        // The sector takes its type from the JSON "id", so 12 turns up here as a sector type.
        EXPECT_EQ(sector->BusinessSectorType().Value(), 12);
        EXPECT_EQ(sector->BusinessSectorName(), "Harbour");
    }
    {
        SCOPED_TRACE("the city's binding group");
        ioc::Context context;
        UserCityBinds(context);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        // Fetched before the read, so the equality below shows that the read returned this
        // instance and did not create another.
        const auto bound = binder.GetInstance<IUserCity>();
        ModelFactory factory(binder);
        ConversionContext withFactory(&factory, false);
        // From here `read` works through the binder's factory. The pointer is good for this block,
        // since `withFactory` ends with it.
        conversion = &withFactory;
        const auto city = std::static_pointer_cast<IUserCity>(read(typeid(IUserCity), "IUserCity"));
        EXPECT_EQ(city, bound);
        // Checked through the pointer taken earlier, so the data is known to be in the bound city
        // itself.
        EXPECT_EQ(bound->Id().Value(), 12);
    }
}

// The city's binding group registers the converters in its own context's registry, and only there.
TEST(CityConvertersTest, TheCitysGroupRegistersItsConvertersInItsContext) {
    ioc::Context city;
    UserCityBinds(city);
    ioc::Context other;
    // `std::type_index` wraps the type information so that it can be copied into a list and used
    // as a lookup key.
    for (const std::type_index type :
         {std::type_index(typeid(IUserCity)), std::type_index(typeid(IGlobalCityMap)),
          std::type_index(typeid(IBusinessSector))}) {
        // The same lookup runs on both contexts; a registry shared by the whole process would pass
        // here and fail the check on `other`.
        EXPECT_NE(SerializationConverters::Of(city.GetInjectionBinder()).FindConverter(type), nullptr)
            << type.name();
        EXPECT_EQ(SerializationConverters::Of(other.GetInjectionBinder()).FindConverter(type), nullptr)
            << type.name();
    }
}

}  // namespace user_city_tests
}  // namespace fd::test
