/*
 * Checks the popup that lists the products missing for a price and offers to buy them for hard
 * currency or bricks, or to go and trade for them. The fixture replaces the catalogue, wallet,
 * servers, product service and analytics with fakes that share one scene, so a test sets what the
 * wallet holds, shows the popup and presses its buttons. What the popup did is then read from the
 * lists that the fakes recorded. The wallet fake does not lower its balances, so a test sets each
 * amount itself before a showing.
 */
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "city/map/MUserCity.h"
#include "city/mapobjects/Product.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/IEventBaseDataProvider.h"
#include "contracts/server/IProductionEndpoints.h"
#include "contracts/ui/hud/IProductService.h"
#include "contracts/ui/hud/TooltipData.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "contracts/ui/popups/NotEnoughResourcesPopupSettings.h"
#include "contracts/ui/popups/NotEnoughResourcesSignals.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/UiQueries.h"
#include "server/ServerEndpointStubs.h"
#include "support/PlayerFakes.h"
#include "support/QueltAnalyticsStub.h"
#include "trade/ProductCountCard.h"
#include "ui/framework/ItemContainer.h"
#include "ui/popups/NotEnoughMoneyPopupView.h"
#include "ui/popups/NotEnoughResourcesPopupView.h"
#include "ui/popups/PopupSceneFixture.h"
#include "vocabulary/Price.h"

#include <gtest/gtest.h>

