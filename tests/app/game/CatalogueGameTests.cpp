/*
 * Starts whole games against the local server, loads the building catalogue and compares what the
 * game holds with the JSON that was served. One test takes the expected ids and the number of
 * default buildings from the server's own data file, then walks the catalogue and asks the object
 * generator for a model of every entry. The other replaces the answer with four small entries, two
 * of them faulty, and checks what remains. Start-up has to reach its end before LoadCatalogue
 * runs, and the catalogue is read only after that has returned true.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/mapobjects/CityBuildings.h"
#include "city/mapobjects/DecorationMapObject.h"
#include "city/mapobjects/EventBuildings.h"
#include "city/mapobjects/FoodSupplyBuilding.h"
#include "city/mapobjects/HighwayRoad.h"
#include "city/mapobjects/MMapObject.h"
#include "city/mapobjects/MapBuilding.h"
#include "city/mapobjects/RoadPieces.h"
#include "city/mapobjects/ServiceBuildingMapObject.h"
#include "city/mapobjects/TradingBuildings.h"
#include "city/mapobjects/consumers/CastleBuilding.h"
#include "city/mapobjects/consumers/DwellingHouseMapObject.h"
#include "city/mapobjects/consumers/PlatformMapObject.h"
#include "city/mapobjects/consumers/RuinMapObject.h"
#include "city/mapobjects/consumers/SeaportBuilding.h"
#include "city/mapobjects/generators/GeneratorHouseMapObject.h"
#include "city/mapobjects/production/AnimalBuilding.h"
#include "city/mapobjects/production/CropBuilding.h"
#include "city/mapobjects/production/FactoryObject.h"
#include "city/mapobjects/production/MineObject.h"
#include "city/mapobjects/rewards/DebrisBuilding.h"
#include "city/mapobjects/rewards/GemBuilding.h"
#include "city/mapobjects/rewards/RewardMapObject.h"
#include "city/mapobjects/rocks/RockBuilding.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/CityLoad.h"
#include "support/WholeGame.h"
#include "views/map/VantorMapObjectsGenerator.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace catalogue_game_tests {

using fd::testing::LoadCatalogue;
using fd::testing::WholeGame;

WholeGame::Options WithCatalogueLogs() {
    WholeGame::Options options;
    // Or-ing keeps the channels that the options start with; a plain assignment would drop them.
    options.channels = options.channels | LoggingChannel::Map | LoggingChannel::Buildings;
    return options;
}

// Whether `object` is of the model class that its kind names in the game: the kinds with a class
// of their own, else the default building (exactly a MapBuilding).
bool IsModelOfItsKind(IMapObject& object) {
    // Two strengths of check are used: dynamic_cast also accepts a class derived from the named
    // one, while typeid on a reference compares the exact dynamic class. A subclass of
    // WarehouseMapObject passes for a Warehouse, but a subclass of MineObject fails for a Mine.
    switch (object.MapObjectType()) {
        case MapObjectintTypes::Warehouse: return dynamic_cast<WarehouseMapObject*>(&object) != nullptr;
        case MapObjectintTypes::Road: return typeid(object) == typeid(MRoad);
        case MapObjectintTypes::FoodSupply: return dynamic_cast<FoodSupplyBuilding*>(&object) != nullptr;
        case MapObjectintTypes::TradingShop: return dynamic_cast<MTradingShopBuilding*>(&object) != nullptr;
        case MapObjectintTypes::TradingMarket:
            return dynamic_cast<TradingMarketBuilding*>(&object) != nullptr;
        case MapObjectintTypes::Quests: return dynamic_cast<MQuestsBuilding*>(&object) != nullptr;
        case MapObjectintTypes::GroundBlock: return dynamic_cast<GroundBlock*>(&object) != nullptr;
        case MapObjectintTypes::Walls: return typeid(object) == typeid(MWall);
        case MapObjectintTypes::Tiles: return typeid(object) == typeid(MTile);
        // These four kinds share one model class, so the check cannot tell a school from a
        // hospital.
        case MapObjectintTypes::School:
        case MapObjectintTypes::EntertainmentBuilding:
        case MapObjectintTypes::Police:
        case MapObjectintTypes::Hospital: return dynamic_cast<ServiceBuildingMapObject*>(&object) != nullptr;
        case MapObjectintTypes::Decoration: return typeid(object) == typeid(DecorationMapObject);
        case MapObjectintTypes::Generator: return typeid(object) == typeid(GeneratorHouseMapObject);
        case MapObjectintTypes::AgriculturalField: return typeid(object) == typeid(CropBuilding);
        case MapObjectintTypes::Factory: return typeid(object) == typeid(FactoryObject);
        case MapObjectintTypes::Mine: return typeid(object) == typeid(MineObject);
        case MapObjectintTypes::Animals: return typeid(object) == typeid(AnimalBuilding);
        case MapObjectintTypes::Chest: return typeid(object) == typeid(RewardMapObject);
        case MapObjectintTypes::Debris: return typeid(object) == typeid(DebrisBuilding);
        case MapObjectintTypes::GemsMapObject: return typeid(object) == typeid(GemBuilding);
        case MapObjectintTypes::DwellingHouse: return typeid(object) == typeid(DwellingHouseMapObject);
        case MapObjectintTypes::PlatformMapObject: return typeid(object) == typeid(PlatformMapObject);
        case MapObjectintTypes::RockMapObject: return typeid(object) == typeid(RockBuilding);
        case MapObjectintTypes::IntercityRoad: return typeid(object) == typeid(HighwayRoad);
        case MapObjectintTypes::CityHall: return typeid(object) == typeid(CastleBuilding);
        case MapObjectintTypes::Seaport: return typeid(object) == typeid(SeaportBuilding);
        case MapObjectintTypes::RuinMapObject: return typeid(object) == typeid(RuinMapObject);
        case MapObjectintTypes::EventBuilding: return typeid(object) == typeid(EventBuilding);
        case MapObjectintTypes::EventBuildingReward: return typeid(object) == typeid(EventBuildingReward);
        // Exact on purpose of the count below: an object of a class derived from MapBuilding fails
        // here, so a kind that gains its own class needs its own case above.
        default: return typeid(object) == typeid(MapBuilding);
    }
}

// Has to answer false for exactly the kinds that have a case in IsModelOfItsKind. A kind with its
// own class but no case here would be counted as a default without a matching log line, and the
// two totals in the first test would differ.
bool IsDefaultKind(MapObjectintTypes kind) {
    switch (kind) {
        case MapObjectintTypes::Warehouse:
        case MapObjectintTypes::Road:
        case MapObjectintTypes::FoodSupply:
        case MapObjectintTypes::TradingShop:
        case MapObjectintTypes::TradingMarket:
        case MapObjectintTypes::Quests:
        case MapObjectintTypes::GroundBlock:
        case MapObjectintTypes::Walls:
        case MapObjectintTypes::Tiles:
        case MapObjectintTypes::School:
        case MapObjectintTypes::EntertainmentBuilding:
        case MapObjectintTypes::Police:
        case MapObjectintTypes::Hospital:
        case MapObjectintTypes::Decoration:
        case MapObjectintTypes::DwellingHouse:
        case MapObjectintTypes::PlatformMapObject:
        case MapObjectintTypes::Generator: return false;
        case MapObjectintTypes::AgriculturalField: return false;
        case MapObjectintTypes::Factory:
        case MapObjectintTypes::Mine:
        case MapObjectintTypes::Animals:
        case MapObjectintTypes::Chest:
        case MapObjectintTypes::Debris:
        case MapObjectintTypes::GemsMapObject:
        case MapObjectintTypes::CityHall:
        case MapObjectintTypes::Seaport:
        case MapObjectintTypes::RuinMapObject:
        case MapObjectintTypes::RockMapObject:
        case MapObjectintTypes::EventBuilding:
        case MapObjectintTypes::EventBuildingReward:
        case MapObjectintTypes::IntercityRoad: return false;
        // A number with no case above counts as a default kind, even one that the enum does not
        // name.
        default: return true;
    }
}

// Keeps the list's order and its repeats, so comparing the result with a vector checks sequence
// and duplicates as well as membership. Entries must not be null.
std::vector<MapObjectId> KeysOf(const IMapObjectsData::EntryList& entries) {
    std::vector<MapObjectId> keys;
    for (const auto& entry : entries) {
        keys.push_back(entry->Id());
    }
    return keys;
}

// In the running game the local server's catalogue loads into the context's catalogue, every
// entry in the server's order and of the class its kind names (kinds without a class of their own
// are default buildings, each with its log line); every entry is the prototype of a pool of the
// context's factory, which hands out injected clones of the same class.
TEST(CatalogueGameTest, TheServersCatalogueLoadsAndEveryEntryIsAPrototype) {
    WholeGame game(WithCatalogueLogs());
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(LoadCatalogue(game));
    // Start-up and load together make one request; a second fetch by either would raise this to 2.
    EXPECT_EQ(game.RequestCount("/v1/game/building"), 1u);

    // The expected values come from the server's default data, not from constants. A file that
    // cannot be opened makes parse throw, and a missing key makes at() throw, so a broken sample
    // fails the test instead of giving an empty expectation.
    std::ifstream file(std::filesystem::path(localserver::LocalServer::DefaultDataDir()) / "building.json");
    const nlohmann::json sample = nlohmann::json::parse(file);
    std::vector<MapObjectId> served;
    std::size_t defaults = 0;
    for (const nlohmann::json& entry : sample.at("buildings")) {
        // The parts are id, level and art, in that order. An entry without art_id gets art 0,
        // which must match what the game's own parsing gives.
        served.push_back({entry.at("building_id").get<int>(), entry.at("building_level").get<int>(),
                          entry.value("art_id", 0)});
        if (IsDefaultKind(static_cast<MapObjectintTypes>(entry.at("building_logic_type").get<int>()))) {
            ++defaults;
        }
    }
    const auto catalogue = game.Get<IMapObjectsData>();
    // With an empty sample the loop over the catalogue would pass without checking anything.
    ASSERT_FALSE(served.empty());
    EXPECT_EQ(KeysOf(catalogue->MapObjects()), served);
    EXPECT_TRUE(catalogue->DataWasUpdated());
    // One line is expected per entry, not per kind: two levels of the same default kind add 2.
    EXPECT_EQ(game.LogCount("parsed to a default building."), defaults);
    // At least one entry must have a class of its own, or the specific cases of IsModelOfItsKind
    // would go unused.
    EXPECT_LT(defaults, served.size());

    // ObjectModelsPrototypes is read through the concrete class, hence the cast; it gives null if
    // the context binds another generator.
    const auto generator =
        std::dynamic_pointer_cast<VantorMapObjectsGenerator>(game.Get<IMapObjectsGenerator>());
    ASSERT_NE(generator, nullptr);
    // Equal sizes hold only while no key repeats in the data, because the factory leaves out the
    // second entry of a key.
    EXPECT_EQ(generator->ObjectModelsPrototypes().size(), served.size());
    for (const auto& entry : catalogue->MapObjects()) {
        EXPECT_TRUE(IsModelOfItsKind(*entry)) << entry->Id().ToString();
        // A clone is made through the container by the prototype's own finder: an entry that was
        // not injected would hand out nothing.
        const auto model = generator->GetMapObjectModel(entry->ObjectTypeID(), entry->Level());
        ASSERT_NE(model, nullptr) << entry->Id().ToString();
        // Compares the pointers, not the contents: handing out the entry itself would let changes
        // to a model reach the prototype.
        EXPECT_NE(model, entry);
        // Through these references typeid reports the class of the object itself, not IMapObject.
        const IMapObject& clone = *model;
        const IMapObject& original = *entry;
        EXPECT_EQ(typeid(clone), typeid(original)) << entry->Id().ToString();
        // The request named only type and level, so equal ids also show that the art id came over
        // from the prototype.
        EXPECT_EQ(model->Id(), entry->Id());
        EXPECT_EQ(model->pullSource() != nullptr, true);
        EXPECT_NE(model->Clone(), nullptr) << "the clone is injected too: " << entry->Id().ToString();
    }
    const auto* warehouses = catalogue->GetAllMapObjectsById(5);
    ASSERT_NE(warehouses, nullptr);
    // Read as id, level, art: type 5 at levels 0, 1 and 2, each with art 5. Level 0 belongs to the
    // list too.
    EXPECT_EQ(KeysOf(*warehouses), (std::vector<MapObjectId>{{5, 0, 5}, {5, 1, 5}, {5, 2, 5}}));
    EXPECT_EQ(catalogue->GetByBuildingType(MapObjectintTypes::Police)->Id(), (MapObjectId{16, 1, 16}));
    EXPECT_EQ(generator->CalculateBuildingVisualStyleLevel(MapObjectId{9, 2, 9}), (MapObjectId{9, 2, 9}));
}

// A catalogue with an entry twice and an entry that cannot be read still loads: the unreadable one
// is logged and left out on the worker, the second of one key is logged as a configuration error
// and left out of the factory, and every other entry, those after them included, is a prototype.
TEST(CatalogueGameTest, ADuplicateOrUnreadableEntryDoesNotEndTheLoad) {
    WholeGame game(WithCatalogueLogs());
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    // Set before start-up so that the first request already gets this answer. The entry with id 2
    // lacks building_logic_type and is the unreadable one; id 3 comes after both faulty entries to
    // show that loading went on. No entry has an art_id, so each key ends in 0.
    game.Server().SetBalance("/v1/game/building", R"({"buildings": [
        {"building_id": 1, "building_level": 1, "building_logic_type": 1},
        {"building_id": 1, "building_level": 1, "building_logic_type": 1},
        {"building_id": 2, "building_level": 1},
        {"building_id": 3, "building_level": 1, "building_logic_type": 2}
    ]})");
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(LoadCatalogue(game));

    const auto catalogue = game.Get<IMapObjectsData>();
    // The catalogue itself keeps both copies of {1, 1, 0}; only the factory refuses the second. Id
    // 2 is gone and id 3 keeps its place after them.
    EXPECT_EQ(KeysOf(catalogue->MapObjects()), (std::vector<MapObjectId>{{1, 1, 0}, {1, 1, 0}, {3, 1, 0}}));
    EXPECT_EQ(game.LogCount("[MapObjectsData] A catalogue entry was left out"), 1u);
    // Two equal entries give one line, since the first of them is registered without complaint.
    EXPECT_EQ(game.LogCount("WRONG CONFIG! A second prototype of Id: 1, Level: 1, ArtId: 0"), 1u);
    const auto generator = game.Get<IMapObjectsGenerator>();
    const auto first = generator->GetMapObjectModel(Id_IMapObjectType(1), 1);
    ASSERT_NE(first, nullptr);
    const IMapObject& made = *first;
    // Logic type 1 names the dwelling house, so the refused duplicate has not disturbed the
    // prototype registered first.
    EXPECT_EQ(typeid(made), typeid(DwellingHouseMapObject));
    EXPECT_EQ(first->Id(), catalogue->MapObjects()[0]->Id());
    EXPECT_NE(generator->GetMapObjectModel(Id_IMapObjectType(3), 1), nullptr);
}

}  // namespace catalogue_game_tests
}  // namespace fd::test
