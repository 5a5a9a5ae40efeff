/*
 * Checks how map objects are read from JSON into their model classes, and how a warehouse then
 * drives the player's wallet. Buildings pass through the running game's serializer into a small
 * holder type, as the entries of a city would. Warehouses get their capacity from a catalogue
 * entry passed to OnInitOnMap and hand it on to the wallet. The upgrade test replaces the
 * endpoints, the catalogue and the prices, so that it controls the cost and sees what is sent.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/mapobjects/CityBuildings.h"
#include "city/mapobjects/HighwayRoad.h"
#include "city/mapobjects/MapBuilding.h"
#include "city/mapobjects/RoadPieces.h"
#include "city/mapobjects/TradingBuildings.h"
#include "city/mapobjects/consumers/CastleBuilding.h"
#include "city/mapobjects/consumers/RuinMapObject.h"
#include "city/mapobjects/consumers/SeaportBuilding.h"
#include "city/mapobjects/rocks/RockBuilding.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "data/serialization/ValueReadersJson.h"
#include "player/IPlayerResources.h"
#include "support/BuildingsUnlockFakes.h"
#include "support/MapBuildingDoubles.h"
#include "support/MapObjectStubs.h"
#include "support/WholeGame.h"
#include "vocabulary/Price.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_kinds_game_tests {

// Holds just the building list of a city, so the tests can read map objects without supplying the
// rest of a city answer.
struct MapObjects {
    std::vector<std::shared_ptr<IMapObject>> buildings;
};

// Called by the serializer for Deserialize<MapObjects> and not by the tests. It must stay in the
// namespace of MapObjects, where lookup by argument type finds it.
void Read(const nlohmann::json& json, MapObjects& objects, ConversionContext& context) {
    ReadMember(json, "map_buildings", objects.buildings, context);
}

// The map objects of `buildings` read through the running game's serializer, as a city is read.
std::vector<std::shared_ptr<IMapObject>> Read(fd::testing::WholeGame& game, const nlohmann::json& buildings) {
    const nlohmann::json city = {{"map_buildings", buildings}};
    Result<MapObjects> read = game.Get<IStringSerializer>()->Deserialize<MapObjects>(city.dump());
    // ASSERT can't be used in a function that returns a value. A failed read is therefore recorded
    // here and gives an empty list, which the callers' size checks then turn into a stop. The
    // error is only asked for when there is one.
    EXPECT_TRUE(read.Ok()) << (read.Ok() ? "" : read.Error().message);
    return read.Ok() ? std::move(read).Value().buildings : std::vector<std::shared_ptr<IMapObject>>{};
}

// Catalogue id 9 and map id 42 are the same in each record, so two results differ only in level
// and capacity.
nlohmann::json Warehouse(int level, int capacity) {
    return {{"building_logic_type", 3}, {"building_id", 9},      {"building_level", level},
            {"max_capacity", capacity}, {"building_map_id", 42}, {"instance_index", 1}};
}

TEST(CityKindsGameTest, EachRegisteredKindIsReadAsItsModel) {
    // The type is held by reference because std::type_info can't be copied; the objects typeid
    // refers to live until the program ends.
    struct Row {
        int kind;
        const std::type_info& type;
    };
    const std::vector<Row> rows = {
        {3, typeid(WarehouseMapObject)},
        {4, typeid(MRoad)},
        {27, typeid(MTradingShopBuilding)},
        {28, typeid(TradingMarketBuilding)},
        {30, typeid(MQuestsBuilding)},
        {37, typeid(MWall)},
        {38, typeid(MTile)},
        {29, typeid(HighwayRoad)},
        {44, typeid(RockBuilding)},
        // Every building of the kind CityHall is a castle.
        {5, typeid(CastleBuilding)},
        {19, typeid(SeaportBuilding)},
        {45, typeid(RuinMapObject)},
    };
    fd::testing::WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    nlohmann::json buildings = nlohmann::json::array();
    for (const Row& row : rows) {
        // Each kind gets its own catalogue id, such as 127 for kind 27, so the check below also
        // notices entries that were read in the wrong order.
        buildings.push_back({{"building_logic_type", row.kind},
                             {"building_id", 100 + row.kind},
                             {"building_level", 1},
                             {"max_capacity", 75}});
    }
    const std::vector<std::shared_ptr<IMapObject>> read = Read(game, buildings);
    ASSERT_EQ(read.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("kind " + std::to_string(rows[i].kind));
        const IMapObject& model = *read[i];
        // typeid on a reference to a polymorphic object gives its dynamic type, and the comparison
        // is exact: a class derived from the expected one, or its base, would fail.
        EXPECT_EQ(typeid(model), rows[i].type);
        EXPECT_EQ(model.ObjectTypeID().Value(), 100 + rows[i].kind) << "the base's fields are read";
    }
    // The first row is kind 3, the warehouse, so entry 0 is the one with a capacity of its own to
    // check.
    const auto warehouse = std::dynamic_pointer_cast<IWarehouseMapObject>(read[0]);
    ASSERT_NE(warehouse, nullptr);
    EXPECT_EQ(warehouse->MaxCapacity(), 75) << "its own field is read after the base's";
}

TEST(CityKindsGameTest, WarehouseLevelSetsTheWalletsCapacity) {
    fd::testing::WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    // The first record plays the catalogue entry with capacity 175, the second the player's
    // warehouse with capacity 0. A wallet showing 175 therefore proves that the number came from
    // the entry given to OnInitOnMap.
    const auto read = Read(game, nlohmann::json::array({Warehouse(2, 175), Warehouse(2, 0)}));
    ASSERT_EQ(read.size(), 2U);
    read[1]->OnInitOnMap(*read[0]);

    EXPECT_EQ(game.Get<IPlayerResources>()->WarehouseCapacity(), 175);
}

// A priced next warehouse level.
class PricedUpgrades final : public test::StubBuildingsUnlockService {
public:
    // Read each time a price is asked for, so a test can set it after the object has been created
    // or bound.
    int soft = 0;
    int GetBuildingUnlockLevel(int) const override { return 1; }
    std::optional<std::vector<int>> GetNewUnlockedBuildings(int) const override { return std::nullopt; }
    // Agrees to any upgrade, so in the attempt with 499 coins it isn't this service that holds the
    // warehouse back but the wallet.
    bool IsUpgradeAvailable(int, int, int) const override { return true; }
    std::optional<Price> GetUnlockBuildingPrice(int, int, int) const override {
        Price price;
        price.SoftPrice = soft;
        price.PriceType = PriceType::Soft;
        return price;
    }
};

// The player's own wallet pays the warehouse's next level before the upgrade is sent: a balance
// too small sends nothing and leaves the warehouse as it was; a last level is never charged.
TEST(CityKindsGameTest, WarehouseUpgradeIsSentOnlyWhenTheWalletPaysForIt) {
    const auto endpoints = std::make_shared<RecordingBuildingEndpoints>();
    const auto catalogue = std::make_shared<StubMapObjectsData>();
    const auto prices = std::make_shared<PricedUpgrades>();
    prices->soft = 500;
    fd::testing::WholeGame::Options options;
    // Captured by value, which copies the shared pointers and not the objects. The context and the
    // test work on the same three objects, so catalogue entries added later are seen by the game.
    // The hook must be set before the game is constructed from these options.
    options.rebind = [=](FarrowdaleGameContext& context) {
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IBuildingEndpoints>().ToValue(endpoints);
        binder.Bind<IMapObjectsData>().ToValue(catalogue);
        binder.Bind<IBuildingsUnlockService>().ToValue(prices);
    };
    fd::testing::WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    // Two catalogue entries, level 2 with capacity 100 and level 3 with 160, and last the player's
    // own warehouse, which starts at level 2 with no capacity.
    const auto read =
        Read(game, nlohmann::json::array({Warehouse(2, 100), Warehouse(3, 160), Warehouse(2, 0)}));
    ASSERT_EQ(read.size(), 3U);
    // Keyed by catalogue id and level. There is no entry for level 4, which makes level 3 the last
    // one.
    catalogue->entries[{9, 2}] = read[0];
    catalogue->entries[{9, 3}] = read[1];
    const auto warehouse = std::dynamic_pointer_cast<IWarehouseMapObject>(read[2]);
    ASSERT_NE(warehouse, nullptr);
    // Gives the warehouse its level 2 data. Without this step the wallet wouldn't hold the
    // capacity of 100 that the later checks start from.
    warehouse->OnInitOnMap(*read[0]);
    const auto wallet = game.Get<IPlayerResources>();
    ASSERT_EQ(wallet->WarehouseCapacity(), 100);

    // Too little to pay.
    wallet->RemoveSoftCurrency(wallet->SoftCurrency());
    // The wallet was emptied first, so the balance is exactly 499, one short of the price of 500.
    wallet->AddSoftCurrency(499);
    warehouse->UpgradeMapObject();
    // Lets some frames pass before looking, so a request sent with a delay would be caught too.
    game.RunFrames(5);
    EXPECT_TRUE(endpoints->upgrades.empty()) << "an unpaid upgrade went to the server";
    EXPECT_EQ(wallet->SoftCurrency(), 499);
    EXPECT_EQ(warehouse->Level(), 2);
    EXPECT_EQ(wallet->WarehouseCapacity(), 100);

    // Paid: charged, sent, and the next level's capacity once it is built.
    wallet->AddSoftCurrency(101);
    warehouse->UpgradeMapObject();
    // Checked without running a frame: the charge and the request both happen inside the call. The
    // balance was 499 + 101 = 600, and paying 500 leaves 100.
    ASSERT_EQ(endpoints->upgrades.size(), 1U);
    EXPECT_EQ(endpoints->upgrades[0].mapId, 42);
    EXPECT_EQ(wallet->SoftCurrency(), 100);
    // The level rises only when building is done, some frames after the request. Only then does
    // the wallet take over the 160 of the level 3 entry.
    EXPECT_TRUE(game.RunUntil([&] { return warehouse->Level() == 3; })) << "the upgrade never finished";
    EXPECT_EQ(wallet->WarehouseCapacity(), 160);

    // The last level: nothing charged, nothing sent.
    warehouse->UpgradeMapObject();
    game.RunFrames(5);
    // Still the one request from the paid upgrade; the count covers the whole test and is never
    // reset.
    EXPECT_EQ(endpoints->upgrades.size(), 1U);
    EXPECT_EQ(wallet->SoftCurrency(), 100);
}

}  // namespace city_kinds_game_tests
}  // namespace fd::test
