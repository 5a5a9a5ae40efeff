#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

#include "city/map/CityMapBindings.h"
#include "city/mapobjects/BuildingsBindings.h"
#include "city/mapobjects/CityBuildings.h"
#include "city/mapobjects/RoadPieces.h"
#include "city/mapobjects/TradingBuildings.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "core/clock/ITimerManager.h"
#include "data/serialization/ConverterIMapObject.h"
#include "data/serialization/IJsonReadable.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/signals/Signal.h"
#include "support/BuildingsUnlockFakes.h"
#include "support/MapBuildingDoubles.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"
#include "vocabulary/Price.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_kinds_tests {

// Charges or refuses every price, and notes how many upgrades had gone to the server by then.
class ChargingWallet final : public FakePlayerResources {
public:
    explicit ChargingWallet(const RecordingBuildingEndpoints& endpoints) : m_endpoints(endpoints) {}
    bool acceptCharges = true;
    std::vector<Price> charges;
    std::vector<std::size_t> upgradesSentBeforeCharge;

    using FakePlayerResources::RemoveCurrencyOrProduct;
    bool RemoveCurrencyOrProduct(const Price* price) override {
        charges.push_back(*price);
        upgradesSentBeforeCharge.push_back(m_endpoints.upgrades.size());
        return acceptCharges;
    }

private:
    const RecordingBuildingEndpoints& m_endpoints;
};

class FakeUnlockService final : public test::StubBuildingsUnlockService {
public:
    std::optional<Price> price;
    bool upgradeAvailable = true;
    mutable std::vector<std::tuple<int, int, int>> priceAsks;  // type id, level, instance index

    int GetBuildingUnlockLevel(int) const override { return 1; }
    std::optional<std::vector<int>> GetNewUnlockedBuildings(int) const override { return std::nullopt; }
    bool IsUpgradeAvailable(int, int, int) const override { return upgradeAvailable; }
    std::optional<Price> GetUnlockBuildingPrice(int typeId, int level, int instanceIndex) const override {
        priceAsks.emplace_back(typeId, level, instanceIndex);
        return price;
    }
};

class FakeCityPopulation final : public ICityPopulation {
public:
    int total = 0;
    int capacity = 0;
    int CurrentDistinctionLimit() const override { return 0; }
    int GetTotalCityPopulation() const override { return total; }
    int GetPopulationCapacity() const override { return capacity; }
    bool CanBeBuilding(int) override { return true; }
    bool HasPopulation(int population) const override { return total >= population; }
};

// The building system's group of the game in a bare context, with doubles of the services the
// kinds use.
class CityKindsTest : public ::testing::Test {
public:
    CityKindsTest() {
        BuildingsBinds(context);
        BuildingSystemBinds(context);
        ioc::InjectionBinder& binder = Binder();
        binder.Bind<IMapObjectsData>().ToValue(catalogue);
        binder.Bind<IBuildingsUnlockService>().ToValue(unlock);
        binder.Bind<IPlayerResources>().ToValue(wallet);
        binder.Bind<IBuildingEndpoints>().ToValue(endpoints);
        binder.Bind<ICityPopulation>().ToValue(population);
        binder.Bind<IBuildingService>().ToValue(buildingService);
    }

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }

    // A model of the key's binding, filled from `json` as the map object converter fills one.
    template <typename I>
    std::shared_ptr<I> Make(const nlohmann::json& json) {
        std::shared_ptr<I> made = Binder().GetInstance<I>();
        dynamic_cast<IJsonReadable&>(*made).ReadJson(json);
        return made;
    }
    // Puts a model of the key's binding into the catalogue under its type id and level.
    template <typename I>
    std::shared_ptr<I> AddEntry(const nlohmann::json& json) {
        std::shared_ptr<I> entry = Make<I>(json);
        catalogue->entries[{entry->ObjectTypeID().Value(), entry->Level()}] = entry;
        return entry;
    }

    ioc::Context context;
    std::shared_ptr<StubMapObjectsData> catalogue = std::make_shared<StubMapObjectsData>();
    std::shared_ptr<FakeUnlockService> unlock = std::make_shared<FakeUnlockService>();
    std::shared_ptr<RecordingBuildingEndpoints> endpoints = std::make_shared<RecordingBuildingEndpoints>();
    std::shared_ptr<ChargingWallet> wallet = std::make_shared<ChargingWallet>(*endpoints);
    std::shared_ptr<FakeCityPopulation> population = std::make_shared<FakeCityPopulation>();
    std::shared_ptr<RecordingBuildingService> buildingService = std::make_shared<RecordingBuildingService>();
};

