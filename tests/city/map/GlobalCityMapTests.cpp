/*
 * Exercises MGlobalCityMap as resolved from the game's own container bindings, with the prototype
 * generator replaced by a recording double. Most tests put a list of buildings into the map and
 * run Init, then check the resulting order, the lookups, the per-object counters, the log and the
 * signals. The last test fills the list from JSON through the registered converter instead, then
 * runs Init on what was read. The fixture shares one context, map, generator and log capture
 * within a test, so expectations on the log cover everything since construction or the last Clear.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "CityTestDoubles.h"
#include "city/map/CityMapBindings.h"
#include "city/map/MGlobalCityMap.h"
#include "city/map/UserCityBindings.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/CoreBindings.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/IJsonReadable.h"
#include "data/serialization/ModelFactory.h"
#include "data/serialization/SerializationConverters.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace global_city_map_tests {

using Kind = MapObjectintTypes;
using Objects = std::vector<std::shared_ptr<IMapObject>>;

constexpr int kWarehouse = MGlobalCityMap::kWarehouseId;
constexpr int kGlobal = static_cast<int>(BusinessSectorsTypes::Global);

// Prototypes for every (type id, level) but type id 404; records what was asked.
class PrototypeGenerator final : public StubMapObjectsGenerator {
public:
    // Requests are recorded before the 404 check, so a refused one is listed as well.
    std::vector<std::pair<int, int>> asked;
    // Keeps each prototype alive under its (type id, level) key, so a test can compare the pointer
    // an object received with the one handed out.
    std::map<std::pair<int, int>, std::shared_ptr<IMapObject>> made;

    std::shared_ptr<IMapObject> GetMapObjectModel(Id_IMapObjectType id, int level) override {
        asked.emplace_back(id.Value(), level);
        if (id.Value() == 404) {
            return nullptr;
        }
        // The first request for a pair inserts an empty pointer, which is filled below; later
        // requests for that pair return the same object.
        auto& prototype = made[{id.Value(), level}];
        if (!prototype) {
            prototype = Make(0, Kind::None, id.Value(), level);
        }
        return prototype;
    }
};

// A building read from JSON: "map_id", "building_id", "building_level", "building_logic_type".
class ReadObject final : public CityObject, public IJsonReadable {
public:
    // Starts with id 0 and no kind; ReadJson overwrites these with the entry's values.
    ReadObject() : CityObject(0, Kind::None) {}
    void ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) override {
        ReadMember(json, "map_id", mapId);
        ReadMember(json, "building_id", typeId);
        ReadMember(json, "building_level", level);
        ReadMember(json, "building_logic_type", kind);
    }
};

// The city map logic group of the game with a generator of prototypes.
class GlobalCityMapTest : public ::testing::Test {
public:
    GlobalCityMapTest() {
        CoreServicesBinds(context);  // the debug service that takes the map's warnings
        CityMapLogicBings(context);
        // Bound before the map is first requested, and bound to the fixture's own member, so tests
        // can read afterwards what the map asked of it.
        Binder().Bind<IMapObjectsGenerator>().ToValue(generator);
        // The tests need the concrete class for Init, Clear, UpgradeObject and the mutable object
        // list.
        map = std::dynamic_pointer_cast<MGlobalCityMap>(Binder().GetInstance<IGlobalCityMap>());
        // Both connections are declared after the vectors their callbacks fill, so they are
        // destroyed before those vectors.
        m_inits = Binder().GetInstance<SignalOnInitGlobalCityMap>()->AddListener(
            [this](const std::shared_ptr<IGlobalCityMap>& initialised) { inits.push_back(initialised); });
        m_upgrades = Binder().GetInstance<SignalOnMapObjectUpgradedOnMap>()->AddListener(
            [this](const std::shared_ptr<IMapObject>& object) { upgrades.push_back(object); });
    }

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }
    // Replaces the list in place, then initialises user 812, city 12 and the Global sector. The
    // list is taken by value, so a test keeps its own pointers to compare with.
    void Init(Objects objects) {
        map->GetMapObjects() = std::move(objects);
        map->Init(812, 12, kGlobal);
    }
    // Needs a non-empty pointer; an object of another class makes the reference cast throw instead
    // of yielding null.
    static CityObject& As(const std::shared_ptr<IMapObject>& object) {
        return dynamic_cast<CityObject&>(*object);
    }

    ioc::Context context;
    PrototypeGenerator generator;
    std::shared_ptr<MGlobalCityMap> map;
    std::vector<std::shared_ptr<IGlobalCityMap>> inits;
    Objects upgrades;
    AllLogChannels channels;
    // Capture starts before the constructor body runs, so a message logged while binding would
    // also show up in the exact log comparisons.
    engine::ScopedLogCapture log;

private:
    signals::ScopedConnection m_inits;
    signals::ScopedConnection m_upgrades;
};

TEST_F(GlobalCityMapTest, KeepsTheFirstOfThreeWarehousesAtTheEnd) {
    const auto first = Make(1, Kind::Warehouse, kWarehouse);
    const auto shop = Make(2, Kind::TradingShop, 40);
    const auto second = Make(3, Kind::Warehouse, kWarehouse);
    const auto hall = Make(4, Kind::CityHall, 41);
    const auto third = Make(5, Kind::Warehouse, kWarehouse);
    Init({first, shop, second, hall, third});

    // Objects 1, 3 and 5 are warehouses: 1 is moved behind 2 and 4, while 3 and 5 are dropped.
    EXPECT_EQ(map->GetMapObjects(), (Objects{shop, hall, first}));
    EXPECT_EQ(map->FindMapObject(Id_IMapObject(3)), nullptr);
    ASSERT_NE(map->FindAllMapObjects(Id_IMapObjectType(kWarehouse)), nullptr);
    EXPECT_EQ(*map->FindAllMapObjects(Id_IMapObjectType(kWarehouse)), (Objects{first}));
    // The counters are summed, so a single initialisation of a dropped warehouse makes the check
    // fail.
    EXPECT_EQ(As(second).initsOnMap + As(third).initsOnMap + As(second).postInits, 0);
    EXPECT_EQ(As(first).postInits, 1);
}

TEST_F(GlobalCityMapTest, WithoutAWarehouseTheListStaysAndNothingIsLogged) {
    const Objects objects{Make(1, Kind::TradingShop, 40), Make(2, Kind::CityHall, 41)};
    Init(objects);
    EXPECT_EQ(map->GetMapObjects(), objects);
    EXPECT_TRUE(log.Entries().empty());
}

// Every object gets the Global sector and its catalogue prototype, joins the lookups and is
// post-initialised; an empty entry is logged with its place and skipped; the map announces itself.
TEST_F(GlobalCityMapTest, InitialisesEveryObjectAndSkipsEmptyEntries) {
    const auto shop = Make(7, Kind::TradingShop, 40, 2);
    // Type id 404 is the one for which the generator returns null.
    const auto noPrototype = Make(8, Kind::CityHall, 404);
    Init({shop, nullptr, noPrototype});

    EXPECT_EQ(map->UserId().Value(), 812);
    EXPECT_EQ(map->UserCityId().Value(), 12);
    EXPECT_EQ(map->BusinessSectorId().Value(), kGlobal);
    for (const auto& object : {shop, noPrototype}) {
        EXPECT_EQ(As(object).sector.Value(), kGlobal);
        EXPECT_EQ(As(object).postInits, 1);
        EXPECT_EQ(map->FindMapObject(object->MapID()), object);
    }
    EXPECT_EQ(As(shop).prototype, generator.made.at({40, 2}).get());
    // Without a prototype the on-map initialisation is left out, yet the loop above shows the
    // object still gets its sector, its post-initialisation and its place in the lookups.
    EXPECT_EQ(As(noPrototype).initsOnMap, 0);
    // The 1 is the zero-based place of the empty entry. The exact comparison also shows that the
    // missing prototype of type 404 logs nothing.
    EXPECT_EQ(log.PlainMessages(),
              (std::vector<std::string>{"[Debug] Error retrieving map object 1 from global city map!"}));
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0], Binder().GetInstance<IGlobalCityMap>()) << "the signal hands over the context's map";
}

TEST_F(GlobalCityMapTest, FindersAnswerFromTheLookups) {
    const auto shopA = Make(1, Kind::TradingShop, 40);
    const auto shopB = Make(2, Kind::TradingShop, 42);
    const auto shopC = Make(3, Kind::TradingShop, 40);
    Init({shopA, shopB, shopC});

    EXPECT_EQ(map->FindMapObject(Id_IMapObject(2)), shopB);
    // Several shops match, and the single-object finder gives the first in list order.
    EXPECT_EQ(map->FindMapObject(Kind::TradingShop), shopA);
    EXPECT_EQ(map->FindMapObject(Id_IMapObjectType(42)), shopB);
    ASSERT_NE(map->FindAllMapObjects(Kind::TradingShop), nullptr);
    EXPECT_EQ(*map->FindAllMapObjects(Kind::TradingShop), (Objects{shopA, shopB, shopC}));
    // Shops A and C share type id 40, while B has 42, so the lookup by type is narrower than the
    // one by kind.
    EXPECT_EQ(*map->FindAllMapObjects(Id_IMapObjectType(40)), (Objects{shopA, shopC}));
    EXPECT_EQ(map->FindMapObject(Id_IMapObject(9)), nullptr);
    EXPECT_EQ(map->FindMapObject(Kind::Factory), nullptr);
    EXPECT_EQ(map->FindMapObject(Id_IMapObjectType(43)), nullptr);
    // No match gives a null pointer, not an empty list, so callers must check before
    // dereferencing.
    EXPECT_EQ(map->FindAllMapObjects(Kind::Factory), nullptr);
    EXPECT_EQ(map->FindAllMapObjects(Id_IMapObjectType(43)), nullptr);

    // A second initialisation starts the lookups afresh.
    Init({shopB});
    EXPECT_EQ(map->FindMapObject(Id_IMapObject(1)), nullptr);
    EXPECT_EQ(*map->FindAllMapObjects(Kind::TradingShop), (Objects{shopB}));
}

TEST_F(GlobalCityMapTest, UpgradesAKnownObjectAndLogsAnUnknownId) {
    const auto shop = Make(7, Kind::TradingShop, 40, 1);
    Init({shop});
    // Spoils the sector that Init assigned, so the check below passes only if the upgrade assigns
    // it again.
    As(shop).sector = -1;

    map->UpgradeObject(7);
    EXPECT_EQ(shop->Level(), 2);
    // The level rises from 1 to 2 before the prototype is requested; asking first would have
    // recorded {40, 1}.
    EXPECT_EQ(generator.asked.back(), (std::pair{40, 2}));
    EXPECT_EQ(As(shop).prototype, generator.made.at({40, 2}).get());
    EXPECT_EQ(As(shop).sector.Value(), kGlobal);
    EXPECT_EQ(upgrades, (Objects{shop}));

    log.Clear();
    map->UpgradeObject(99);
    EXPECT_EQ(log.PlainMessages(),
              (std::vector<std::string>{"[Map] Failed to upgrade object in global city map by id: 99"}));
    // The count is still the one from the successful upgrade: an unknown id sends no signal.
    EXPECT_EQ(upgrades.size(), 1u);
    EXPECT_EQ(shop->Level(), 2);
}

TEST_F(GlobalCityMapTest, ClearRemovesEveryObjectAndEmptiesTheLookups) {
    const auto shop = Make(7, Kind::TradingShop, 40);
    const auto hall = Make(8, Kind::CityHall, 41);
    // The empty entry in the middle checks that Clear passes over it and still reaches the hall.
    Init({shop, nullptr, hall});
    map->Clear();
    EXPECT_EQ(As(shop).removals, 1);
    EXPECT_EQ(As(hall).removals, 1);
    EXPECT_TRUE(map->GetMapObjects().empty());
    EXPECT_EQ(map->FindMapObject(Id_IMapObject(7)), nullptr);
    EXPECT_EQ(map->FindAllMapObjects(Kind::CityHall), nullptr);
}

// "map_buildings" through the map object converter: an entry that cannot be read is logged and
// keeps its place as an empty entry, which Init then names.
TEST_F(GlobalCityMapTest, ReadsTheServersListKeepingThePlacesOfBadEntries) {
    // Makes the container build a ReadObject wherever a map building is requested, so it has to be
    // in place before the read.
    Binder().Bind<IMapBuilding>().To<ReadObject>();
    const auto json = nlohmann::json::parse(R"({"map_buildings": [
        {"map_id": 5, "building_id": 40, "building_level": 1, "building_logic_type": 7},
        {"map_id": 6, "building_id": 41},
        null,
        {"map_id": 8, "building_id": 27, "building_level": 3, "building_logic_type": 3}]})");
    // The city's group registers the global map's converter.
    UserCityBinds(context);
    {
        // The conversion context receives the factory's address, so the factory is declared first
        // and outlives it.
        ModelFactory factory(Binder());
        ConversionContext conversion(&factory, false);
        const auto read = std::static_pointer_cast<IGlobalCityMap>(
            SerializationConverters::Read(json, typeid(IGlobalCityMap), "IGlobalCityMap", conversion));
        // Reading fills the context's existing map instead of making a new one, which is why the
        // checks below can look at the fixture's map.
        EXPECT_EQ(read, Binder().GetInstance<IGlobalCityMap>());
    }
    const Objects& objects = map->GetMapObjects();
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0]->MapID().Value(), 5);
    // This entry has no level and no logic type, so it could not be read.
    EXPECT_EQ(objects[1], nullptr);
    EXPECT_EQ(objects[2], nullptr);
    EXPECT_EQ(objects[3]->ObjectTypeID().Value(), kWarehouse);
    const std::vector<std::string> lines = log.PlainMessages();
    // Two places are empty but one line is expected: the incomplete entry is reported, while the
    // JSON null becomes an empty entry without this message.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("[GlobalCityMap] A map object was not read") !=
                                       std::string::npos;
                            }),
              1);

    log.Clear();
    // Calls the map directly, because the fixture's Init would replace the list that was just
    // read.
    map->Init(812, 12, kGlobal);
    EXPECT_EQ(log.PlainMessages(),
              (std::vector<std::string>{"[Debug] Error retrieving map object 1 from global city map!",
                                        "[Debug] Error retrieving map object 2 from global city map!"}));

    // An object or a number in place of the array makes the whole read throw, unlike a bad entry
    // inside the array.
    for (const char* bad : {R"({"map_buildings": {}})", R"({"map_buildings": 3})"}) {
        SCOPED_TRACE(bad);
        ConversionContext plain;
        EXPECT_ANY_THROW(map->ReadJson(nlohmann::json::parse(bad), plain));
    }
}

}  // namespace global_city_map_tests
}  // namespace fd::test