namespace fd::test::not_enough_resources_popup_tests {

using View = NotEnoughResourcesPopupView;
using Counts = std::vector<std::pair<int, int>>;

// Given to the profile's city in SetUp and expected back in the purchase request.
constexpr int kCityId = 3;
// Products 1 to 9, each of hard price 2 × its id; 404 is none.
constexpr int kUnknownProduct = 404;

// Holds the nine products in the order of their ids, so product 3 sits at index 2 and costs 6.
// Lookups by building find nothing.
class Catalogue final : public IProductsData {
public:
    Catalogue() {
        for (int id = 1; id <= 9; ++id) {
            auto product = std::make_shared<Product>();
            product->ProductTypeID = IntValue(id);
            product->HardPrice = 2 * id;
            m_products.push_back(std::move(product));
        }
    }
    const std::vector<std::shared_ptr<Product>>& Products() const override { return m_products; }
    std::vector<std::shared_ptr<Product>> GetAllProductIdByBuildingId(int) const override { return {}; }
    std::shared_ptr<Product> GetProduct(Id<Product> productId) const override {
        return GetProduct(productId.Value());
    }
    std::shared_ptr<Product> GetProduct(int productId) const override {
        // The range is checked before the id becomes an index. An id outside 1 to 9, such as
        // kUnknownProduct, gives null, which is how the tests present a product that the catalogue
        // does not know.
        return productId >= 1 && productId <= 9 ? m_products[static_cast<std::size_t>(productId - 1)]
                                                : nullptr;
    }
    std::shared_ptr<Product> GetProductByBuildingIdAndLevel(int, int) const override { return nullptr; }
    int GetProductIdByBuildingIdAndLevel(int, int) const override { return 0; }

private:
    std::vector<std::shared_ptr<Product>> m_products;
};

// Records what is added and taken, call by call, without changing held or the balances. A charge
// made twice therefore shows as two entries.
class Wallet final : public FakePlayerResources {
public:
    std::map<int, int> held;
    std::vector<Counts> productsAdded;
    std::vector<int> hardTaken;
    std::vector<int> bricksTaken;
    using FakePlayerResources::GetProductCount;
    // A product that is not in held counts as zero. The using declaration above keeps the base's
    // other overloads visible, which this override would otherwise hide.
    int GetProductCount(Id<Product> productId) const override {
        const auto found = held.find(productId.Value());
        return found != held.end() ? found->second : 0;
    }
    void AddProducts(const ProductMap& bought) override { productsAdded.push_back(bought); }
    bool RemoveHardCurrency(int amount) override {
        hardTaken.push_back(amount);
        // Succeeds whatever the balance is, so refusing a purchase that costs too much is left to
        // the popup, and the tests can see whether it does so.
        return true;
    }
    bool RemoveBrickCurrency(int amount) override {
        bricksTaken.push_back(amount);
        return true;
    }
};

// A profile whose wallet is the test's.
class Profile final : public FakePlayerProfile {
public:
    // Shares the wallet with the fixture, so amounts that a test sets later are the ones the popup
    // reads.
    explicit Profile(std::shared_ptr<Wallet> held) : m_wallet(std::move(held)) {}
    IPlayerResources& PlayerResources() override { return *m_wallet; }

private:
    std::shared_ptr<Wallet> m_wallet;
};

struct Purchase {
    int cityId;
    Counts products;
    // Kept instead of run, so the test decides when the server answers.
    std::function<void()> onSuccess;
};

class ProductionServer final : public ProductionEndpointsStub<> {
public:
    std::vector<Purchase> purchases;
    void PurchaseProducts(int userCityId, const ProductCounts& products,
                          std::function<void()> onSuccess) override {
        purchases.push_back({userCityId, products, std::move(onSuccess)});
    }
};

class EventServer final : public EventEndpointsStub<> {
public:
    Counts purchases;
    // Ignores the success callback. The bricks test still finds the products added and the bricks
    // taken, which shows that the popup does not wait for an answer on this path.
    void PurchaseEventProduct(int productId, int count, std::function<void()>) override {
        purchases.emplace_back(productId, count);
    }
};

// Records the trading-shop go-tos; the rest of the product service is not asked here.
class GoTo final : public IProductService {
public:
    std::vector<int> targets;
    void GoToShop(int productId) override { targets.push_back(productId); }

    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    // Both signal getters return the same member, because a reference has to be returned and it
    // must live as long as the service.
    BuildingSignal& OnGoToProductionBuilding() override { return none; }
    BuildingSignal& OnGoToBuildingsShop() override { return none; }
    std::shared_ptr<Product> GetProduct(fd::Id<Product> /*id*/) const override { return nullptr; }
    std::string GetProductName(fd::Id<Product> /*id*/) const override { return {}; }
    std::string GetProductDescription(fd::Id<Product> /*id*/) override { return {}; }
    std::string GetProductGoToText(fd::Id<Product> /*id*/) const override { return {}; }
    void GoToBuildingByProduct(fd::Id<Product> /*id*/) override {}
    int CalculateHardPrice(int /*productId*/, int /*productCount*/) const override { return 0; }
    CanGoTo CanGoToBuildingByProduct(fd::Id<Product> /*id*/) override { return CanGoTo::CanNot; }
    ProductLocation GetProductLocation(fd::Id<Product> /*id*/) override { return ProductLocation::Market; }

private:
    BuildingSignal none;
};

// Keeps the order of the pairs, which matters because the missing list and the go-to target both
// follow it.
Price ProductsPrice(Counts products, bool ignoreWarehouse = false) {
    Price price;
    price.PriceType = PriceType::Resources;
    price.ProductsPrice = std::move(products);
    price.IgnoreWarehouse = ignoreWarehouse;
    return price;
}

class NotEnoughResourcesPopupTest : public testing::PopupSceneFixture {
protected:
    void SetUp() override {
        PopupSceneFixture::SetUp();
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        // The fakes are bound after the base has set up the context and before WakePopups, so the
        // popups find them when they wake.
        binder.Bind<IPlayerResources>().ToValue(wallet);
        auto city = std::make_shared<MUserCity>();
        // Without this id the purchase request could not name the city that the test expects.
        city->Id(fd::Id<IUserCity>(kCityId));
        profile->UserCity(city);
        binder.Bind<IPlayerProfile>().ToValue(profile);
        binder.Bind<IProductsData>().ToValue(catalogue);
        binder.Bind<IProductionEndpoints>().ToValue(production);
        binder.Bind<IEventBaseDataProvider>().ToValue(eventServer);
        binder.Bind<IProductService>().ToValue(goTo);
        binder.Bind<IQueltAnalytics>().ToValue(analytics);
        WakePopups();
    }

    // Finishes the show effects before returning, so the caller can press buttons at once. The
    // check is an EXPECT because gtest's ASSERT macros return without a value and do not compile
    // in a function that returns something.
    View& ShowFor(std::shared_ptr<NotEnoughResourcesPopupSettings> settings) {
        ShowPopup(std::move(settings));
        auto* view = dynamic_cast<View*>(&Shown(NotEnoughResourcesPopupSettings::kPopupKind));
        EXPECT_NE(view, nullptr);
        FinishEffects();
        return *view;
    }
    // The hard-currency variant without a success callback, for tests that need only a price.
    View& ShowFor(const Price& price) {
        return ShowFor(std::make_shared<NotEnoughResourcesPopupSettings>(price));
    }

