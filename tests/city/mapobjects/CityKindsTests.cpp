/*
 * Checks the warehouse and the quests building through their interfaces, with the models made by
 * the game's bindings. The warehouse tests follow an upgrade from the price question through the
 * charge to the request and its answer, and show where each missing piece stops it. Others cover
 * how a level's capacity reaches the wallet and how the quests building picks a sector. Most
 * upgrade tests need two catalogue entries, the current level and the next, before
 * UpgradeMapObject is called.
 */
#include "city/mapobjects/CityKindsFixture.h"
#include "data/serialization/ConversionContext.h"

#include <gtest/gtest.h>

namespace fd::test::city_kinds_tests {

using namespace city_kinds_fixture;

// The upgrade charges first and is sent, and its timer started, only when the charge went
// through; without a next catalogue level nothing is charged or sent.
TEST_F(CityKindsTest, WarehouseUpgradeIsChargedBeforeItIsSentAndOnlySentWhenPaid) {
    // Charged and sent are separate columns because two rows tell them apart: a refused charge is
    // tried but nothing is sent, and a free upgrade is sent with no charge.
    struct Row {
        const char* name;
        bool nextLevel;
        std::optional<Price> price;
        bool chargeAccepted;
        bool charged;
        bool sent;  // and the upgrade started
    };
    const std::vector<Row> rows = {
        {"no next level, priced", false, Soft(50), true, false, false},
        {"no next level, free", false, std::nullopt, true, false, false},
        {"charge refused", true, Soft(50), false, true, false},
        {"charge accepted", true, Soft(50), true, true, true},
        {"no price", true, std::nullopt, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one fixture, so records and catalogue are emptied first. A level 3 entry
        // left by another row would give a next level to a row that must have none.
        wallet->charges.clear();
        wallet->upgradesSentBeforeCharge.clear();
        endpoints->upgrades.clear();
        catalogue->entries.clear();
        unlock->priceAsks.clear();
        unlock->price = row.price;
        wallet->acceptCharges = row.chargeAccepted;
        AddEntry<IWarehouseMapObject>(Warehouse(2, 100));
        if (row.nextLevel) {
            AddEntry<IWarehouseMapObject>(Warehouse(3, 150));
        }
        // The upgraded warehouse is a different object from its catalogue entry. Being type 9 at
        // level 2, it needs the entry (9, 3) to upgrade.
        const auto warehouse = Make<IWarehouseMapObject>(Warehouse(2, 100));
        int upgradesStarted = 0;
        // Each counter is declared before the connection whose listener captures it by reference,
        // so the counter is still alive when the connection is destroyed.
        const signals::ScopedConnection heard =
            Binder().Get<SignalOnMapBuildingsUpgradeStarted>().AddListener(
                [&](const std::shared_ptr<IMapBuilding>&) { ++upgradesStarted; });
        int buildsStarted = 0;
        const signals::ScopedConnection built =
            warehouse->EventOnMapObjectBuildStarted().AddListener([&](IMapObject&) { ++buildsStarted; });

        warehouse->UpgradeMapObject();

        EXPECT_EQ(wallet->charges.size(), row.charged ? 1U : 0U);
        EXPECT_EQ(endpoints->upgrades.size(), row.sent ? 1U : 0U);
        // This loop runs no turn when nothing was charged, so it proves the order only together
        // with the charge count above.
        for (const std::size_t sentBefore : wallet->upgradesSentBeforeCharge) {
            EXPECT_EQ(sentBefore, 0U) << "sent before it was paid";
        }
        EXPECT_EQ(upgradesStarted, row.sent ? 1 : 0);
        EXPECT_EQ(buildsStarted, row.sent ? 1 : 0);
        if (row.nextLevel) {
            ASSERT_EQ(unlock->priceAsks.size(), 1U);
            // Type 9, the level asked for (2 + 1 = 3) and the instance index 2 from the JSON.
            // Asking for the current level would give 2 in the middle.
            EXPECT_EQ(unlock->priceAsks[0], std::make_tuple(kWarehouseType, 3, 2))
                << "the next level is priced";
        }
        EXPECT_EQ(warehouse->Level(), 2) << "the level rises when the upgrade finishes";
    }
}

TEST_F(CityKindsTest, WarehouseUpgradeIsSentForItsMapIdAndItsAnswerIsAnnounced) {
    AddEntry<IWarehouseMapObject>(Warehouse(2, 100));
    AddEntry<IWarehouseMapObject>(Warehouse(3, 150));
    unlock->price = Soft(50);
    nlohmann::json placed = Warehouse(2, 100);
    // A negative map id shows that the warehouse passes the id on with its sign.
    placed["building_map_id"] = -7;
    const auto warehouse = Make<IWarehouseMapObject>(placed);
    std::vector<std::shared_ptr<IMapBuilding>> verified;
    const signals::ScopedConnection heard = Binder().Get<SignalOnMapBuildingUpgradeVerificated>().AddListener(
        [&](const std::shared_ptr<IMapBuilding>& building) { verified.push_back(building); });

    warehouse->UpgradeMapObject();

    ASSERT_EQ(endpoints->upgrades.size(), 1U);
    EXPECT_EQ(endpoints->upgrades[0].mapId, -7) << "the endpoint puts the absolute value in the path";
    ASSERT_EQ(wallet->charges.size(), 1U);
    EXPECT_EQ(wallet->charges[0].SoftPrice, 50);
    EXPECT_TRUE(verified.empty()) << "announced before the server answered";
    ASSERT_TRUE(endpoints->upgrades[0].onSuccess);
    // The endpoints double keeps the callback, so the test decides when the server answers. Until
    // this call the upgrade is paid and sent but not announced.
    endpoints->upgrades[0].onSuccess();
    ASSERT_EQ(verified.size(), 1U);
    EXPECT_EQ(verified[0].get(), warehouse.get());
}

// A missing service to price, charge or send the upgrade leaves everything as it was.
TEST_F(CityKindsTest, WarehouseUpgradeWithoutAServiceDoesNothing) {
    AddEntry<IWarehouseMapObject>(Warehouse(2, 100));
    AddEntry<IWarehouseMapObject>(Warehouse(3, 150));
    unlock->price = Soft(50);
    // Each row takes one binding away from an otherwise working set, so a charge or a request in
    // any row would show that the services were not all checked before the first step.
    const std::vector<std::pair<const char*, std::function<void(ioc::InjectionBinder&)>>> unbinds = {
        {"no endpoints", [](ioc::InjectionBinder& b) { b.Unbind<IBuildingEndpoints>(); }},
        {"no unlock service", [](ioc::InjectionBinder& b) { b.Unbind<IBuildingsUnlockService>(); }},
        {"no wallet", [](ioc::InjectionBinder& b) { b.Unbind<IPlayerResources>(); }},
    };
    for (const auto& [name, unbind] : unbinds) {
        SCOPED_TRACE(name);
        // A new context for each row keeps a removed binding from staying removed in the next. The
        // doubles are still the fixture's, so their records show any call made from here.
        ioc::Context bare;
        BuildingsBinds(bare);
        BuildingSystemBinds(bare);
        ioc::InjectionBinder& binder = bare.GetInjectionBinder();
        binder.Bind<IMapObjectsData>().ToValue(catalogue);
        binder.Bind<IBuildingsUnlockService>().ToValue(unlock);
        binder.Bind<IPlayerResources>().ToValue(wallet);
        binder.Bind<IBuildingEndpoints>().ToValue(endpoints);
        binder.Bind<IBuildingService>().ToValue(buildingService);
        unbind(binder);
        wallet->charges.clear();
        endpoints->upgrades.clear();
        const auto warehouse = binder.GetInstance<IWarehouseMapObject>();
        ConversionContext plain;
        dynamic_cast<IJsonReadable&>(*warehouse).ReadJson(Warehouse(2, 100), plain);
        warehouse->UpgradeMapObject();
        EXPECT_TRUE(wallet->charges.empty());
        EXPECT_TRUE(endpoints->upgrades.empty());
        EXPECT_EQ(warehouse->CurrentConstructTime(), -1) << "no upgrade timer";
    }
}

TEST_F(CityKindsTest, WarehouseLevelSetsTheWalletCapacity) {
    const auto prototype = AddEntry<IWarehouseMapObject>(Warehouse(2, 150));
    AddEntry<IWarehouseMapObject>(Warehouse(3, 220));
    // Starts with a capacity of 0, so the 150 expected below can only come from the prototype.
    const auto warehouse = Make<IWarehouseMapObject>(Warehouse(2, 0));
    wallet->capacity = 10;

    warehouse->InitFromPrototype(prototype.get());
    EXPECT_EQ(warehouse->MaxCapacity(), 150);
    EXPECT_EQ(wallet->capacity, 150);

    // Another kind of building is no source of a capacity.
    const auto road = Make<IRoad>({{"building_id", kWarehouseType}, {"building_level", 2}});
    // The road has the warehouse's type id and level, so only its kind can make the warehouse pass
    // it over. The wallet keeps its 150.
    warehouse->InitFromPrototype(road.get());
    EXPECT_EQ(wallet->capacity, 150);

    // The warehouse counts its own level: the finished upgrade takes the next level's capacity.
    warehouse->LocalUpdateBuilding(true);
    EXPECT_EQ(warehouse->Level(), 3);
    EXPECT_EQ(warehouse->MaxCapacity(), 220);
    EXPECT_EQ(wallet->capacity, 220);
}

TEST_F(CityKindsTest, WarehouseCurrentCapacityIsTheProductsHeld) {
    class Stocked final : public FakePlayerResources {
    public:
        int ProductsCount() const override { return 37; }
    };
    // Binds the key again before the warehouse is made, so the warehouse counts this wallet's
    // products. The 37 differs from the maximum of 100, so the two capacities cannot be confused.
    Binder().Bind<IPlayerResources>().ToValue(std::make_shared<Stocked>());
    EXPECT_EQ(Make<IWarehouseMapObject>(Warehouse(1, 100))->CurrentCapacity(), 37);
}

// The quests building.

TEST_F(CityKindsTest, QuestsBuildingShowsTheQuestsOfItsSector) {
    using S = BusinessSectorsTypes;
    struct Row {
        const char* name;
        int sector;
        nlohmann::json sectorIds;
        S expected;
    };
    // A sector other than 0 wins over the list: sector 1 gives Town although the list has 0 and 5.
    // In sector 0 the first listed id other than 0 decides, so {0, 3, 5} gives HeavyIndustry and
    // not Farm. With no such id the result stays Global.
    const std::vector<Row> rows = {
        {"in a town", 1, nlohmann::json::array({0, 5}), S::Town},
        {"global, may stand on the farm", 0, nlohmann::json::array({0, 5}), S::Farm},
        {"global, first other sector", 0, nlohmann::json::array({0, 3, 5}), S::HeavyIndustry},
        {"global only", 0, nlohmann::json::array({0}), S::Global},
        {"global, no sectors", 0, nlohmann::json::array(), S::Global},
        {"global, no list", 0, nullptr, S::Global},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        nlohmann::json json = {{"building_id", 30}, {"building_level", 1}};
        // A null leaves the key out of the JSON altogether, which is a different input from an
        // empty array.
        if (!row.sectorIds.is_null()) {
            json["sector_ids"] = row.sectorIds;
        }
        const auto quests = Make<IQuestsBuilding>(json);
        // The sector is set on the model after reading, since the JSON here does not carry it. The
        // choice must therefore be made from the current sector and the list that was read.
        quests->SectorId(fd::Id<IBusinessSector>(row.sector));
        EXPECT_EQ(quests->QuestsSectorType(), row.expected);
        EXPECT_EQ(quests->ActiveQuestsCount(), 0);
    }
}

}  // namespace fd::test::city_kinds_tests
