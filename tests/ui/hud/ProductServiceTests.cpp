/*
 * Checks the service that tells the player where a product comes from, whether it can be reached,
 * and what happens on going there. The fixture starts the game's context, binds fakes for the
 * catalogue, maps, prototypes, camera, profile, characters and UI manager, and only then asks for
 * the service. A test adds a product whose go-to names a building type or a character, puts a
 * producer, prototype or character view in place, and calls the service. Results are read from
 * return values, from signals, and from what the fakes recorded.
 */
#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/mapobjects/MapBuilding.h"
#include "city/mapobjects/Product.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/citylife/IMapCharacterService.h"
#include "contracts/citylife/IMapCharacterView.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/IProductService.h"
#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "contracts/ui/panels/IProductionPanelProductSelect.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "support/GameCameraStub.h"
#include "support/GameContext.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "support/OverlayUiManager.h"
#include "support/PlayerFakes.h"
#include "ui/framework/UIPanelView.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace product_service_tests {

// The first two are object type ids, compared with a building's ObjectTypeID; the last is the one
// character id that the character fakes answer to.
constexpr int kProducer = 230;
constexpr int kShopType = 27;
constexpr int kCharacter = 9;

// A product list with a working lookup by id. The lookups by building return empty, null or 0, so
// a test cannot rely on them for data.
class Catalogue final : public IProductsData {
public:
    std::vector<std::shared_ptr<Product>> products;

    const std::vector<std::shared_ptr<Product>>& Products() const override { return products; }
    std::vector<std::shared_ptr<Product>> GetAllProductIdByBuildingId(int) const override { return {}; }
    std::shared_ptr<Product> GetProduct(Id<Product> productId) const override {
        return GetProduct(productId.Value());
    }
    // Returns the first product with the id, so a duplicate added later is never found, and null
    // when there is none. The overload taking an Id forwards here, which keeps the two in
    // agreement.
    std::shared_ptr<Product> GetProduct(int productId) const override {
        for (const std::shared_ptr<Product>& product : products) {
            if (product->ProductTypeID.Value() == productId) {
                return product;
            }
        }
        return nullptr;
    }
    std::shared_ptr<Product> GetProductByBuildingIdAndLevel(int, int) const override { return nullptr; }
    int GetProductIdByBuildingIdAndLevel(int, int) const override { return 0; }
};

// The maps hold what the test puts in `objects`; a map object's view is the one in `views`.
class Maps final : public testing::GameManagerStub {
public:
    std::vector<std::shared_ptr<IMapObject>> objects;
    std::map<const IMapObject*, MapObjectView*> views;

    // Searches in the order the test added the objects and returns the first one that is of the
    // kind and accepted, or null. The predicate is called only on objects whose kind already
    // matches.
    std::shared_ptr<IMapObject> FindMapObjectByType(
        MapObjectintTypes kind, const std::function<bool(const IMapObject&)>& accepts) const override {
        for (const std::shared_ptr<IMapObject>& object : objects) {
            if (object->MapObjectType() == kind && accepts(*object)) {
                return object;
            }
        }
        return nullptr;
    }
    // Works like the search by kind, but compares the object's type id.
    std::shared_ptr<IMapObject> FindMapObjectByTypeId(
        int typeId, const std::function<bool(const IMapObject&)>& accepts) const override {
        for (const std::shared_ptr<IMapObject>& object : objects) {
            if (object->ObjectTypeID().Value() == typeId && accepts(*object)) {
                return object;
            }
        }
        return nullptr;
    }
    // Views are keyed by the object's address, so a lookup succeeds only for the very object that
    // was registered, not for an equal copy.
    MapObjectView* GetMapObjectView(const std::shared_ptr<IMapObject>& mapObject) const override {
        const auto found = views.find(mapObject.get());
        return found != views.end() ? found->second : nullptr;
    }
};

// A production panel as the go-to finds it among the shown panels.
class ProductionPanel final : public engine::CloneableComponent<ProductionPanel, UIPanelView>,
                              public IProductionPanelProductSelect {
public:
    void SetRequirementGoToProductId(int productId) override { selected = productId; }
    int RequirementGoToProductId() const override { return selected; }
    // Holds the last product id the go-to passed in; 0 stands for no selection.
    int selected = 0;
};

