/*
 * Sets up a production building with doubles around it, so that tests decide the stock, the
 * recipes' times and the server's answers. The constructor binds the doubles into the context;
 * Placed then reads a prototype and a building from JSON through the map object converter,
 * registers the prototype, initialises the building from it and starts its timers. Requests to the
 * server are only recorded, and a test answers them by calling the stored callback. The buildings
 * work on the fixture's own doubles, so a test can change or inspect them at any point.
 */
#include "city/mapobjects/ProductionFixture.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "city/mapobjects/CityMapObjectsSubsystem.h"
#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/MapAnswerModelsJson.h"
#include "city/mapobjects/Product.h"
#include "contracts/app/Subsystem.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/server/IProductionEndpoints.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/IJsonReadable.h"
#include "data/serialization/SerializationConvertersJson.h"
#include "player/IPlayerResources.h"

namespace fd::test::production_fixture {

// A product that was never stocked counts as 0. The lookup uses find, so asking does not add an
// entry to the stock.
int StockWallet::GetProductCount(Id<Product> productId) const {
    const auto found = stock.find(productId.Value());
    return found != stock.end() ? found->second : 0;
}

// Null means that nothing is wanted and is always enough, as is an empty map. The exact amount
// suffices: 2 in stock covers 2 wanted.
bool StockWallet::IsEnoughProducts(const ProductMap* wanted) const {
    return wanted == nullptr || std::all_of(wanted->begin(), wanted->end(), [this](const auto& entry) {
               return GetProductCount(Id<Product>(entry.first)) >= entry.second;
           });
}

void StockWallet::RemoveProducts(const ProductMap* taken) {
    if (taken == nullptr) {
        return;
    }
    for (const auto& [product, amount] : *taken) {
        // Stock never goes below zero here: taking 3 from 1 leaves 0 and reports nothing, so
        // whether there was enough has to be asked beforehand. A product that was not in stock
        // gains an entry of 0.
        stock[product] = std::max(0, stock[product] - amount);
    }
}

void StockWallet::AddProduct(Id<Product> productId, int amount, bool /*withNotification*/) {
    stock[productId.Value()] += amount;
}

bool StockWallet::RemoveHardCurrency(int amount) {
    // The attempt is recorded before the balance is checked, so refused charges are listed too.
    // With a balance of 5, a charge of 8 is recorded, returns false and leaves 5.
    hardCharges.push_back(amount);
    if (amount > hardBalance) {
        return false;
    }
    hardBalance -= amount;
    return true;
}

// Nothing is answered here. The callback is stored with the arguments, which lets a test check the
// state between request and answer, and answer late or not at all.
void RecordingProductionEndpoints::StartProduceGood(TextSource mapObjectId, int slotId, int productId,
                                                    std::function<void(int, int)> onSuccess) {
    starts.push_back({std::move(mapObjectId), slotId, productId, std::move(onSuccess)});
}

void RecordingProductionEndpoints::VerifyProduceGood(TextSource productionId,
                                                     std::function<void(int)> onSuccess) {
    verifies.push_back({std::move(productionId), std::move(onSuccess)});
}

void RecordingProductionEndpoints::ShipProductFromFactory(TextSource productionId,
                                                          std::function<void()> onSuccess) {
    ships.push_back({std::move(productionId), std::move(onSuccess)});
}

void RecordingProductionEndpoints::UnlockFactorySlot(TextSource mapObjectId,
                                                     std::function<void(int)> onSuccess) {
    unlocks.push_back({std::move(mapObjectId), std::move(onSuccess)});
}

// The slot id arrives as a text source here, whereas StartProduceGood takes it as an int.
void RecordingProductionEndpoints::SkipFactoryProduction(TextSource mapId, TextSource slotId,
                                                         std::function<void(SkipAnswer)> callback) {
    skips.push_back({std::move(mapId), std::move(slotId), std::move(callback)});
}

FakeProducts::FakeProducts() = default;
FakeProducts::~FakeProducts() = default;

// Ids are not checked for duplicates; GetProduct returns the one added first.
void FakeProducts::Add(int id, int unlockLevel, int experience) {
    auto product = std::make_shared<Product>();
    product->ProductTypeID = IntValue(id);
    product->UnlockLevel = unlockLevel;
    product->ExperienceUp = experience;
    m_products.push_back(std::move(product));
}

std::shared_ptr<Product> FakeProducts::GetProduct(Id<Product> productId) const {
    return GetProduct(productId.Value());
}

// Null for an unknown id, so a recipe can name a product that was never added.
std::shared_ptr<Product> FakeProducts::GetProduct(int productId) const {
    for (const auto& product : m_products) {
        if (product->ProductTypeID.Value() == productId) {
            return product;
        }
    }
    return nullptr;
}

// Returns the scaled time itself and not a bare factor: a recipe of 20 with factor 0.5 gives 10.
float ScaledProductionService::GetProductionTimeMultiplier(const IProducingItemData& recipe) const {
    return recipe.ProducingTime() * factor;
}

// The subsystem's bindings come first, then the doubles, and the model factory is made on the
// filled binder. Slots and products can be filled in after binding because the binder refers to
// the fixture's members and holds no copies.
ProductionTest::ProductionTest() {
    Logging::ActiveChannels(LoggingChannel::All);
    CityMapObjectsSubsystem().bind(context);
    ioc::InjectionBinder& binder = Binder();
    binder.Bind<ITimerManager>().ToValue(clock);
    binder.Bind<IPlayerResources>().ToValue(wallet);
    binder.Bind<IPlayerExperience>().ToValue(experience);
    binder.Bind<IProductionEndpoints>().ToValue(endpoints);
    binder.Bind<IBuildingSlotsData>().ToValue(slotsData);
    binder.Bind<IProductsData>().ToValue(products);
    binder.Bind<IMapObjectsData>().ToValue(catalogue);
    models = std::make_unique<ModelFactory>(binder);
    slotsData.list = {{kFactoryType, {{1, 0}, {2, 4}, {3, 9}}},
                      {kMineType, {{1, 0}, {2, 0}, {3, 7}}},
                      {kAnimalsType, {{1, 0}, {2, 6}}}};
    // Listed against their unlock levels: the building sorts its recipes by them.
    products.Add(13, 1, 3);
    products.Add(11, 2, 1);
    products.Add(12, 3, 2);
    // The ingredient of recipe 12, which takes two of it; no recipe in the standard list makes it.
    products.Add(1, 1, 0);
}

// The active channels are global state, so they are switched off again for the tests that follow.
ProductionTest::~ProductionTest() {
    Logging::ActiveChannels(LoggingChannel::None);
}

namespace {

// A map object read through the map object converter, as a server answer is.
std::shared_ptr<IMapObject> ReadMapObjectForTest(const nlohmann::json& json, ConversionContext& conversion) {
    // The answer type expects the object under "model", so the bare JSON is wrapped before it is
    // read.
    const std::string text = nlohmann::json{{"model", json}}.dump();
    Result<MapBuildingResponse> read = DeserializeObject<MapBuildingResponse>(text, conversion);
    // EXPECT and not ASSERT, because ASSERT needs a function returning void. A failed read is
    // reported here and then passed on as null.
    EXPECT_TRUE(read.Ok()) << (read.Ok() ? "" : read.Error().message);
    return read.Ok() ? read.Value().Building : nullptr;
}

// Listed as 12, 11, 13, while the products unlock at levels 3, 2 and 1. Sorted by unlock level the
// building has 13, 11, 12, so a missing sort is visible.
nlohmann::json Recipes() {
    return nlohmann::json::parse(R"([
        {"out_coming_good": 12, "amount": 2, "producing_time": 20, "incoming_goods": {"1": 2}},
        {"out_coming_good": 11, "amount": 1, "producing_time": 10},
        {"out_coming_good": 13, "amount": 3, "producing_time": 30}])");
}

}  // namespace

