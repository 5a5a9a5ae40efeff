#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "city/mapobjects/Product.h"
#include "contracts/city/mapobjects/IProductForUpgrade.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "support/CardScreen.h"
#include "support/PlayerFakes.h"
#include "trade/DraggableBuyBuilding.h"
#include "trade/DraggableUpgradeItem.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace draggable_cards_tests {

using engine::Vector2;
using Status = DraggableUpgradeItemStatus;

constexpr int kBread = 4;
constexpr int kCoins = 1;

// A warehouse whose currency ids are not products.
class CardResources final : public StockPlayerResources {
public:
    bool IsProduct(Id<Product> productId) const override { return productId.Value() != kCoins; }
};

class CardProfile final : public FakePlayerProfile {
public:
    CardResources cardResources;
    IPlayerResources& PlayerResources() override { return cardResources; }
};

// Bread is a town special-order product.
class BreadCatalogue final : public IProductsData {
public:
    BreadCatalogue() {
        auto bread = std::make_shared<Product>();
        bread->ProductTypeID = IntValue(kBread);
        bread->SpecialOrder = SpecialOrderType::Town;
        m_products.push_back(std::move(bread));
    }
    const std::vector<std::shared_ptr<Product>>& Products() const override { return m_products; }
    std::vector<std::shared_ptr<Product>> GetAllProductIdByBuildingId(int) const override { return {}; }
    std::shared_ptr<Product> GetProduct(Id<Product> productId) const override {
        return GetProduct(productId.Value());
    }
    std::shared_ptr<Product> GetProduct(int productId) const override {
        return productId == kBread ? m_products.front() : nullptr;
    }
    std::shared_ptr<Product> GetProductByBuildingIdAndLevel(int, int) const override { return nullptr; }
    int GetProductIdByBuildingIdAndLevel(int, int) const override { return 0; }

private:
    std::vector<std::shared_ptr<Product>> m_products;
};

// A badge for town orders only.
class BadgeIcons final : public IIconProvider {
public:
    BadgeIcons() { badge.name = "TownOrderBadge"; }
    bool HasRewardsContainer() const override { return false; }
    const engine::GameObject* GetRewardView(const IAwardAction&) const override { return nullptr; }
    const ui::Sprite* GetSpecialOrderIcon(int specialOrder) const override {
        return specialOrder == static_cast<int>(SpecialOrderType::Town) ? &badge : nullptr;
    }
    ui::Sprite badge;
};

class Needed final : public IProductForUpgrade {
public:
    Needed(int product, int count, bool loaded) : m_product(product), m_count(count), m_loaded(loaded) {}
    Id<Product> ProductID() const override { return Id<Product>(m_product); }
    int ProductsCount() const override { return m_count; }
    bool IsLoaded() const override { return m_loaded; }
    void IsLoaded(bool value) override { m_loaded = value; }

private:
    int m_product;
    int m_count;
    bool m_loaded;
};

// A 1000 x 1000 screen with an overlay canvas on top and one drop target over (400..600, 400..600).
class CardScreenTest : public CardScreen {
protected:
    CardScreenTest() {
        canvas = &MakeCanvas("Canvas", 0);
        ui.overlay = MakeCanvas("Overlay", 10).GetComponent<ui::RectTransform>();
        engine::GameObject& target = MakeRect(*canvas, "Target", {400, 400}, {200, 200});
        target.AddComponent<ui::Image>();
        target.AddComponent<DragReceiver>()
            .jSignalOnDragObjectPutted.AddListener([this](IDraggableItem*, DragReceiver*) { ++puts; })
            .Forget();
    }

    static engine::GameObject& MakeRect(engine::GameObject& parent, const std::string& name, Vector2 position,
                                        Vector2 size) {
        return CardScreen::MakeRect(parent, name, position, size, {0.5f, 0.5f});
    }

    engine::GameObject* canvas = nullptr;
    int puts = 0;
};