// A building view whose tap opens `panel` as the UI manager would: the shown-panel signal.
class ProducerView final : public engine::CloneableComponent<ProducerView, MapObjectView> {
public:
    // The panel is announced from inside the tap, so a listener has to be in place before the tap
    // is made. With no signal set, the tap is only counted.
    void OnMapObjectViewTap() override {
        ++taps;
        if (shown != nullptr) {
            shown->Dispatch(panel);
        }
    }
    // The signal and panel belong to others; a test sets both before the go-to taps the view.
    SignalOnShownPanel* shown = nullptr;
    UIPanelView* panel = nullptr;
    int taps = 0;
};

// A character with a fixed id. Its building stays null until a test assigns one, and that building
// carries the order the service looks for.
class CharacterView final : public IMapCharacterView {
public:
    void PlayFx(bool) override {}
    int CharacterId() const override { return kCharacter; }
    std::shared_ptr<IMapBuilding> CharacterBuilding() const override { return building; }
    std::shared_ptr<IMapBuilding> building;
};

class Characters final : public IMapCharacterService {
public:
    std::optional<CharacterActiveBooster> GetActiveBooster() const override { return std::nullopt; }
    // Null for any other id, and also for kCharacter until a test sets the view.
    IMapCharacterView* GetObjectView(int characterId) override {
        return characterId == kCharacter ? view : nullptr;
    }
    void UpdateCharacterAttention(int) override {}
    void UpdateCharacterData(std::function<void()>) override {}
    void InitCharacters() override {}
    // Visibility follows the view alone, and the type below is likewise the same for every id.
    bool IsVisibilityCharacter(int) const override { return view != nullptr; }
    MapCharacterData::Type GetCharacterTypeById(int) const override { return type; }
    IMapCharacterView* view = nullptr;
    MapCharacterData::Type type = MapCharacterData::Type::None;
};

// Records focus requests instead of moving a camera. Overriding one overload would hide the base's
// others, so the using declaration brings them back into scope.
class FocusCamera final : public testing::GameCameraStub {
public:
    using testing::GameCameraStub::FocusOnMapObject;
    CameraDuration FocusOnMapObject(const std::shared_ptr<IMapObject>& object, std::optional<float>,
                                    bool activeZoom) override {
        // The two lists grow together, so the same index in both describes one request.
        focused.push_back(object);
        activeZooms.push_back(activeZoom);
        return {};
    }
    std::vector<std::shared_ptr<IMapObject>> focused;
    std::vector<bool> activeZooms;
};

// Keeps the hard flag of each HideAll call, which lets a test check both how often the panels were
// hidden and in which way.
class HidingUi final : public OverlayUiManager {
public:
    void HideAll(bool hard) override { hides.push_back(hard); }
    std::vector<bool> hides;
};

// A stub building whose order a test can set; null means that the character has no order.
class OrderBuilding final : public StubMapBuilding {
public:
    std::shared_ptr<MapCharacterData> CharacterOrderData() const override { return order; }
    std::shared_ptr<MapCharacterData> order;
};

// Sets only the type id and the kind, the two values that the map searches compare.
std::shared_ptr<MapBuilding> Building(int typeId, MapObjectintTypes kind) {
    auto building = std::make_shared<MapBuilding>();
    building->ObjectTypeID(Id_IMapObjectType(typeId));
    building->MapObjectType(kind);
    return building;
}

