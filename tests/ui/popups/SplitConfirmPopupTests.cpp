/*
 * Tests the popup that lists several prices and takes the first one the player can pay. The table
 * test sets what the player holds, presses buy and compares the result with the prices the wallet
 * was asked about, in order. The other tests open the popup with product prices and look at its
 * items: their counters and backgrounds, the tooltip of a long press, and what happens to view and
 * items when the popup is shown again. Before a second showing they wait for the hide animation of
 * the first to end.
 */
#include "contracts/ui/popups/SplitConfirmPopupSettings.h"
#include "ui/popups/ConfirmPopupsFixture.h"

#include <gtest/gtest.h>

namespace fd::split_confirm_popup_tests {

using namespace confirm_popups_fixture;

// One row of the table: the prices offered in order, the result after pressing buy, and the
// questions the wallet should have received.
struct PurchaseCase {
    std::string_view name;
    std::vector<WorthData> prices;
    PopupResult result;
    // The prices checked, each asked to open its shortage popup when short.
    std::vector<Holdings::Asked> asked;
};

class SplitPurchaseTest : public ConfirmPopupsTest, public ::testing::WithParamInterface<PurchaseCase> {};

// The player holds 50 soft coins and 2 planks.
TEST_P(SplitPurchaseTest, TheFirstPayablePriceIsTakenAndEachUnpayableOneBeforeItAsksForMore) {
    // Set before the popup opens. Against these holdings 50 coins are just payable, while 80 coins
    // and 3 planks are short.
    wallet.held = {{kSoftId, 50}, {kPlanks, 2}};
    ShowPopup(std::make_shared<SplitConfirmPopupSettings>(GetParam().prices));
    SettleShown(SplitConfirmPopupSettings::kPopupKind);

    PressAt(Shown(SplitConfirmPopupSettings::kPopupKind).GetGameObject(), SplitConfirmPopupView::kBuyButton);
    EXPECT_EQ(results, std::vector<PopupResult>{GetParam().result});
    // The order counts as well as the content: prices are asked about from first to last, and
    // those after the payable one must not appear.
    EXPECT_EQ(wallet.asked, GetParam().asked);
}

// ShortThenPayable asks for 3 planks with 2 held, is refused and goes on to 20 coins, which 50
// cover, so it ends with Ok after two questions. With the same prices in reverse the coins come
// first and the planks are never asked about. An empty list has nothing to take, so it ends with
// Cancel and no question.
INSTANTIATE_TEST_SUITE_P(Prices, SplitPurchaseTest,
                         ::testing::Values(PurchaseCase{"PayableCoins",
                                                        {WorthData(WorthType::Soft, 0, 50)},
                                                        PopupResult::Ok,
                                                        {{WorthType::Soft, 50, true}}},
                                           PurchaseCase{"ShortCoins",
                                                        {WorthData(WorthType::Soft, 0, 80)},
                                                        PopupResult::Cancel,
                                                        {{WorthType::Soft, 80, true}}},
                                           PurchaseCase{"ShortProduct",
                                                        {WorthData(WorthType::Products, kPlanks, 3)},
                                                        PopupResult::Cancel,
                                                        {{WorthType::Products, 3, true}}},
                                           PurchaseCase{
                                               "ShortThenPayable",
                                               {WorthData(WorthType::Products, kPlanks, 3),
                                                WorthData(WorthType::Soft, 0, 20)},
                                               PopupResult::Ok,
                                               {{WorthType::Products, 3, true}, {WorthType::Soft, 20, true}}},
                                           PurchaseCase{"PayableFirstAsksNoMore",
                                                        {WorthData(WorthType::Soft, 0, 20),
                                                         WorthData(WorthType::Products, kPlanks, 3)},
                                                        PopupResult::Ok,
                                                        {{WorthType::Soft, 20, true}}},
                                           PurchaseCase{"NoPrices", {}, PopupResult::Cancel, {}}),
                         [](const auto& row) { return std::string(row.param.name); });

// Opened again for another building it lists only the new prices; its counters follow the
// player's products, and products it does not list change nothing.
TEST_F(ConfirmPopupsTest, TheSplitListsTheLatestPricesAndFollowsTheWarehouse) {
    wallet.held[kSoftId] = 40;
    ShowPopup(std::make_shared<SplitConfirmPopupSettings>(
        std::vector<WorthData>{WorthData(WorthType::Products, kPlanks, 5)}));
    SettleShown(SplitConfirmPopupSettings::kPopupKind);
    BasePopupView& first = Shown(SplitConfirmPopupSettings::kPopupKind);
    PressAt(first.GetGameObject(), SplitConfirmPopupView::kCloseButton);
    ASSERT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
    // The view is expected to be reused, so its hide animation has to end before it is shown
    // again. The reference to it stays in use below.
    ASSERT_TRUE(TickUntil([&] { return !first.IsHideAnimationPlaying(); }));

    ShowPopup(std::make_shared<SplitConfirmPopupSettings>(std::vector<WorthData>{
        WorthData(WorthType::Products, kBricksProduct, 3), WorthData(WorthType::Soft, 0, 30)}));
    BasePopupView& view = Shown(SplitConfirmPopupSettings::kPopupKind);
    EXPECT_EQ(&view, &first) << "the closed instance is shown again";
    std::vector<UnlockAreaPanelItem*> items = Items(view);
    // Two items and not three: the planks of the first showing are gone, and the new ones stand in
    // the order of the prices.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->Model()->Id, kBricksProduct);
    EXPECT_EQ(items[1]->Model()->Id, kSoftId);
    // Counters read held/needed: no bricks of the 3 needed, and 40 coins where 30 are enough.
    EXPECT_EQ(CounterOf(*items[0]), "0/3");
    EXPECT_EQ(CounterOf(*items[1]), "40/30");
    EXPECT_EQ(SpriteOf(*items[0], UnlockAreaPanelItem::kBackground), "UnlockAreaItemNotEnough");
    EXPECT_FALSE(CheckmarkShown(*items[0]));
    EXPECT_EQ(SpriteOf(*items[1], UnlockAreaPanelItem::kBackground), "UnlockAreaItemEnough");
    EXPECT_TRUE(CheckmarkShown(*items[1]));

    // The change reaches the open popup through the signal alone; text, both backgrounds and the
    // checkmark must follow without a new showing.
    Instance<SignalOnProductsStateChanged>().Dispatch({{kBricksProduct, 3}});
    EXPECT_EQ(CounterOf(*items[0]), "3/3") << "held equal to needed is enough";
    EXPECT_EQ(SpriteOf(*items[0], UnlockAreaPanelItem::kBackground), "UnlockAreaItemEnough");
    EXPECT_EQ(SpriteOf(*items[0], UnlockAreaPanelItem::kCounterBack), "UnlockAreaCounterEnough");
    EXPECT_TRUE(CheckmarkShown(*items[0]));

    // Planks were listed in the earlier showing and 99 was never listed. A listener left from the
    // first showing would let the 90 planks through to a reused item.
    Instance<SignalOnProductsStateChanged>().Dispatch({{kPlanks, 90}, {99, 4}});
    EXPECT_EQ(CounterOf(*items[0]), "3/3");
    EXPECT_EQ(CounterOf(*items[1]), "40/30");
}

// A long press on a price item shows the product's tooltip; its go-to action closes the popup.
TEST_F(ConfirmPopupsTest, ALongPressOnAPriceShowsItsTooltipWhoseGoToClosesThePopup) {
    ShowPopup(std::make_shared<SplitConfirmPopupSettings>(
        std::vector<WorthData>{WorthData(WorthType::Products, kPlanks, 4)}));
    SettleShown(SplitConfirmPopupSettings::kPopupKind);
    // Declared before the connection that fills it, so the listener is disconnected before the
    // list is destroyed.
    std::vector<TooltipData> tooltips;
    signals::ScopedConnection heard = Instance<SignalOnNeedToShowTooltip>().AddListener(
        [&](const TooltipData& tooltip) { tooltips.push_back(tooltip); });
    UnlockAreaPanelItem& item = *Items(Shown(SplitConfirmPopupSettings::kPopupKind)).at(0);

    auto* press = item.GetGameObject().GetComponent<LongPressEventTrigger>();
    ASSERT_NE(press, nullptr);
    // The pointer goes down and is not released; the tooltip has to come from time passing while
    // it is held.
    press->OnPointerDown();
    ASSERT_TRUE(TickUntil([&] { return !tooltips.empty(); }, 20));
    ASSERT_EQ(tooltips.size(), 1u);
    EXPECT_EQ(tooltips[0].Type, TooltipType::ProductItems);
    EXPECT_EQ(tooltips[0].Amount, 4);
    // Anchored to the pressed item itself, with the amount of the price, 4, and not the amount
    // held.
    EXPECT_EQ(tooltips[0].Anchor, &item.GetGameObject());
    EXPECT_EQ(SpriteOf(item, UnlockAreaPanelItem::kBackground), "UnlockAreaItemActive");
    // The item looks active while its tooltip is open, and hiding the tooltip must bring back the
    // look that fits the player's holdings, here too few planks.
    tooltips[0].OnHideAction();
    EXPECT_EQ(SpriteOf(item, UnlockAreaPanelItem::kBackground), "UnlockAreaItemNotEnough");

    // Makes sure the tooltip carries a go-to action before it is called.
    ASSERT_TRUE(tooltips[0].OnGoToClickAction);
    tooltips[0].OnGoToClickAction();
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
    // No tick comes between the action and this check, so the popup has to stop being active
    // within the call.
    EXPECT_FALSE(popups->IsPopupActive(SplitConfirmPopupSettings::kPopupKind));
}

// An item given back to its pool and taken for another product keeps nothing of the first: no
// icon, no counter that follows the old amount, no listener of the old showing.
TEST_F(ConfirmPopupsTest, AReusedPriceItemShowsNoTraceOfItsFormerProduct) {
    ShowPopup(std::make_shared<SplitConfirmPopupSettings>(
        std::vector<WorthData>{WorthData(WorthType::Products, kPlanks, 4)}));
    SettleShown(SplitConfirmPopupSettings::kPopupKind);
    UnlockAreaPanelItem* first = Items(Shown(SplitConfirmPopupSettings::kPopupKind)).at(0);
    ASSERT_NE(first->SpawnedProduct(), nullptr) << "the planks icon is copied under the item";
    // Turns null once the object is destroyed, which a plain pointer could not show: it would be
    // left dangling.
    const engine::ObjectRef<engine::GameObject> icon(first->SpawnedProduct());
    // Holding the shared pointer keeps the former model alive after the item has let go of it, so
    // it can still be changed below.
    const std::shared_ptr<UnlockAreaPanelItemModel> oldModel = first->Model();
    BasePopupView& popup = Shown(SplitConfirmPopupSettings::kPopupKind);
    PressAt(popup.GetGameObject(), SplitConfirmPopupView::kCloseButton);
    ASSERT_TRUE(TickUntil([&] { return !popup.IsHideAnimationPlaying(); }));

    ShowPopup(std::make_shared<SplitConfirmPopupSettings>(
        std::vector<WorthData>{WorthData(WorthType::Soft, 0, 10)}));
    UnlockAreaPanelItem* second = Items(Shown(SplitConfirmPopupSettings::kPopupKind)).at(0);
    // The remaining checks make sense only for the same item, so the test stops here if the pool
    // gave another one.
    ASSERT_EQ(second, first) << "the pooled item is taken again";
    // Gives the engine a frame in which to carry out the destruction of the old icon.
    engine.Tick(0.1f);
    EXPECT_EQ(icon.Get(), nullptr) << "the old icon copy is destroyed";
    EXPECT_EQ(second->SpawnedProduct(), nullptr);
    // A count of 2 would mean that the first showing never stopped listening, and one long press
    // would then be handled twice.
    EXPECT_EQ(second->OnLongPress.ListenerCount(), 1u) << "only this showing listens";
    EXPECT_EQ(CounterOf(*second), "0/10");
    // Forces a notification from the former model. If the item still followed it, the counter
    // would be redrawn from the old planks; it has to stay at the coins' 0/10.
    oldModel->CurrentAmount->SetValueAndForceNotify(3);
    EXPECT_EQ(CounterOf(*second), "0/10");
}

}  // namespace fd::split_confirm_popup_tests