    // Returns the cards in the container's order, so they can be compared with the missing list by
    // index. An item of another kind would come back as a null entry.
    std::vector<ProductCountCard*> Cards(View& view) {
        std::vector<ProductCountCard*> cards;
        auto* container =
            ui::FindDescendant(view.GetGameObject(), View::kContainer)->GetComponent<ItemContainer>();
        for (IPullableObject* item : container->CurrentItems()) {
            cards.push_back(dynamic_cast<ProductCountCard*>(item));
        }
        return cards;
    }

    // Must stay declared before the profile: members are initialised in the order of declaration,
    // and the profile's initialiser takes this pointer.
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
    std::shared_ptr<Profile> profile = std::make_shared<Profile>(wallet);
    std::shared_ptr<Catalogue> catalogue = std::make_shared<Catalogue>();
    std::shared_ptr<ProductionServer> production = std::make_shared<ProductionServer>();
    std::shared_ptr<EventServer> eventServer = std::make_shared<EventServer>();
    std::shared_ptr<GoTo> goTo = std::make_shared<GoTo>();
    std::shared_ptr<fd::testing::QueltAnalyticsStub> analytics =
        std::make_shared<fd::testing::QueltAnalyticsStub>();
};

// The list holds each product the warehouse lacks with its missing count, in the price's order,
// and the cost sums hard price × missing; a product in stock is neither listed nor charged, the
// ignore-warehouse flag lists the full amounts, and the panel widens from seven cards on.
TEST_F(NotEnoughResourcesPopupTest, TheListHoldsWhatIsMissingAndTheCostSumsItsHardPrice) {
    struct Row {
        const char* name;
        Counts price;
        bool ignoreWarehouse;
        // The expected list after the stock is taken off, in the price's order, with the unknown
        // product dropped.
        Counts missing;
        int cost;
        float width;
    };
    // Held: 2 of product 1, 5 of product 2.
    const std::vector<Row> rows = {
        {"partly short", {{2, 3}, {1, 4}, {3, 1}}, false, {{1, 2}, {3, 1}}, 2 * 2 + 6 * 1, 720.0f},
        {"all in stock", {{1, 2}, {2, 5}}, false, {}, 0, 720.0f},
        {"ignoring the warehouse", {{1, 2}, {2, 5}}, true, {{1, 2}, {2, 5}}, 2 * 2 + 4 * 5, 720.0f},
        {"six short",
         {{3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}},
         false,
         {{3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}},
         6 + 8 + 10 + 12 + 14 + 16,
         720.0f},
        {"seven short",
         {{3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}},
         false,
         {{3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}},
         6 + 8 + 10 + 12 + 14 + 16 + 18,
         960.0f},
        {"an unknown product is left out", {{kUnknownProduct, 3}, {3, 2}}, false, {{3, 2}}, 12, 720.0f},
    };
    // In the first row product 2 needs 3 with 5 held and is left out, product 1 needs 4 with 2
    // held and lacks 2, and product 3 lacks its single one. The cost is 2 × 2 + 6 × 1 = 10. In the
    // third row the flag hides the stock, so the full amounts count: 2 × 2 + 4 × 5 = 24.
    wallet->held = {{1, 2}, {2, 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        View& view = ShowFor(ProductsPrice(row.price, row.ignoreWarehouse));
        EXPECT_EQ(view.MissingProducts(), row.missing);
        EXPECT_EQ(view.Cost(), row.cost);
        EXPECT_EQ(TextOf(view, View::kCostText), std::to_string(row.cost));
        // Six cards still fit the 720 panel, and the seventh widens it to 960.
        EXPECT_EQ(view.PanelWidth(), row.width);
        const std::vector<ProductCountCard*> cards = Cards(view);
        // Ends the test on a mismatch, because the loop below uses the card's index to read the
        // row's missing list.
        ASSERT_EQ(cards.size(), row.missing.size());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            EXPECT_EQ(cards[i]->CounterText(), std::to_string(row.missing[i].second));
        }
        // Closes the popup so that the next row starts with a new showing. Cancelling reports Hide
        // here and not Cancel, which the check after the loop expects once for each row.
        view.OnCancelButtonClick();
        FinishEffects();
    }
    EXPECT_EQ(results, std::vector<PopupResult>(rows.size(), PopupResult::Hide));
}

// Hard currency equal to the cost buys: one purchase with the city and every missing product, the
// products added and the cost taken once, the merge asked to go on, the result Ok. One less sends
// nothing and opens the hard-currency popup with the amount short; the result is Hide.
TEST_F(NotEnoughResourcesPopupTest, HardCurrencyEqualToTheCostBuysOnceOneLessOpensTheMoneyPopup) {
    // Product 3 comes before product 1 to show that the order of the price is kept up to the
    // purchase. With nothing held both are missing in full, and the cost is 14.
    const Price price = ProductsPrice({{3, 2}, {1, 1}});
    const int cost = 6 * 2 + 2 * 1;
    int merges = 0;
    const signals::ScopedConnection merge =
        Instance<SignalTryToContinueMerge>().AddListener([&] { ++merges; });

    // 13 held against a cost of 14, so the money popup below must ask for exactly 1.
    wallet->hard = cost - 1;
    View& short_ = ShowFor(price);
    PressAt(short_.GetGameObject(), View::kBuyButton);
    EXPECT_TRUE(production->purchases.empty());
    EXPECT_TRUE(wallet->hardTaken.empty());
    // The popup has already closed with Hide by the time the money popup is open; the two are not
    // stacked.
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Hide});
    auto* money = dynamic_cast<NotEnoughMoneyPopupView*>(
        popups->GetActivePopupByType(std::string(NotEnoughMoneyPopupSettings::kHardPopupKind)));
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(TextOf(*money, NotEnoughMoneyPopupView::kResourceAmount), "1");
    // Closing the money popup adds nothing to results, as the final list of Hide and Ok shows.
    money->OnCancelButtonClick();
    FinishEffects();

    wallet->hard = cost;
    int answered = 0;
    View& view = ShowFor(std::make_shared<NotEnoughResourcesPopupSettings>(price, [&] { ++answered; }));
    PressAt(view.GetGameObject(), View::kBuyButton);
    // A second press before the server has answered must not send a second purchase.
    PressAt(view.GetGameObject(), View::kBuyButton);
    ASSERT_EQ(production->purchases.size(), 1U);
    EXPECT_EQ(production->purchases[0].cityId, kCityId);
    EXPECT_EQ(production->purchases[0].products, (Counts{{3, 2}, {1, 1}}));
    // Plays the server's answer by hand. The caller's callback, the added products, the charge and
    // the merge signal are then each expected exactly once.
    production->purchases[0].onSuccess();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(wallet->productsAdded, (std::vector<Counts>{{{3, 2}, {1, 1}}}));
    EXPECT_EQ(wallet->hardTaken, std::vector<int>{cost});
    EXPECT_EQ(merges, 1);
    EXPECT_EQ(results, (std::vector<PopupResult>{PopupResult::Hide, PopupResult::Ok}));
}