// The warehouse.

constexpr int kWarehouseType = 9;

nlohmann::json Warehouse(int level, int capacity) {
    return {{"building_id", kWarehouseType}, {"building_level", level}, {"max_capacity", capacity},
            {"building_map_id", 42},         {"instance_index", 2},     {"building_logic_type", 3}};
}

Price Soft(int amount) {
    Price price;
    price.SoftPrice = amount;
    price.PriceType = PriceType::Soft;
    return price;
}

// The upgrade charges first and is sent, and its timer started, only when the charge went
// through; without a next catalogue level nothing is charged or sent.
TEST_F(CityKindsTest, WarehouseUpgradeIsChargedBeforeItIsSentAndOnlySentWhenPaid) {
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
        const auto warehouse = Make<IWarehouseMapObject>(Warehouse(2, 100));
        int upgradesStarted = 0;
        const signals::ScopedConnection heard =
            Binder().Get<SignalOnMapBuildingsUpgradeStarted>().AddListener(
                [&](const std::shared_ptr<IMapBuilding>&) { ++upgradesStarted; });
        int buildsStarted = 0;
        const signals::ScopedConnection built =
            warehouse->EventOnMapObjectBuildStarted().AddListener([&](IMapObject&) { ++buildsStarted; });

        warehouse->UpgradeMapObject();

        EXPECT_EQ(wallet->charges.size(), row.charged ? 1U : 0U);
        EXPECT_EQ(endpoints->upgrades.size(), row.sent ? 1U : 0U);
        for (const std::size_t sentBefore : wallet->upgradesSentBeforeCharge) {
            EXPECT_EQ(sentBefore, 0U) << "sent before it was paid";
        }
        EXPECT_EQ(upgradesStarted, row.sent ? 1 : 0);
        EXPECT_EQ(buildsStarted, row.sent ? 1 : 0);
        if (row.nextLevel) {
            ASSERT_EQ(unlock->priceAsks.size(), 1U);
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
    endpoints->upgrades[0].onSuccess();
    ASSERT_EQ(verified.size(), 1U);
    EXPECT_EQ(verified[0].get(), warehouse.get());
}

// A missing service to price, charge or send the upgrade leaves everything as it was.
TEST_F(CityKindsTest, WarehouseUpgradeWithoutAServiceDoesNothing) {
    AddEntry<IWarehouseMapObject>(Warehouse(2, 100));
    AddEntry<IWarehouseMapObject>(Warehouse(3, 150));
    unlock->price = Soft(50);
    const std::vector<std::pair<const char*, std::function<void(ioc::InjectionBinder&)>>> unbinds = {
        {"no endpoints", [](ioc::InjectionBinder& b) { b.Unbind<IBuildingEndpoints>(); }},
        {"no unlock service", [](ioc::InjectionBinder& b) { b.Unbind<IBuildingsUnlockService>(); }},
        {"no wallet", [](ioc::InjectionBinder& b) { b.Unbind<IPlayerResources>(); }},
    };
    for (const auto& [name, unbind] : unbinds) {
        SCOPED_TRACE(name);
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
        dynamic_cast<IJsonReadable&>(*warehouse).ReadJson(Warehouse(2, 100));
        warehouse->UpgradeMapObject();
        EXPECT_TRUE(wallet->charges.empty());
        EXPECT_TRUE(endpoints->upgrades.empty());
        EXPECT_EQ(warehouse->CurrentConstructTime(), -1) << "no upgrade timer";
    }
}

TEST_F(CityKindsTest, WarehouseLevelSetsTheWalletCapacity) {
    const auto prototype = AddEntry<IWarehouseMapObject>(Warehouse(2, 150));
    AddEntry<IWarehouseMapObject>(Warehouse(3, 220));
    const auto warehouse = Make<IWarehouseMapObject>(Warehouse(2, 0));
    wallet->capacity = 10;

    warehouse->InitFromPrototype(prototype.get());
    EXPECT_EQ(warehouse->MaxCapacity(), 150);
    EXPECT_EQ(wallet->capacity, 150);

    // Another kind of building is no source of a capacity.
    const auto road = Make<IRoad>({{"building_id", kWarehouseType}, {"building_level", 2}});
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
    Binder().Bind<IPlayerResources>().ToValue(std::make_shared<Stocked>());
    EXPECT_EQ(Make<IWarehouseMapObject>(Warehouse(1, 100))->CurrentCapacity(), 37);
}

// The city hall.

constexpr int kHallType = 5;

nlohmann::json Hall(int level, int limit, int buildTime = -1) {
    return {{"building_id", kHallType},
            {"building_level", level},
            {"limit_dwelling", limit},
            {"max_taxes", 600 + level},
            {"building_build_time", buildTime}};
}

TEST_F(CityKindsTest, CityHallLimitIsThePreviousLevelsWhileItUpgrades) {
    struct Row {
        const char* name;
        int buildTime;
        bool previousEntry;
        int expected;
    };
    const std::vector<Row> rows = {
        {"standing", -1, true, 40},
        {"just finished", 0, true, 40},
        {"upgrading", 120, true, 25},
        {"upgrading without a previous entry", 120, false, 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        catalogue->entries.clear();
        if (row.previousEntry) {
            AddEntry<ICityHall>(Hall(1, 25));
        }
        const auto hall = Make<ICityHall>(Hall(2, 40, row.buildTime));
        EXPECT_EQ(hall->MaxPopulation(), row.expected);
    }
}

TEST_F(CityKindsTest, CityHallFitsPeopleWhileTheCapacityStaysUnderTheLimit) {
    struct Row {
        int capacity;
        int amount;
        bool fits;
    };
    const std::vector<Row> rows = {{12, 0, false}, {10, 0, true}, {8, 2, true}, {8, 3, false}, {0, 10, true}};
    const auto hall = Make<ICityHall>(Hall(2, 10));
    population->total = 99;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.capacity) + " + " + std::to_string(row.amount));
        population->capacity = row.capacity;
        EXPECT_EQ(hall->CanFitMorePeople(row.amount), row.fits);
        EXPECT_EQ(hall->PopulationCapacity(), row.capacity);
        EXPECT_EQ(hall->TotalPopulation(), 99);
    }
}