std::shared_ptr<IProductionBuilding> ProductionTest::Prototype(int type, MapObjectintTypes kind,
                                                               const nlohmann::json& extraRecipes) const {
    nlohmann::json recipes = Recipes();
    // Extra recipes go after the standard ones; anything but an array, such as a null JSON value,
    // adds nothing.
    if (extraRecipes.is_array()) {
        recipes.insert(recipes.end(), extraRecipes.begin(), extraRecipes.end());
    }
    // The slot price and the recipes stand only in the prototype. The placed building's JSON has
    // no rules unless a test passes them in its members.
    nlohmann::json json = {{"building_id", type},
                           {"building_level", 1},
                           {"building_logic_type", static_cast<int>(kind)},
                           {"building_name", "works"},
                           {"free_slots", 1},
                           {"rules", {{"slot_hard_cost", 3}, {"available_producing_goods", recipes}}}};
    ConversionContext conversion(models.get(), false);
    // Null if the read failed or if the kind does not make a production building.
    const auto made = std::dynamic_pointer_cast<IProductionBuilding>(ReadMapObjectForTest(json, conversion));
    return made;
}

// The order matters: the prototype is in the catalogue before the building is initialised from it,
// and the timers come last. Null is returned if either object could not be read, so callers should
// check the result.
std::shared_ptr<IProductionBuilding> ProductionTest::Placed(
    int type, MapObjectintTypes kind, const nlohmann::json& members, int mapId,
    const std::function<void(IProductionBuilding&)>& beforeTimers, const nlohmann::json& extraRecipes) {
    const auto prototype = Prototype(type, kind, extraRecipes);
    nlohmann::json json = {{"building_id", type},
                           {"building_level", 1},
                           {"building_logic_type", static_cast<int>(kind)},
                           {"building_map_id", mapId}};
    if (members.is_object()) {
        // Members given by the test overwrite the keys set above, so a test can replace even the
        // level or the map id.
        json.update(members);
    }
    // As on a worker, where the player's city is read: the slots are made without single instances.
    ConversionContext conversion(models.get(), true);
    const auto building =
        std::dynamic_pointer_cast<IProductionBuilding>(ReadMapObjectForTest(json, conversion));
    if (building == nullptr || prototype == nullptr) {
        return nullptr;
    }
    // Registered under level 1 whatever level the members carry. Placing a second building of the
    // same type replaces this entry.
    catalogue.entries[{type, 1}] = prototype;
    building->OnInitOnMap(*prototype);
    // The last chance to change the building after it has its prototype's data and before its
    // timers are set up.
    if (beforeTimers) {
        beforeTimers(*building);
    }
    building->InitializeBuildingTimers();
    return building;
}