// For bricks the cost is the settings' bricks price; each missing product goes to the server with
// its count (not only the first). Too few bricks opens the bricks popup with the whole price.
TEST_F(NotEnoughResourcesPopupTest, TheBricksVariantSendsEachMissingProductAndAShortageTellsTheWholePrice) {
    const Price price = ProductsPrice({{3, 2}, {4, 5}});
    wallet->bricks = 30;
    // The bricks price of 31 replaces the sum over the catalogue, which would be 6 × 2 + 8 × 5 =
    // 52, so the cost check also shows that hard prices play no part here.
    View& short_ = ShowFor(std::make_shared<NotEnoughResourcesPopupSettings>(price, true, 31));
    EXPECT_EQ(short_.Cost(), 31);
    EXPECT_EQ(TextOf(short_, View::kCostText), "31");
    PressAt(short_.GetGameObject(), View::kBuyButton);
    // With 30 bricks against 31 nothing may reach the server, not even a purchase of some of the
    // products.
    EXPECT_TRUE(eventServer->purchases.empty());
    auto* money = dynamic_cast<NotEnoughMoneyPopupView*>(
        popups->GetActivePopupByType(std::string(NotEnoughMoneyPopupSettings::kBricksPopupKind)));
    ASSERT_NE(money, nullptr);
    // Bricks differ from hard currency here: the popup names the full price of 31 and not the
    // single brick that is short.
    EXPECT_EQ(TextOf(*money, NotEnoughMoneyPopupView::kResourceAmount), "31");
    money->OnCancelButtonClick();
    FinishEffects();

    // The same 30 bricks now equal the price, and an exact match is enough to buy.
    View& view = ShowFor(std::make_shared<NotEnoughResourcesPopupSettings>(price, true, 30));
    PressAt(view.GetGameObject(), View::kBuyButton);
    EXPECT_EQ(eventServer->purchases, (Counts{{3, 2}, {4, 5}}));
    // Bricks go through the event server only; the production server and the hard currency stay
    // untouched.
    EXPECT_TRUE(production->purchases.empty());
    EXPECT_EQ(wallet->productsAdded, (std::vector<Counts>{{{3, 2}, {4, 5}}}));
    EXPECT_EQ(wallet->bricksTaken, std::vector<int>{30});
    EXPECT_TRUE(wallet->hardTaken.empty());
    EXPECT_EQ(results, (std::vector<PopupResult>{PopupResult::Hide, PopupResult::Ok}));
}