TEST_F(CityKindsTest, CityHallTakesItsLevelsFieldsFromItsPrototype) {
    const auto prototype = AddEntry<ICityHall>(Hall(3, 70));
    const auto hall = Make<ICityHall>(Hall(2, 40));
    EXPECT_EQ(hall->MaxTimeToGenerateTaxes(), 602);
    hall->InitFromPrototype(prototype.get());
    EXPECT_EQ(hall->LimitOfPopulation(), 70);
    EXPECT_EQ(hall->MaxTimeToGenerateTaxes(), 603);
    EXPECT_EQ(hall->MaxPopulation(), 70);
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
        if (!row.sectorIds.is_null()) {
            json["sector_ids"] = row.sectorIds;
        }
        const auto quests = Make<IQuestsBuilding>(json);
        quests->SectorId(fd::Id<IBusinessSector>(row.sector));
        EXPECT_EQ(quests->QuestsSectorType(), row.expected);
        EXPECT_EQ(quests->ActiveQuestsCount(), 0);
    }
}

// Every kind: its fixed kind, and clones of its own class with its own fields.

struct KindRow {
    const char* name;
    MapObjectintTypes kind;
    std::function<std::shared_ptr<IMapObject>(CityKindsTest&)> make;
    const std::type_info& type;
};

class CityKindsEachTest : public CityKindsTest {
public:
    template <typename I>
    static std::function<std::shared_ptr<IMapObject>(CityKindsTest&)> Maker() {
        return [](CityKindsTest& test) -> std::shared_ptr<IMapObject> {
            return test.Make<I>({{"building_id", 77},
                                 {"building_level", 2},
                                 {"building_logic_type", 1},
                                 {"building_map_id", 5}});
        };
    }
    std::vector<KindRow> Rows() {
        return {
            {"city hall", MapObjectintTypes::CityHall, Maker<ICityHall>(), typeid(MCityHall)},
            {"quests", MapObjectintTypes::Quests, Maker<IQuestsBuilding>(), typeid(MQuestsBuilding)},
            {"warehouse", MapObjectintTypes::Warehouse, Maker<IWarehouseMapObject>(),
             typeid(WarehouseMapObject)},
            {"road", MapObjectintTypes::Road, Maker<IRoad>(), typeid(MRoad)},
            {"tile", MapObjectintTypes::Tiles, Maker<MTile>(), typeid(MTile)},
            {"wall", MapObjectintTypes::Walls, Maker<MWall>(), typeid(MWall)},
            {"intercity road", MapObjectintTypes::IntercityRoad, Maker<IIntercityRoad>(),
             typeid(MIntercityRoad)},
            {"trading shop", MapObjectintTypes::TradingShop, Maker<ITradingShopBuilding>(),
             typeid(MTradingShopBuilding)},
            {"trading market", MapObjectintTypes::TradingMarket, Maker<ITradingMarketBuilding>(),
             typeid(TradingMarketBuilding)},
        };
    }
};