// The upgrade card in its slot at (100..150, 100..150).
class UpgradeCardTest : public CardScreenTest {
protected:
    UpgradeCardTest() {
        slot = &MakeRect(*canvas, "Slot", {100, 100}, {50, 50});
        engine::GameObject& object = MakeRect(*slot, "Card", {0, 0}, {50, 50});
        object.AddComponent<ui::Image>();
        object.CreateChild("Highlight");
        engine::GameObject& counter = object.CreateChild("Counter");
        counter.AddComponent<ui::Image>();
        counter.CreateChild("Text").AddComponent<ui::TextLabel>();
        object.CreateChild("ReadyMark");
        object.CreateChild("SpecialOrder").CreateChild("Icon").AddComponent<ui::Image>();
        card = &object.AddComponent<DraggableUpgradeItem>();
        card->jPlayerProfile = &profile;
        card->jProductsData = &catalogue;
        card->jIconProvider = &icons;
        card->jSignalOnProductsStateChanged = &productsChanged;
        card->jSignalOnCurrencyStateChanged = &currencyChanged;
        card->jFrameHooks = &engine;
        card->jUiManager = &ui;
        card->jEventSystem = &events;
        card->OnHoldedSignal.AddListener([this](DraggableItem*) { record.push_back("hold"); }).Forget();
        card->OnHoldedCancelSignal.AddListener([this](DraggableItem*) { record.push_back("hold cancel"); })
            .Forget();
        card->OnItemUpReturnsDraggableSignal
            .AddListener([this](DraggableUpgradeItem* item) {
                EXPECT_EQ(item, card);
                record.push_back("up");
            })
            .Forget();
        engine.Tick(0.05f);
    }

    CardProfile profile;
    BreadCatalogue catalogue;
    BadgeIcons icons;
    SignalOnProductsStateChanged productsChanged;
    SignalOnCurrencyStateChanged currencyChanged;
    engine::GameObject* slot = nullptr;
    DraggableUpgradeItem* card = nullptr;
    std::vector<std::string> record;
};

TEST_F(UpgradeCardTest, TheStatusFollowsTheStockUntilTheProductIsDelivered) {
    struct Case {
        const char* name;
        int held;
        int asked;
        bool loaded;
        Status status;
        std::string counter;  // empty: hidden
        std::string background;
    };
    for (const Case& row : {
             Case{"none held", 0, 5, false, Status::ProductsNotEnought, "0/5", "UpgradeCounterNotEnough"},
             Case{"some held", 3, 5, false, Status::ProductsNotEnought, "3/5", "UpgradeCounterNotEnough"},
             Case{"just enough", 5, 5, false, Status::ProductsEnought, "5/5", "UpgradeCounterEnough"},
             Case{"more than enough", 9, 5, false, Status::ProductsEnought, "9/5", "UpgradeCounterEnough"},
             Case{"delivered", 0, 5, true, Status::Loaded, "", ""},
         }) {
        profile.cardResources.stock = {{kBread, row.held}};
        card->SetProduct(std::make_shared<Needed>(kBread, row.asked, row.loaded));
        EXPECT_EQ(card->CardStatus(), row.status) << row.name;
        EXPECT_TRUE(card->GetGameObject().ActiveSelf() && slot->ActiveSelf()) << row.name;
        EXPECT_EQ(card->IsCounterShown(), !row.counter.empty()) << row.name;
        EXPECT_EQ(card->IsReadyMarkShown(), row.loaded) << row.name;
        if (!row.counter.empty()) {
            EXPECT_EQ(card->CounterText(), row.counter) << row.name;
            EXPECT_EQ(card->CounterBackground(), row.background) << row.name;
        }
        EXPECT_EQ(card->IsProductsForbiddenToDrag(), row.loaded) << row.name;
        EXPECT_TRUE(card->IsSpecialOrderShown()) << row.name;
    }

    // The warehouse and the currencies refresh the card, each only for its own product.
    card->SetProduct(std::make_shared<Needed>(kBread, 5, false));
    profile.cardResources.stock = {{kBread, 5}};
    productsChanged.Dispatch({{7, 1}});
    EXPECT_EQ(card->CounterText(), "0/5") << "a change of another product";
    productsChanged.Dispatch({{7, 1}, {kBread, 5}});
    EXPECT_EQ(card->CardStatus(), Status::ProductsEnought);
    card->SetProduct(std::make_shared<Needed>(kCoins, 100, false));
    profile.cardResources.stock = {{kCoins, 120}};
    EXPECT_EQ(card->CounterText(), "0/100");
    currencyChanged.Dispatch(120, PriceType::Soft);
    EXPECT_EQ(card->CounterText(), "120/100");
    EXPECT_FALSE(card->IsSpecialOrderShown()) << "coins are no special order";

    card->SetEmpty();
    EXPECT_EQ(card->CardStatus(), Status::Empty);
    EXPECT_EQ(card->CurrentProductForUnlock(), nullptr);
    EXPECT_FALSE(card->GetGameObject().ActiveSelf());
    EXPECT_FALSE(slot->ActiveSelf());
}