// Go-to leads to the first product the warehouse holds too few of, whatever the ignore-warehouse
// flag says; with every product in stock to -9999. The popup closes with Hide.
TEST_F(NotEnoughResourcesPopupTest, GoToLeadsToTheFirstShortProductIgnoringTheIgnoreFlag) {
    // In the first row product 1 is covered and product 2 needs 6 with 5 held, so the target is 2,
    // although product 3 is short as well. In the second row the flag would list both products as
    // missing, but the stock covers them, so the target is kNoProduct.
    wallet->held = {{1, 2}, {2, 5}};
    struct Row {
        const char* name;
        Price price;
        int target;
    };
    const Row rows[] = {
        {"first short", ProductsPrice({{1, 2}, {2, 6}, {3, 1}}), 2},
        {"all in stock, flag set", ProductsPrice({{1, 2}, {2, 5}}, true), View::kNoProduct},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The same service serves both rows, so the earlier target is removed before the next
        // showing.
        goTo->targets.clear();
        View& view = ShowFor(row.price);
        PressAt(view.GetGameObject(), View::kTradeButton);
        EXPECT_EQ(goTo->targets, std::vector<int>{row.target});
        FinishEffects();
    }
    EXPECT_EQ(results, (std::vector<PopupResult>{PopupResult::Hide, PopupResult::Hide}));
}

// Each showing tells that it was shown; a card's click asks for the product's tooltip with its
// missing count, whose go-to closes the popup.
TEST_F(NotEnoughResourcesPopupTest, EachShowingIsToldAndACardsTooltipGoToClosesThePopup) {
    int shown = 0;
    // Connected before the popup is shown, because the signal is sent during the showing and a
    // later listener would miss it.
    const signals::ScopedConnection told =
        Instance<SignalShowNotEnoughtResourcesPanel>().AddListener([&] { ++shown; });
    std::vector<TooltipData> tooltips;
    const signals::ScopedConnection asked = Instance<SignalOnNeedToShowTooltip>().AddListener(
        [&](const TooltipData& tooltip) { tooltips.push_back(tooltip); });

    View& view = ShowFor(ProductsPrice({{5, 4}}));
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(Cards(view).size(), 1U);
    // Clicks through the event system instead of calling the card, so the card must also be
    // reachable on screen for the test to pass.
    ASSERT_TRUE(events.Click(Cards(view)[0]->GetGameObject()));
    ASSERT_EQ(tooltips.size(), 1U);
    EXPECT_EQ(tooltips[0].Type, TooltipType::ProductItems);
    ASSERT_NE(tooltips[0].Product, nullptr);
    EXPECT_EQ(tooltips[0].Product->ProductTypeID.Value(), 5);
    EXPECT_EQ(tooltips[0].Amount, 0);
    // Checked first, as calling an empty function would throw.
    ASSERT_TRUE(tooltips[0].OnGoToClickAction);
    // Runs the action that the tooltip received, without a tooltip on screen. It has to close the
    // popup by itself, with Hide as for the popup's own go-to button.
    tooltips[0].OnGoToClickAction();
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Hide});
}

}  // namespace fd::test::not_enough_resources_popup_tests