TEST_F(CityKindsEachTest, KindIsFixedAndACloneIsOfTheSameClass) {
    for (const KindRow& row : Rows()) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<IMapObject> model = row.make(*this);
        const IMapObject& made = *model;
        EXPECT_EQ(typeid(made), row.type);
        EXPECT_EQ(model->MapObjectType(), row.kind) << "the JSON's kind is not taken";
        model->MapObjectType(MapObjectintTypes::Decoration);
        EXPECT_EQ(model->MapObjectType(), row.kind) << "a write is ignored";

        const std::shared_ptr<IMapObject> clone = model->Clone();
        ASSERT_NE(clone, nullptr);
        EXPECT_NE(clone, model);
        const IMapObject& cloned = *clone;
        EXPECT_EQ(typeid(cloned), row.type);
        EXPECT_EQ(clone->MapObjectType(), row.kind);
        EXPECT_EQ(clone->ObjectTypeID().Value(), 77);
        EXPECT_EQ(clone->Level(), 2);
        EXPECT_EQ(clone->MapID().Value(), 5);
        EXPECT_NE(clone->Clone(), nullptr) << "a clone is injected as well";
    }
}

TEST_F(CityKindsTest, ClonesCarryTheirKindsOwnFields) {
    const auto hall = Make<ICityHall>(Hall(2, 40));
    const auto hallClone = std::dynamic_pointer_cast<ICityHall>(hall->Clone());
    ASSERT_NE(hallClone, nullptr);
    EXPECT_EQ(hallClone->LimitOfPopulation(), 40);
    EXPECT_EQ(hallClone->MaxTimeToGenerateTaxes(), 602);

    const auto warehouse = Make<IWarehouseMapObject>(Warehouse(2, 150));
    const auto warehouseClone = std::dynamic_pointer_cast<IWarehouseMapObject>(warehouse->Clone());
    ASSERT_NE(warehouseClone, nullptr);
    EXPECT_EQ(warehouseClone->MaxCapacity(), 150);
}

TEST_F(CityKindsTest, EachKeyYieldsANewModelPerRequest) {
    EXPECT_NE(Binder().GetInstance<ICityHall>(), Binder().GetInstance<ICityHall>());
    EXPECT_NE(Binder().GetInstance<MTile>(), Binder().GetInstance<MTile>());
    EXPECT_NE(Binder().GetInstance<IRoad>(), Binder().GetInstance<IRoad>());
}

TEST_F(CityKindsTest, TheConverterReadsTheRegisteredKindsAsTheirModels) {
    const std::vector<MapObjectintTypes> kinds = MapObjectKinds::Of(Binder()).Kinds();
    const auto has = [&](MapObjectintTypes kind) {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    };
    for (const MapObjectintTypes kind :
         {MapObjectintTypes::Warehouse, MapObjectintTypes::Road, MapObjectintTypes::TradingShop,
          MapObjectintTypes::TradingMarket, MapObjectintTypes::Quests, MapObjectintTypes::Walls,
          MapObjectintTypes::Tiles}) {
        EXPECT_TRUE(has(kind)) << ToString(kind);
    }
    EXPECT_FALSE(has(MapObjectintTypes::CityHall)) << "the castle's kind";
    EXPECT_FALSE(has(MapObjectintTypes::IntercityRoad)) << "the highway's kind";
}

// Roads, tiles and walls.

struct PieceRow {
    const char* name;
    std::function<std::shared_ptr<IMapBuilding>(CityKindsTest&, const nlohmann::json&)> make;
    bool blocksWhenUnmovable;
};

class RoadPiecesTest : public CityKindsTest {
public:
    template <typename I>
    static std::function<std::shared_ptr<IMapBuilding>(CityKindsTest&, const nlohmann::json&)> Maker() {
        return [](CityKindsTest& test, const nlohmann::json& json) -> std::shared_ptr<IMapBuilding> {
            return test.Make<I>(json);
        };
    }
    std::vector<PieceRow> Rows() {
        return {
            {"road", Maker<IRoad>(), false}, {"tile", Maker<MTile>(), false}, {"wall", Maker<MWall>(), true}};
    }
};