TEST_F(UpgradeCardTest, OnlyAProductStillNeededCanBeDraggedOntoTheTarget) {
    struct Case {
        const char* name;
        bool loaded;
        bool allowDrag;
        int puts;
    };
    for (const Case& row : {Case{"needed", false, true, 1}, Case{"delivered", true, true, 0},
                            Case{"drags not allowed", false, false, 0}}) {
        puts = 0;
        record.clear();
        card->AllowDrag = row.allowDrag;
        card->SetProduct(std::make_shared<Needed>(kBread, 5, row.loaded));
        Drag({125, 125}, {{300, 300}, {500, 500}});
        EXPECT_EQ(puts, row.puts) << row.name;
        EXPECT_EQ(card->GetGameObject().Parent(), slot) << row.name;
        EXPECT_FALSE(card->IsHighlightShown()) << row.name;
        EXPECT_EQ(record.back(), "up") << row.name;
    }

    // A card emptied while it is lifted goes home at once (hidden, it hears no release).
    card->AllowDrag = true;
    card->SetProduct(std::make_shared<Needed>(kBread, 5, false));
    events.PointerDown({125, 125});
    events.PointerMove({300, 300});
    ASSERT_NE(card->GetGameObject().Parent(), slot);
    card->SetEmpty();
    EXPECT_EQ(card->GetGameObject().Parent(), slot);
    events.PointerUp({500, 500});
    EXPECT_EQ(puts, 0);
}

TEST_F(UpgradeCardTest, AHeldPressAsksForTheTooltipOnceUnlessADragStarts) {
    card->SetProduct(std::make_shared<Needed>(kBread, 5, false));
    events.PointerDown({125, 125});
    EXPECT_TRUE(card->IsHighlightShown());
    Wait(0.1f);
    EXPECT_TRUE(record.empty());
    Wait(0.2f);
    EXPECT_EQ(record, (std::vector<std::string>{"hold"}));
    Wait(1.0f);
    events.PointerUp({125, 125});
    EXPECT_EQ(record, (std::vector<std::string>{"hold", "up"}));

    // A drag within the hold time cancels the hold.
    record.clear();
    events.PointerDown({125, 125});
    Wait(0.1f);
    events.PointerMove({300, 300});
    Wait(0.5f);
    events.PointerUp({300, 300});
    EXPECT_EQ(record, (std::vector<std::string>{"hold cancel", "up"}));

    // A quick tap asks for nothing.
    record.clear();
    events.Click({125, 125});
    Wait(0.5f);
    EXPECT_EQ(record, (std::vector<std::string>{"up"}));
}

