#include <algorithm>
#include <any>
#include <functional>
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
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "core/resources/LocalAddressableCache.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteRenderer.h"
#include "player/IPlayerResources.h"
#include "support/WholeGame.h"
#include "trade/DraggableUpgradeItem.h"
#include "ui/panels/repair/LockedSectorPanelMediator.h"
#include "ui/panels/repair/LockedSectorPanelView.h"
#include "ui/popups/NotEnoughMoneyPopupView.h"
#include "ui/popups/NotEnoughResourcesPopupView.h"
#include "ui/popups/UnlockAreaPanelItem.h"
#include "ui/popups/UnlockAreaPopupMediator.h"
#include "ui/popups/UnlockAreaPopupView.h"
#include "views/map/CityMapView.h"
#include "views/map/locked/LockedSectorSprite.h"
#include "views/map/locked/LockedSubMapView.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

#include <gtest/gtest.h>

namespace fd::locked_sector_panel_game_tests {

using testing::WholeGame;

// The sample Town's multi-level sector at its last level, priced two wheat, one spring water and
// 100 coins, and another locked sector of the Town.
constexpr int kSector = 14;
constexpr int kOtherSector = 6;
constexpr int kWheat = 1;
constexpr int kWater = 4;
constexpr int kCoins = 100;
constexpr float kFrame = 1.0f / 60.0f;

// The locked sector panel of the assembled game, on the sample's multi-level sector at its last
// level, priced in two products and coins (the wallet is the sample's: five wheat, two spring
// waters, 500 coins).
class LockedSectorPanelGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->StartUntilReady());
        CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
        sector = town->LockedSubMapView().GetSectorView(kSector);
        other = town->LockedSubMapView().GetSectorView(kOtherSector);
        ASSERT_NE(sector, nullptr);
        ASSERT_NE(other, nullptr);
        city = game->Get<UnlockSectorService>()->GetLockedSectorById(kSector);
        ASSERT_NE(city, nullptr);
        ASSERT_EQ(city->CurrentLevel, 1) << "at its last level";
        wallet = game->Get<IPlayerResources>().get();
        connections += game->Get<OnHudBottomPanelIsVisibleSignal>()->AddListener(
            [this](bool visible) { hud.push_back(visible); });
        connections += game->Get<SignalOnUpgradeProductPushed>()->AddListener(
            [this](IUpgradeProductItem*) { ++pushed; });
    }

    // Gives the player exactly `wheat`, `water` and `coins` (the client's wallet only).
    void Hold(int wheat, int water, int coins) {
        wallet->RemoveProduct(Id<Product>(kWheat), wallet->GetProductCount(Id<Product>(kWheat)));
        wallet->RemoveProduct(Id<Product>(kWater), wallet->GetProductCount(Id<Product>(kWater)));
        wallet->AddProduct(Id<Product>(kWheat), wheat, false);
        wallet->AddProduct(Id<Product>(kWater), water, false);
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
// do nothing; the last slot pays the whole price once, here, and buys the sector on the server,
// which charges the same price: after a restart the wallet and warehouse read as before it and
// the sector is open.
TEST_F(LockedSectorPanelGameTest, TheLastLoadedSlotPaysThePriceOnceAndBuysTheSector) {
    const int wheat = wallet->GetProductCount(Id<Product>(kWheat));
    const int water = wallet->GetProductCount(Id<Product>(kWater));
    const int coins = wallet->SoftCurrency();
    ASSERT_GE(wheat, 2);
    ASSERT_GE(water, 1);
    ASSERT_GE(coins, kCoins);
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
    EXPECT_EQ(wallet->GetProductCount(Id<Product>(kWheat)), wheat) << "loading alone takes nothing";

    panel->DropOnSector(slots[1], sector);
    EXPECT_EQ(pushed, 2);
    EXPECT_EQ(wallet->GetProductCount(Id<Product>(kWheat)), wheat - 2);
    EXPECT_EQ(wallet->GetProductCount(Id<Product>(kWater)), water - 1);
    EXPECT_EQ(wallet->SoftCurrency(), coins - kCoins);
    const std::string put = "/v1/user/locked-sector/" + std::to_string(kSector);
    ASSERT_TRUE(game->RunUntil([&] {
        const auto sent = game->RequestsTo("PUT", put);
        return !sent.empty() && sent.front().status != 0;
    })) << "answered";
    const auto request = game->RequestsTo("PUT", put).front();
    EXPECT_EQ(request.status, 200) << request.body;
    EXPECT_TRUE(std::any_of(request.headers.begin(), request.headers.end(),
                            [](const auto& header) { return header.first == "city-id"; }));
    for (int frame = 0; frame < 10; ++frame) {
        game->Tick(kFrame);
    }
    EXPECT_EQ(Panel(), nullptr) << "bought: the panel closes";
    EXPECT_EQ(hud, (std::vector<bool>{false, true}));
    EXPECT_EQ(wallet->SoftCurrency(), coins - kCoins) << "paid once";

    ASSERT_TRUE(game->Reload()) << game->LogText();
    IPlayerResources& after = *game->Get<IPlayerResources>();
    EXPECT_EQ(after.GetProductCount(Id<Product>(kWheat)), wheat - 2);
    EXPECT_EQ(after.GetProductCount(Id<Product>(kWater)), water - 1);
    EXPECT_EQ(after.SoftCurrency(), coins - kCoins) << "the server charged what the client paid";
    EXPECT_EQ(game->Get<UnlockSectorService>()->GetLockedSectorById(kSector), nullptr) << "still open";
}

// While the panel shows, its sector is the active view in the selected-building colour; on hide
// it takes the focus colour when its resources are enough, else its own again.
TEST_F(LockedSectorPanelGameTest, TheShownSectorIsHighlightedAndTakesItsFocusColourOnHide) {
    LocalAddressableCache<assets::MaterialAsset> cache(*game->Get<addressables::IAddressables>());
    const auto settings = game->Get<IGlobalMapObjectViewSettings>();
    const auto selected = cache.LoadAsset(&settings->SelectedBuildingMaterial());
    const auto focused = cache.LoadAsset(&settings->FocusedLockedSectorMaterial());
    ASSERT_NE(selected, nullptr) << "the shipped selected-building material";
    ASSERT_NE(focused, nullptr) << "the shipped focus material";
    const ui::SpriteRenderer* front = sector->LockedSectorSpriteGO()
                                          ->GetComponent<LockedSectorSprite>()
                                          ->GetSpriteRendererForCurrentState();
    ASSERT_NE(front, nullptr);
    const engine::MaterialPtr own = front->SharedMaterial();
    ASSERT_NE(own, selected->Material());

    struct Case {
        const char* name;
        bool resourcesEnough;
        engine::MaterialPtr afterHide;
    };
    for (const Case& row :
         {Case{"short of the price", false, own}, Case{"the price held", true, focused->Material()}}) {
        SCOPED_TRACE(row.name);
        sector->IsResourcesEnough = row.resourcesEnough;
        ASSERT_NE(Open(), nullptr) << game->LogText();
        EXPECT_TRUE(sector->IsActiveView);
        EXPECT_EQ(front->SharedMaterial(), selected->Material());
        // A focus change while shown leaves the panel's highlight.
        sector->OnFocusSectorColor(kSector, false, nullptr);
        EXPECT_EQ(front->SharedMaterial(), selected->Material());
        game->Find<LockedSectorPanelMediator>()->Hide();
        ASSERT_TRUE(game->RunUntil([this] { return !sector->IsActiveView; })) << "the panel hid";
        ASSERT_EQ(Panel(), nullptr);
        EXPECT_FALSE(sector->IsActiveView);
        EXPECT_EQ(front->SharedMaterial(), row.afterHide);
        sector->OnHighlightSectorColor(kSector, false, nullptr);
        EXPECT_EQ(front->SharedMaterial(), own) << "back to its own";
    }
    // Another sector's id changes nothing.
    sector->OnHighlightSectorColor(kOtherSector, true, selected->Material());
    EXPECT_EQ(front->SharedMaterial(), own);
}

// However the panel closes (its mediator's hide, or the UI manager closing its view outright), the
// HUD comes back and the sector loses its highlight.
TEST_F(LockedSectorPanelGameTest, HudBackOnClose) {
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"the mediator's hide", [this] { game->Find<LockedSectorPanelMediator>()->Hide(); }},
        {"the manager's close",
         [this] { game->Get<IUIManager>()->CloseView(typeid(ILockedSectorPanelView)); }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        hud.clear();
        ASSERT_NE(Open(), nullptr) << game->LogText();
        EXPECT_EQ(hud, (std::vector<bool>{false}));
        row.close();
        EXPECT_TRUE(game->RunUntil([this] { return !hud.empty() && hud.back(); })) << "the HUD is back";
        EXPECT_EQ(hud, (std::vector<bool>{false, true}));
        EXPECT_FALSE(sector->IsActiveView);
        EXPECT_EQ(Panel(), nullptr);
    }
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
    EXPECT_TRUE(NotEnoughResourcesShown()) << "the spring water is missing";
    EXPECT_FALSE(MoneyPopupShown()) << "missing products come first";
    EXPECT_EQ(Purchases(), 0u);

    Hold(2, 1, kCoins);
    mediator->OnBuyButtonClick();
    ASSERT_TRUE(game->WaitForRequests("PUT", "/v1/user/locked-sector/" + std::to_string(kSector), 1));
    EXPECT_EQ(wallet->SoftCurrency(), 0);
    EXPECT_EQ(wallet->GetProductCount(Id<Product>(kWheat)), 0);
    EXPECT_EQ(wallet->GetProductCount(Id<Product>(kWater)), 0);
}

}  // namespace fd::locked_sector_panel_game_tests
