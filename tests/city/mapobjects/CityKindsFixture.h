/*
 * Gives a test a bare context in which the game's own bindings make the building models, while the
 * services behind them are doubles the test can steer and read. A test sets answers on the public
 * members, makes models through Make or AddEntry, acts on them, then reads what the doubles
 * recorded. AddEntry also lists the model in the catalogue, which is where an upgrade finds its
 * next level. The wallet reads the endpoints double at every charge, so the order of paying and
 * sending can be checked afterwards.
 */
#pragma once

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
#include "data/serialization/ConversionContext.h"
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

// What the tests of the city's building kinds share: the kinds' group on a context with a wallet
// that charges, an unlock service and the city's population.
namespace fd::test::city_kinds_fixture {

// Charges or refuses every price, and notes how many upgrades had gone to the server by then.
class ChargingWallet final : public FakePlayerResources {
public:
    // Only a reference is kept, so the endpoints must outlive the wallet.
    explicit ChargingWallet(const RecordingBuildingEndpoints& endpoints) : m_endpoints(endpoints) {}
    bool acceptCharges = true;
    std::vector<Price> charges;
    // Runs parallel to charges: entry i is the number of upgrades already sent when charge i came.
    // A 0 for the first charge means it was paid before anything was sent.
    std::vector<std::size_t> upgradesSentBeforeCharge;

    using FakePlayerResources::RemoveCurrencyOrProduct;
    bool RemoveCurrencyOrProduct(const Price* price) override {
        // The price is copied before the answer is given, so a refused charge is recorded as well.
        // The pointer must not be null.
        charges.push_back(*price);
        upgradesSentBeforeCharge.push_back(m_endpoints.upgrades.size());
        return acceptCharges;
    }

private:
    const RecordingBuildingEndpoints& m_endpoints;
};

// Answers from two fields the test sets and records which level was priced. An empty price is an
// answer of its own: the upgrade is free and goes ahead without a charge.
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
    // The bound is inclusive: with a total of 5, a population of 5 is met and 6 is not.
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
        // The bound values are the fixture's own objects, so an answer a test changes later still
        // reaches the models.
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
        ConversionContext plain;
        // The cast to a reference throws std::bad_cast if the bound model cannot read JSON, so a
        // wrong key fails the test here instead of giving an unfilled model.
        dynamic_cast<IJsonReadable&>(*made).ReadJson(json, plain);
        return made;
    }
    // Puts a model of the key's binding into the catalogue under its type id and level.
    template <typename I>
    std::shared_ptr<I> AddEntry(const nlohmann::json& json) {
        std::shared_ptr<I> entry = Make<I>(json);
        // The key is taken from the filled model, so it follows what ReadJson made of building_id
        // and building_level. A second entry with the same pair replaces the first.
        catalogue->entries[{entry->ObjectTypeID().Value(), entry->Level()}] = entry;
        return entry;
    }

    ioc::Context context;
    std::shared_ptr<StubMapObjectsData> catalogue = std::make_shared<StubMapObjectsData>();
    std::shared_ptr<FakeUnlockService> unlock = std::make_shared<FakeUnlockService>();
    // Must stay declared before wallet: members are initialised in declaration order, and the
    // wallet's initialiser dereferences this pointer.
    std::shared_ptr<RecordingBuildingEndpoints> endpoints = std::make_shared<RecordingBuildingEndpoints>();
    std::shared_ptr<ChargingWallet> wallet = std::make_shared<ChargingWallet>(*endpoints);
    std::shared_ptr<FakeCityPopulation> population = std::make_shared<FakeCityPopulation>();
    std::shared_ptr<RecordingBuildingService> buildingService = std::make_shared<RecordingBuildingService>();
};

// The warehouse.

constexpr int kWarehouseType = 9;

// The instance index 2 comes back as the third value of a price question. A test that needs
// another map id overwrites the 42 in the returned JSON.
inline nlohmann::json Warehouse(int level, int capacity) {
    return {{"building_id", kWarehouseType}, {"building_level", level}, {"max_capacity", capacity},
            {"building_map_id", 42},         {"instance_index", 2},     {"building_logic_type", 3}};
}

inline Price Soft(int amount) {
    Price price;
    price.SoftPrice = amount;
    price.PriceType = PriceType::Soft;
    return price;
}

}  // namespace fd::test::city_kinds_fixture