// The game's context with its product service over a catalogue, maps, prototypes and characters
// the test fills.
class ProductServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The context is started first, and the fakes are then bound over its services.
        testing::StartGameContext(context);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IProductsData>().ToValue(testing::Unowned(catalogue));
        binder.Bind<IGameManager>().ToValue(testing::Unowned(maps));
        binder.Bind<IMapObjectsData>().ToValue(testing::Unowned(prototypes));
        binder.Bind<IGameCamera>().ToValue(testing::Unowned(camera));
        binder.Bind<IPlayerProfile>().ToValue(testing::Unowned(profile));
        binder.Bind<IMapCharacterService>().ToValue(testing::Unowned(characters));
        binder.Bind<IUIManager>().ToValue(testing::Unowned(uiManager));
        // Asked for after the bindings, so that it is resolved with the fakes in place.
        service = binder.GetInstance<IProductService>();
    }

    // A product of `id` whose go-to names `target` of `type`, unlocked at `unlockLevel`, at `hardPrice`.
    std::shared_ptr<Product> AddProduct(int id, std::optional<GoToData> goTo, int unlockLevel = 0,
                                        int hardPrice = 1) {
        auto product = std::make_shared<Product>();
        product->ProductTypeID = id;
        product->GoTo = goTo;
        product->UnlockLevel = unlockLevel;
        product->HardPrice = hardPrice;
        // The catalogue shares the returned product, so a change made through the result is seen
        // by later lookups.
        catalogue.products.push_back(product);
        return product;
    }
    // Enters the building in the object list and its view in the view map, because a producer
    // needs both to be found and tapped. The list also keeps the building alive while the map
    // holds its address.
    ProducerView& AddProducerOnMap(const std::shared_ptr<MapBuilding>& building) {
        maps.objects.push_back(building);
        auto& view = engine.CreateGameObject("Producer").AddComponent<ProducerView>();
        maps.views[building.get()] = &view;
        return view;
    }

    // Declared first and so destroyed last, after the maps that point at views living on its
    // objects.
    engine::Engine engine;
    FarrowdaleGameContext context;
    Catalogue catalogue;
    Maps maps;
    StubMapObjectsData prototypes;
    FocusCamera camera;
    FakePlayerProfile profile;
    Characters characters;
    HidingUi uiManager;
    std::shared_ptr<IProductService> service;
};

TEST_F(ProductServiceTest, TheLocationAndDescriptionFollowWhereTheProductComesFrom) {
    // No prototype is ever filed under this id, so the go-to names a building that exists nowhere.
    constexpr int kNoPrototype = 404;
    struct Row {
        const char* name;
        std::optional<GoToData> goTo;
        bool producerOnMap;
        bool producerIsShop;
        bool prototype;
        int playerLevel;
        ProductLocation location;
        std::string description;
        CanGoTo canGoTo;
    };
    const GoToData building{GoToType::Building, kProducer};
    // A producer on the map gives Production, or Market if it is a trading shop; failing that, a
    // prototype gives BuildingsShop, and nothing at all falls back to Market. Market alone
    // therefore does not tell whether the player can go there, which is why each row also lists
    // canGoTo. Products unlock at level 3: level 4 gets the plain text and level 2 the unlocked-at
    // text, yet both can go to the shop.
    const Row rows[] = {
        {"a producer on the map with a view", building, true, false, false, 3, ProductLocation::Production,
         "SHARED_TOOLTIP_GET_FROM", CanGoTo::Can},
        {"the trading shop type", GoToData{GoToType::Building, kShopType}, true, true, false, 0,
         ProductLocation::Market, "SHARED_TOOLTIP_DESC_TRADE", CanGoTo::Can},
        {"only a prototype, level reached", building, false, false, true, 4, ProductLocation::BuildingsShop,
         "SHARED_TOOLTIP_GET_FROM", CanGoTo::Can},
        {"only a prototype, level not reached", building, false, false, true, 2,
         ProductLocation::BuildingsShop, "SHARED_TOOLTIP_GET_FROM_UNLOCKED", CanGoTo::Can},
        {"no prototype", GoToData{GoToType::Building, kNoPrototype}, false, false, false, 0,
         ProductLocation::Market, "SHARED_TOOLTIP_DESC_TRADE", CanGoTo::CanNot},
        {"no go-to at all", std::nullopt, false, false, false, 0, ProductLocation::Market,
         "SHARED_TOOLTIP_DESC_TRADE", CanGoTo::CanNot},
    };
    // Each row gets a fresh product id, 1 to 6, so an answer remembered for an earlier row could
    // not pass for this one.
    int id = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        catalogue.products.clear();
        // The view map is not emptied here; if a later building reuses an address,
        // AddProducerOnMap overwrites the old entry.
        maps.objects.clear();
        prototypes.entries.clear();
        profile.level = row.playerLevel;
        AddProduct(id, row.goTo, /*unlockLevel=*/3);
        if (row.producerOnMap) {
            // Reads the go-to without a check, so a row that sets producerOnMap must also have a
            // go-to.
            AddProducerOnMap(Building(row.goTo->Id, row.producerIsShop ? MapObjectintTypes::TradingShop
                                                                       : MapObjectintTypes::Factory));
        }
        if (row.prototype) {
            // Always filed under kProducer, so a row that sets prototype has to name that id in
            // its go-to.
            prototypes.entries[{kProducer, 0}] = Building(kProducer, MapObjectintTypes::Factory);
        }
        EXPECT_EQ(service->GetProductLocation(Id<Product>(id)), row.location);
        EXPECT_EQ(service->GetProductDescription(Id<Product>(id)), row.description);
        EXPECT_EQ(service->CanGoToBuildingByProduct(Id<Product>(id)), row.canGoTo);
        ++id;
    }
}