// The shop's card (sprite 80 high) at (100..150, 100..150) on a screen 1080 pixels wide: it leaves
// for the map once dragged more than 112.5 pixels away.
class BuyCardTest : public CardScreenTest {
protected:
    BuyCardTest() {
        pointer.SetScreenSize(1080, 1000);
        home = &MakeRect(*canvas, "Home", {100, 100}, {50, 50});
        engine::GameObject& object = MakeRect(*home, "Card", {0, 0}, {50, 50});
        ui::Sprite sprite;
        sprite.name = "House";
        sprite.height = 80.0f;
        object.AddComponent<ui::Image>().SetSprite(sprite);
        card = &object.AddComponent<DraggableBuyBuilding>();
        card->jFrameHooks = &engine;
        card->jLevelUpSignal = &levelUp;
        card->jPointerInput = &pointer;
        card->jUiManager = &ui;
        card->jEventSystem = &events;
        card->_onShortTap.AddListener([this] { record.push_back("tap"); }).Forget();
        card->_onDraggedOutside.AddListener([this] { record.push_back("outside"); }).Forget();
        card->DragEnded.AddListener([this](DraggableItem*) { record.push_back("ended"); }).Forget();
        engine.Tick(0.05f);
        place = Rect().AnchoredPosition();
    }
    ui::RectTransform& Rect() const { return *card->GetGameObject().GetComponent<ui::RectTransform>(); }

    input::PointerInput pointer;
    UserLevelUpSignal levelUp;
    engine::GameObject* home = nullptr;
    DraggableBuyBuilding* card = nullptr;
    Vector2 place;
    std::vector<std::string> record;
};

TEST_F(BuyCardTest, AQuickTapIsAShortTapAndASlowOneIsNot) {
    struct Case {
        const char* name;
        float held;
        std::vector<std::string> expected;
    };
    for (const Case& row :
         {Case{"0.19 s", 0.19f, {"tap"}}, Case{"0.2 s", 0.2f, {}}, Case{"0.5 s", 0.5f, {}}}) {
        record.clear();
        events.PointerDown({125, 125});
        engine.Tick(row.held);
        events.PointerUp({125, 125});
        EXPECT_EQ(record, row.expected) << row.name;
    }
}

TEST_F(BuyCardTest, ADragHangsTheCardBelowTheFingerAndFarEnoughHandsItToTheMap) {
    events.PointerDown({125, 125});
    events.PointerMove({150, 175});
    EXPECT_EQ(Rect().PivotScreenPoint(), Vector2(150, 155)) << "a quarter of the sprite below the finger";
    events.PointerMove({125, 237});
    EXPECT_TRUE(record.empty()) << "112 pixels away";
    events.PointerMove({125, 240});
    EXPECT_EQ(record, (std::vector<std::string>{"ended", "outside"}));
    EXPECT_EQ(card->GetGameObject().Parent(), home);
    EXPECT_EQ(Rect().AnchoredPosition(), place);
    EXPECT_TRUE(card->DraggedOutside());
    events.PointerUp({125, 240});
    EXPECT_EQ(std::count(record.begin(), record.end(), "tap"), 0) << "no tap after a drag out";

    // Shown again, the card is back at its place, ready for a new press.
    card->GetGameObject().SetActive(false);
    card->GetGameObject().SetActive(true);
    EXPECT_FALSE(card->DraggedOutside());
    EXPECT_EQ(Rect().AnchoredPosition(), place);
}

TEST_F(BuyCardTest, ALevelUpEndsTheDragAndSwitchesTheCardOff) {
    int ups = 0;
    card->OnItemUpSignal.AddListener([&ups] { ++ups; }).Forget();
    events.PointerDown({125, 125});
    events.PointerMove({150, 150});
    levelUp.Dispatch();
    EXPECT_EQ(record, (std::vector<std::string>{"ended"}));
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(card->IsEnabled());
    EXPECT_EQ(card->GetGameObject().Parent(), home);
    events.PointerUp({150, 150});
    events.Click({125, 125});
    EXPECT_EQ(record, (std::vector<std::string>{"ended"}));
    EXPECT_EQ(ups, 1);
}

}  // namespace draggable_cards_tests
}  // namespace fd::test
