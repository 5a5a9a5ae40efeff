#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "city/map/CitySectors.h"
#include "city/map/UnlockSectorService.h"
#include "city/mapobjects/Product.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IProductForUpgrade.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/panels/UpgradeProductSignals.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/Label.h"
#include "player/IPlayerResources.h"
#include "support/WholeGame.h"
#include "trade/DraggableUpgradeItem.h"
#include "ui/panels/repair/LockedSectorPanelView.h"
#include "ui/popups/NotEnoughMoneyPopupView.h"
#include "ui/popups/NotEnoughResourcesPopupView.h"
#include "ui/popups/UnlockAreaPanelItem.h"
#include "ui/popups/UnlockAreaPopupMediator.h"
#include "ui/popups/UnlockAreaPopupView.h"
#include "views/map/CityMapView.h"
#include "views/map/locked/LockedSubMapView.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

#include <gtest/gtest.h>

namespace fd::locked_sector_panel_game_tests {

using testing::WholeGame;

// The sample's priced multi-level sector (in the industry) and another locked sector.
constexpr int kSector = 13;
constexpr int kOtherSector = 12;
constexpr int kWheat = 1;
constexpr int kFlour = 2;
constexpr int kCoins = 300;
constexpr float kFrame = 1.0f / 60.0f;

// The locked sector panel of the assembled game, on the sample's multi-level sector at its last
// level, priced in two products and coins.
class LockedSectorPanelGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->StartUntilReady());
        CityMapView* industry = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::HeavyIndustry);
        ASSERT_NE(industry, nullptr);
        sector = industry->LockedSubMapView().GetSectorView(kSector);
        other = industry->LockedSubMapView().GetSectorView(kOtherSector);
        ASSERT_NE(sector, nullptr);
        ASSERT_NE(other, nullptr);
        city = game->Get<UnlockSectorService>()->GetLockedSectorById(kSector);
        ASSERT_NE(city, nullptr);
        city->CurrentLevel = 1;
        Price price;
        price.PriceType = PriceType::Soft | PriceType::Resources;
        price.SoftPrice = kCoins;
        price.ProductsPrice = Price::ProductAmounts{{kWheat, 2}, {kFlour, 1}};
        city->LockedSector->Price = price;
        wallet = game->Get<IPlayerResources>().get();
        connections += game->Get<OnHudBottomPanelIsVisibleSignal>()->AddListener(
            [this](bool visible) { hud.push_back(visible); });
        connections += game->Get<SignalOnUpgradeProductPushed>()->AddListener([this] { ++pushed; });
    }

    // Gives the player exactly `wheat`, `flour` and `coins`.
    void Hold(int wheat, int flour, int coins) {
        wallet->RemoveProduct(Id<Product>(kWheat), wallet->GetProductCount(Id<Product>(kWheat)));
        wallet->RemoveProduct(Id<Product>(kFlour), wallet->GetProductCount(Id<Product>(kFlour)));
        wallet->AddProduct(Id<Product>(kWheat), wheat, false);
        wallet->AddProduct(Id<Product>(kFlour), flour, false);
        wallet->RemoveSoftCurrency(wallet->SoftCurrency());
        wallet->AddSoftCurrency(coins);
    }

    LockedSectorPanelView* Open() {
        game->Get<ShowWindowSignal>()->Dispatch(typeid(ILockedSectorPanelView), std::any(sector));
        for (int frame = 0; frame < 10; ++frame) {
            game->Tick(kFrame);
        }
        return Panel();
    }
    LockedSectorPanelView* Panel() const {
        auto* view = dynamic_cast<LockedSectorPanelView*>(
            game->Get<IUIManager>()->GetActiveView(typeid(ILockedSectorPanelView)));
        return view != nullptr && view->Visible() ? view : nullptr;
    }
    bool MoneyPopupShown() const {
        const auto* popup = game->Find<NotEnoughMoneyPopupView>();
        return popup != nullptr && popup->GetGameObject().ActiveInHierarchy() && !popup->HasHidden();
    }
    bool NotEnoughResourcesShown() const {
        const auto* popup = game->Find<NotEnoughResourcesPopupView>();
        return popup != nullptr && popup->GetGameObject().ActiveInHierarchy() && !popup->HasHidden();
    }
    std::size_t Purchases() const {
        return game->RequestsTo("PUT", "/v1/user/locked-sector/" + std::to_string(kSector)).size();
    }

    std::unique_ptr<WholeGame> game;
    LockedSectorView* sector = nullptr;
    LockedSectorView* other = nullptr;
    std::shared_ptr<CityLockedSector> city;
    IPlayerResources* wallet = nullptr;
    std::vector<bool> hud;
    int pushed = 0;
    signals::ConnectionGroup connections;
};