// Without a language object or terms the texts are their keys; with terms, the locked producer's
// text names the unlock level as the player counts it (one more than the model's).
TEST_F(ProductServiceTest, TheUnlockedAtTextShowsTheUnlockLevelPlusOne) {
    auto& table = context.GetInjectionBinder().Get<localization::TranslationTable>();
    // Stops the test if the terms do not load, since the texts would then be bare keys and the
    // checks below would say little. The two placeholders stand in reverse order in the second
    // term: {0} is the level there.
    ASSERT_TRUE(table.LoadLanguageText("test", R"({"code":"en","terms":{
            "Localization/SHARED_TOOLTIP_GET_FROM":"Get it from {0}",
            "Localization/SHARED_TOOLTIP_GET_FROM_UNLOCKED":"From {1} at level {0}"}})"));
    table.SetCurrentLanguage("en");
    AddProduct(1, GoToData{GoToType::Building, kProducer}, /*unlockLevel=*/3);
    prototypes.entries[{kProducer, 0}] = Building(kProducer, MapObjectintTypes::Factory);
    // Level 2 is below the unlock level of 3, so the locked text is used and shows 3 + 1 = 4. Only
    // the level part is searched for, which leaves the other argument out of the check.
    profile.level = 2;
    EXPECT_NE(service->GetProductDescription(Id<Product>(1)).find("at level 4"), std::string::npos)
        << service->GetProductDescription(Id<Product>(1));
    // At exactly the unlock level the producer counts as unlocked. Calling rfind with position 0
    // tests whether the text starts with the words.
    profile.level = 3;
    EXPECT_EQ(service->GetProductDescription(Id<Product>(1)).rfind("Get it from", 0), 0u)
        << service->GetProductDescription(Id<Product>(1));
}

TEST_F(ProductServiceTest, TheGoToOpensTheProducersPanelOnTheProductAndFiresOnce) {
    AddProduct(7, GoToData{GoToType::Building, kProducer});
    const std::shared_ptr<MapBuilding> mill = Building(kProducer, MapObjectintTypes::Factory);
    ProducerView& view = AddProducerOnMap(mill);
    auto& panel = engine.CreateGameObject("Panel").AddComponent<ProductionPanel>();
    // The view gets the context's own signal, the one the service waits on, so the tap reaches the
    // service just as a real panel opening would.
    view.shown = &context.GetInjectionBinder().Get<SignalOnShownPanel>();
    view.panel = &panel;
    // Declared before the connection that fills it, so the listener is gone before the vector is
    // destroyed.
    std::vector<std::shared_ptr<IMapBuilding>> opened;
    signals::ScopedConnection listening = service->OnGoToProductionBuilding().AddListener(
        [&opened](std::shared_ptr<IMapBuilding> building) { opened.push_back(std::move(building)); });

    // No engine tick follows, so hiding, focusing, tapping, selecting the product and reporting
    // the building must all be done by the time this call returns.
    service->GoToBuildingByProduct(Id<Product>(7));

    // Comparing with a one-element list demands exactly one call, with the hard flag false.
    EXPECT_EQ(uiManager.hides, std::vector<bool>{false}) << "the panels close softly first";
    ASSERT_EQ(camera.focused.size(), 1u);
    EXPECT_EQ(camera.focused[0], mill);
    EXPECT_TRUE(camera.activeZooms[0]);
    EXPECT_EQ(view.taps, 1);
    EXPECT_EQ(panel.selected, 7);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], mill);

    // The wait for the panel ended with the first one shown: a later panel keeps its selection.
    panel.selected = 0;
    // A listener left over from the go-to would write 7 into the selection again.
    view.shown->Dispatch(&panel);
    EXPECT_EQ(panel.selected, 0);
}