std::shared_ptr<IProductionBuilding> ProductionTest::Factory(const nlohmann::json& members) {
    return Placed(kFactoryType, MapObjectintTypes::Factory, members);
}

std::shared_ptr<IProductionBuilding> ProductionTest::Mine(const nlohmann::json& members) {
    return Placed(kMineType, MapObjectintTypes::Mine, members);
}

// Finds a recipe by the product it yields; null if the building has none for it.
std::shared_ptr<IProducingItemData> ProductionTest::Recipe(const IProductionBuilding& building, int product) {
    for (const auto& recipe : building.AvailableProducingGoods()) {
        if (recipe->OutcomingProducts() == product) {
            return recipe;
        }
    }
    return nullptr;
}

std::shared_ptr<IProduceSlot> ProductionTest::Slot(const IProductionBuilding& building, int slotId) {
    for (const auto& slot : building.CurrentProduceSlots()) {
        if (slot->SlotId().Value() == slotId) {
            return slot;
        }
    }
    return nullptr;
}

// Starts a production and answers it at once with the given run id. The count is checked first
// because back() on an empty list is undefined. A failed assertion leaves only this helper, and
// the calling test goes on.
void ProductionTest::StartAnswered(IProductionBuilding& building, int product, int slotId, int runId) {
    const std::size_t before = endpoints.starts.size();
    building.StartProduceGood(Recipe(building, product), Slot(building, slotId), nullptr);
    ASSERT_EQ(endpoints.starts.size(), before + 1) << "no start was sent for product " << product;
    endpoints.starts.back().answer(runId, 0);
}

// Counts lines that contain the text, so a line that has it twice still counts once.
int ProductionTest::Logged(const std::string& text) const {
    int count = 0;
    for (const std::string& line : log.PlainMessages()) {
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

}  // namespace fd::test::production_fixture