// One slot per product of the price, the rest empty; drops on another sector or of a loaded slot
// do nothing; the last slot pays the whole price once, here, and buys the sector on the server.
TEST_F(LockedSectorPanelGameTest, TheLastLoadedSlotPaysThePriceOnceAndBuysTheSector) {
    Hold(5, 3, 1000);
    LockedSectorPanelView* panel = Open();
    ASSERT_NE(panel, nullptr) << game->LogText();
    EXPECT_EQ(hud, std::vector<bool>{false});
    const std::vector<DraggableUpgradeItem*> slots = panel->UpgradeItems();
    ASSERT_EQ(slots.size(), 4u);
    ASSERT_NE(slots[0]->CurrentProductForUnlock(), nullptr);
    EXPECT_EQ(slots[0]->CurrentProductForUnlock()->ProductID(), Id<Product>(kWheat));
    EXPECT_EQ(slots[1]->CurrentProductForUnlock()->ProductsCount(), 1);
    EXPECT_EQ(slots[2]->CurrentProductForUnlock(), nullptr) << "no third product";
    EXPECT_EQ(slots[3]->CurrentProductForUnlock(), nullptr);

    panel->DropOnSector(slots[0], other);
    EXPECT_FALSE(slots[0]->CurrentProductForUnlock()->IsLoaded()) << "another sector takes nothing";
    panel->DropOnSector(slots[0], sector);
    EXPECT_TRUE(slots[0]->CurrentProductForUnlock()->IsLoaded());
    panel->DropOnSector(slots[0], sector);
    EXPECT_EQ(pushed, 1) << "a loaded slot again does nothing";
    EXPECT_EQ(wallet->GetProductCount(Id<Product>(kWheat)), 5) << "loading alone takes nothing";

    panel->DropOnSector(slots[1], sector);
    EXPECT_EQ(pushed, 2);
    EXPECT_EQ(wallet->GetProductCount(Id<Product>(kWheat)), 3);
    EXPECT_EQ(wallet->GetProductCount(Id<Product>(kFlour)), 2);
    EXPECT_EQ(wallet->SoftCurrency(), 1000 - kCoins);
    ASSERT_TRUE(game->WaitForRequests("PUT", "/v1/user/locked-sector/" + std::to_string(kSector), 1));
    const auto request = game->RequestsTo("PUT", "/v1/user/locked-sector/" + std::to_string(kSector)).front();
    EXPECT_EQ(request.status, 200) << request.body;
    EXPECT_TRUE(std::any_of(request.headers.begin(), request.headers.end(),
                            [](const auto& header) { return header.first == "city-id"; }));
    for (int frame = 0; frame < 10; ++frame) {
        game->Tick(kFrame);
    }
    EXPECT_EQ(Panel(), nullptr) << "bought: the panel closes";
    EXPECT_EQ(hud, (std::vector<bool>{false, true}));
    EXPECT_EQ(wallet->SoftCurrency(), 1000 - kCoins) << "paid once";
}

// Short of coins when the last slot is loaded: the money popup, nothing paid, nothing sent, and
// the panel stays open with its slots loaded.
TEST_F(LockedSectorPanelGameTest, ShortOfCoinsAtTheEndShowsTheMoneyPopupAndPaysNothing) {
    Hold(2, 1, kCoins - 50);
    LockedSectorPanelView* panel = Open();
    ASSERT_NE(panel, nullptr) << game->LogText();
    const std::vector<DraggableUpgradeItem*> slots = panel->UpgradeItems();
    panel->DropOnSector(slots[0], sector);
    panel->DropOnSector(slots[1], sector);
    for (int frame = 0; frame < 10; ++frame) {
        game->Tick(kFrame);
    }
    EXPECT_TRUE(MoneyPopupShown()) << game->LogText();
    EXPECT_EQ(Panel(), panel);
    EXPECT_TRUE(slots[1]->CurrentProductForUnlock()->IsLoaded());
    EXPECT_EQ(wallet->GetProductCount(Id<Product>(kWheat)), 2);
    EXPECT_EQ(wallet->SoftCurrency(), kCoins - 50);
    EXPECT_EQ(Purchases(), 0u);
}

// The unlock area popup on the same sector: held amounts follow the warehouse; with products and
// coins both short only the not-enough-resources popup shows; with everything at hand the buy
// button pays the price once and buys the sector.
TEST_F(LockedSectorPanelGameTest, TheUnlockAreaPopupFollowsTheStockAndBuysWhenEverythingIsHeld) {
    Hold(1, 0, kCoins - 1);
    game->Get<ShowWindowSignal>()->Dispatch(typeid(UnlockAreaPopupView), std::any(city));
    for (int frame = 0; frame < 10; ++frame) {
        game->Tick(kFrame);
    }
    auto* popup = dynamic_cast<UnlockAreaPopupView*>(
        game->Get<IUIManager>()->GetActiveView(typeid(UnlockAreaPopupView)));
    ASSERT_NE(popup, nullptr) << game->LogText();
    auto* mediator = game->Find<UnlockAreaPopupMediator>();
    ASSERT_NE(mediator, nullptr);
    ASSERT_EQ(mediator->ItemModels().size(), 2u);
    EXPECT_EQ(mediator->ItemModels()[0]->CurrentAmount->Value(), 1);
    EXPECT_EQ(mediator->ItemModels()[0]->NeedAmount, 2);
    EXPECT_EQ(popup->CostText()->Text(), std::to_string(kCoins));
    wallet->AddProduct(Id<Product>(kWheat), 4, true);
    for (int frame = 0; frame < 3; ++frame) {
        game->Tick(kFrame);
    }
    EXPECT_EQ(mediator->ItemModels()[0]->CurrentAmount->Value(), 5) << "the stock followed";

    mediator->OnBuyButtonClick();
    for (int frame = 0; frame < 10; ++frame) {
        game->Tick(kFrame);
    }
    EXPECT_TRUE(NotEnoughResourcesShown()) << "the flour is missing";
    EXPECT_FALSE(MoneyPopupShown()) << "missing products come first";
    EXPECT_EQ(Purchases(), 0u);

    Hold(2, 1, kCoins);
    mediator->OnBuyButtonClick();
    ASSERT_TRUE(game->WaitForRequests("PUT", "/v1/user/locked-sector/" + std::to_string(kSector), 1));
    EXPECT_EQ(wallet->SoftCurrency(), 0);
    EXPECT_EQ(wallet->GetProductCount(Id<Product>(kWheat)), 0);
    EXPECT_EQ(wallet->GetProductCount(Id<Product>(kFlour)), 0);
}

}  // namespace fd::locked_sector_panel_game_tests