TEST_F(ProductServiceTest, TheBuildingsShopGoToOpensTheShopOnThePrototype) {
    AddProduct(3, GoToData{GoToType::Building, kProducer});
    const std::shared_ptr<MapBuilding> prototype = Building(kProducer, MapObjectintTypes::Factory);
    // Only the prototype exists and no building is on the map, which sends the go-to to the shop
    // instead of to a producer.
    prototypes.entries[{kProducer, 0}] = prototype;
    // The signal names a window by the type of its interface, so the types are collected and the
    // argument passed along is ignored.
    std::vector<std::type_index> windows;
    std::vector<std::shared_ptr<IMapBuilding>> shops;
    signals::ScopedConnection shown = context.GetInjectionBinder().Get<ShowWindowSignal>().AddListener(
        [&windows](std::type_index type, const std::any&) { windows.push_back(type); });
    signals::ScopedConnection opened = service->OnGoToBuildingsShop().AddListener(
        [&shops](std::shared_ptr<IMapBuilding> building) { shops.push_back(std::move(building)); });

    service->GoToBuildingByProduct(Id<Product>(3));

    // Other windows may be shown as well; the shop only has to be among them.
    EXPECT_NE(std::find(windows.begin(), windows.end(), std::type_index(typeid(IBuildingsShopPanelView))),
              windows.end());
    ASSERT_EQ(shops.size(), 1u);
    // Compares pointers: the shop must be opened on the catalogue's own prototype object, not on a
    // copy.
    EXPECT_EQ(shops[0], prototype);
}

TEST_F(ProductServiceTest, ACharacterSourceIsInteractableOnlyWithAnOrder) {
    AddProduct(4, GoToData{GoToType::Character, kCharacter});
    // The three answers build up step by step: no view gives CanNot, a view whose building has no
    // order gives NotInteractable, and adding an order gives Can.
    EXPECT_EQ(service->CanGoToBuildingByProduct(Id<Product>(4)), CanGoTo::CanNot) << "no character view";
    CharacterView view;
    auto building = std::make_shared<OrderBuilding>();
    view.building = building;
    characters.view = &view;
    EXPECT_EQ(service->CanGoToBuildingByProduct(Id<Product>(4)), CanGoTo::NotInteractable);
    // The order is left at its defaults, because its presence is all that decides here.
    building->order = std::make_shared<MapCharacterData>();
    EXPECT_EQ(service->CanGoToBuildingByProduct(Id<Product>(4)), CanGoTo::Can);
    EXPECT_EQ(service->GetProductLocation(Id<Product>(4)), ProductLocation::Character);

    // A generator only moves the camera; another character's attention is tapped for the player.
    std::vector<IMapCharacterView*> tapped;
    signals::ScopedConnection taps =
        context.GetInjectionBinder().Get<SignalOnCharacterAttentionTap>().AddListener(
            [&tapped](IMapCharacterView* character) { tapped.push_back(character); });
    // The product and the view stay the same between the two calls, so the character's type alone
    // accounts for the different outcome.
    characters.type = MapCharacterData::Type::Generator;
    service->GoToBuildingByProduct(Id<Product>(4));
    EXPECT_TRUE(tapped.empty());
    characters.type = MapCharacterData::Type::None;
    service->GoToBuildingByProduct(Id<Product>(4));
    // One entry in all: the generator call added none, and the second call reported this very view
    // once.
    EXPECT_EQ(tapped, std::vector<IMapCharacterView*>{&view});
}

TEST_F(ProductServiceTest, TheHardPriceIsTheCountTimesTheUnitPrice) {
    AddProduct(5, std::nullopt, 0, /*hardPrice=*/7);
    // 3 pieces at 7 each make 21, and a count of 0 costs nothing.
    EXPECT_EQ(service->CalculateHardPrice(5, 3), 21);
    EXPECT_EQ(service->CalculateHardPrice(5, 0), 0);
    EXPECT_EQ(service->CalculateHardPrice(99, 3), 0) << "a product the catalogue lacks";
    // A product that is not in the catalogue gets empty texts. That differs from a known product
    // without a go-to, which still gets the trade description.
    EXPECT_EQ(service->GetProductName(Id<Product>(99)), "");
    EXPECT_EQ(service->GetProductDescription(Id<Product>(99)), "");
}

}  // namespace product_service_tests
}  // namespace fd::test
