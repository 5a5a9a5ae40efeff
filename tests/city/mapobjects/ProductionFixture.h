#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "city/mapobjects/IProductionBuilding.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/production/IProduceSlot.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/city/production/IProductionService.h"
#include "data/serialization/ModelFactory.h"
#include "data/shop/IBuildingSlotsData.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/ServerEndpointStubs.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"

#include <gtest/gtest.h>

// What the tests of the production buildings share: the map objects' registration in a bare
// context with a wallet that keeps its stock, the stepped game clock, recording production
// endpoints, a slot configuration and a products catalogue.
namespace fd::test::production_fixture {

// Keeps products and hard currency as a warehouse would.
class StockWallet final : public FakePlayerResources {
public:
    std::map<int, int> stock;
    int hardBalance = 0;
    std::vector<int> hardCharges;

    int HardCurrency() const override { return hardBalance; }
    using FakePlayerResources::GetProductCount;
    int GetProductCount(Id<Product> productId) const override;
    bool IsEnoughProducts(const ProductMap* products) const override;
    using FakePlayerResources::RemoveProducts;
    void RemoveProducts(const ProductMap* products) override;
    void AddProduct(Id<Product> productId, int amount, bool withNotification) override;
    bool RemoveHardCurrency(int amount) override;
};

// Records every production request with its sources and answer callbacks, answering nothing.
class RecordingProductionEndpoints final : public ProductionEndpointsStub<> {
public:
    struct Start {
        TextSource mapId;
        int slotId = 0;
        int productId = 0;
        std::function<void(int, int)> answer;
    };
    struct ById {
        TextSource id;
        std::function<void(int)> answer;
    };
    struct Ship {
        TextSource id;
        std::function<void()> answer;
    };
    struct Skip {
        TextSource mapId;
        TextSource slotId;
        std::function<void(SkipAnswer)> answer;
    };
    std::vector<Start> starts;
    std::vector<ById> verifies;
    std::vector<Ship> ships;
    std::vector<ById> unlocks;
    std::vector<Skip> skips;

    void StartProduceGood(TextSource mapObjectId, int slotId, int productId,
                          std::function<void(int, int)> onSuccess) override;
    void VerifyProduceGood(TextSource productionId, std::function<void(int)> onSuccess) override;
    void ShipProductFromFactory(TextSource productionId, std::function<void()> onSuccess) override;
    void UnlockFactorySlot(TextSource mapObjectId, std::function<void(int)> onSuccess) override;
    void SkipFactoryProduction(TextSource mapId, TextSource slotId,
                               std::function<void(SkipAnswer)> callback) override;
};

class FakeSlotsData final : public IBuildingSlotsData {
public:
    std::vector<BuildingSlotData> list;
    const std::vector<BuildingSlotData>& BuildingSlotsDataList() const override { return list; }
};

// Products by id; each unlocks at its `unlockLevel` and gives `experience`.
class FakeProducts final : public IProductsData {
public:
    FakeProducts();
    ~FakeProducts() override;
    void Add(int id, int unlockLevel, int experience);

    const std::vector<std::shared_ptr<Product>>& Products() const override { return m_products; }
    std::vector<std::shared_ptr<Product>> GetAllProductIdByBuildingId(int) const override { return {}; }
    std::shared_ptr<Product> GetProduct(Id<Product> productId) const override;
    std::shared_ptr<Product> GetProduct(int productId) const override;
    std::shared_ptr<Product> GetProductByBuildingIdAndLevel(int, int) const override { return nullptr; }
    int GetProductIdByBuildingIdAndLevel(int, int) const override { return 0; }

private:
    std::vector<std::shared_ptr<Product>> m_products;
};

// The recipe's own time times `factor`.
class ScaledProductionService final : public IProductionService {
public:
    float factor = 1.0f;
    float GetProductionTimeMultiplier(const IProducingItemData& recipe) const override;
};

class ProductionTest : public ::testing::Test {
public:
    // The factory type 50 and the mine type 60 make products 11 (10 s), 12 (20 s, two of 1 in)
    // and 13 (30 s); the factory's slot configuration has three slots at 0, 4 and 9.
    static constexpr int kFactoryType = 50;
    static constexpr int kMineType = 60;
    static constexpr int kAnimalsType = 70;

    ProductionTest();
    ~ProductionTest() override;

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }

    // The catalogue entry of `type` and `kind` with the three recipes (and `rules` over them).
    std::shared_ptr<IProductionBuilding> Prototype(int type, MapObjectintTypes kind,
                                                   const nlohmann::json& extraRecipes = nullptr) const;
    // A building of `type` read from `members` (added to its id, kind and map id), initialised from
    // its prototype and with its timers started, as the city map does for a loaded building.
    // `beforeTimers` runs between the two (a test listens there).
    std::shared_ptr<IProductionBuilding> Placed(
        int type, MapObjectintTypes kind, const nlohmann::json& members, int mapId = 7,
        const std::function<void(IProductionBuilding&)>& beforeTimers = nullptr,
        const nlohmann::json& extraRecipes = nullptr);
    std::shared_ptr<IProductionBuilding> Factory(const nlohmann::json& members = nullptr);
    std::shared_ptr<IProductionBuilding> Mine(const nlohmann::json& members = nullptr);

    // The recipe of `product` in `building`'s list.
    static std::shared_ptr<IProducingItemData> Recipe(const IProductionBuilding& building, int product);
    static std::shared_ptr<IProduceSlot> Slot(const IProductionBuilding& building, int slotId);
    // Starts `product` in slot `slotId` and answers the start with the run id `runId`.
    void StartAnswered(IProductionBuilding& building, int product, int slotId, int runId);
    // The log lines that contain `text`.
    int Logged(const std::string& text) const;

    ioc::Context context;
    SteppedTimerManager clock;
    StockWallet wallet;
    FakePlayerExperience experience;
    RecordingProductionEndpoints endpoints;
    FakeSlotsData slotsData;
    FakeProducts products;
    // The prototypes of the buildings placed so far, by type id and level 1.
    StubMapObjectsData catalogue;
    engine::ScopedLogCapture log;
    std::unique_ptr<ModelFactory> models;
};

}  // namespace fd::test::production_fixture