TEST_F(RoadPiecesTest, PiecesNeverOfferAnUpgrade) {
    unlock->upgradeAvailable = true;
    for (const PieceRow& row : Rows()) {
        for (const int level : {0, 1, 5}) {
            SCOPED_TRACE(std::string(row.name) + " at level " + std::to_string(level));
            const auto piece = row.make(*this, {{"building_id", 4}, {"building_level", level}});
            EXPECT_FALSE(piece->HaveProductsForUpgrade());
            EXPECT_FALSE(piece->CanBeUpgraded());
        }
    }
    // The intercity road keeps the building's answer.
    const auto intercity = Make<IIntercityRoad>({{"building_id", 4}, {"building_level", 1}});
    EXPECT_TRUE(intercity->HaveProductsForUpgrade());
}

TEST_F(RoadPiecesTest, OnlyAnUnmovableWallBlocksThePath) {
    for (const PieceRow& row : Rows()) {
        for (const bool movable : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (movable ? " movable" : " unmovable"));
            const auto piece = row.make(*this, {{"building_id", 4}, {"is_movable", movable}});
            EXPECT_EQ(piece->BlockPath(), row.blocksWhenUnmovable && !movable);
        }
    }
}

TEST_F(RoadPiecesTest, PiecesFinishLocallyWithoutTheServerOnce) {
    const auto clock = std::make_shared<SteppedTimerManager>();
    Binder().Bind<ITimerManager>().ToValue(clock);
    for (const PieceRow& row : Rows()) {
        for (const int buildTime : {0, 30}) {
            SCOPED_TRACE(std::string(row.name) + " built in " + std::to_string(buildTime));
            buildingService->finalized.clear();
            const auto piece = row.make(*this, {{"building_id", 4}, {"building_level", 1}});
            piece->IsVerificated(false);
            int finished = 0;
            const signals::ScopedConnection event =
                piece->EventOnMapObjectBuildFinished().AddListener([&](IMapObject&) { ++finished; });
            int announced = 0;
            const signals::ScopedConnection signal =
                Binder().Get<SignalOnMapObjectBuildFinished>().AddListener(
                    [&](const std::shared_ptr<IMapObject>&) { ++announced; });

            piece->StartBuildTimer(buildTime);
            if (buildTime > 0) {
                EXPECT_TRUE(piece->IsTimerStarted());
                clock->Advance(buildTime - 1);
                EXPECT_EQ(finished, 0);
                EXPECT_FALSE(piece->IsConstructed());
                clock->Advance(1);
            }

            EXPECT_EQ(finished, 1);
            EXPECT_EQ(announced, 0) << "no game-wide announcement of a piece";
            EXPECT_TRUE(buildingService->finalized.empty()) << "nothing to finalise on the server";
            EXPECT_TRUE(piece->IsVerificated());
            EXPECT_TRUE(piece->IsConstructFinished());
            EXPECT_TRUE(piece->IsConstructed());
            EXPECT_FALSE(piece->IsTimerStarted());
        }
    }
}

// Trading buildings.

TEST_F(CityKindsTest, TradingMarketIsFunctionalExactlyWhenUnlocked) {
    struct Row {
        const char* name;
        bool locked, verified, finished, connected;
    };
    const std::vector<Row> rows = {
        {"locked, built, verified and connected", true, true, true, true},
        {"locked, nothing else", true, false, false, false},
        {"unlocked, built and verified", false, true, true, true},
        {"unlocked, not verified, not finished, no road", false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto market = Make<ITradingMarketBuilding>({{"building_id", 28}, {"lock", row.locked}});
        market->IsVerificated(row.verified);
        market->IsConstructFinished(row.finished);
        market->IsConnectedToGeneralRoad(row.connected);
        EXPECT_EQ(market->IsFunctional(), !row.locked);
    }
}

TEST_F(CityKindsTest, TradingShopKeepsTheBuildingsFunctionalTest) {
    const auto shop = Make<ITradingShopBuilding>({{"building_id", 27}});
    shop->IsVerificated(true);
    shop->IsConstructFinished(false);
    EXPECT_FALSE(shop->IsFunctional()) << "not finished";
    shop->IsConstructFinished(true);
    EXPECT_TRUE(shop->IsFunctional());
    shop->IsLocked(true);
    shop->IsVerificated(false);
    EXPECT_FALSE(shop->IsFunctional()) << "not verified";
}

}  // namespace city_kinds_tests
}  // namespace fd::test
