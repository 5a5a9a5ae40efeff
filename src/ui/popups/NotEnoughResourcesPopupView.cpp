/*
 * Lists the products a price lacks, totals their cost and sells them for hard currency or, when
 * the settings ask for it, for bricks. Initialize calls UpdatePanel, which rebuilds m_missing,
 * m_cost and the cards; the buy handlers later work from these same fields. Both buys pass through
 * BeginBuy, copy what they need, hide the popup and only then book the purchase and run the
 * caller's callback. Going to the shop, closing and the no-video signal end in Hide, which turns a
 * result other than Ok into PopupResult::Hide.
 */
#include "ui/popups/NotEnoughResourcesPopupView.h"

#include <map>
#include <string>

#include "city/mapobjects/Product.h"
#include "contracts/analytics/AnalyticsRecords.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/IEventBaseDataProvider.h"
#include "contracts/server/IProductionEndpoints.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/IProductService.h"
#include "contracts/ui/hud/TooltipData.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "contracts/ui/popups/NotEnoughResourcesPopupSettings.h"
#include "contracts/ui/popups/NotEnoughResourcesSignals.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/IPlayerResources.h"
#include "trade/ProductCountCard.h"
#include "ui/framework/ItemContainer.h"
#include "ui/popups/BuyActionCommands.h"
#include "ui/popups/PopupParts.h"
#include "ui/popups/PopupServices.h"
#include "ui/popups/ThereIsNoVideoPanel.h"
#include "vocabulary/WorthData.h"

namespace fd {

using popup_parts::PartAt;

void NotEnoughResourcesPopupView::Inject(ioc::Injector& in) {
    BasePopupView::Inject(in);
    in(jPlayerResources)(jProductsData)(jServices);
    in(jSignalShowNotEnoughtResourcesPanel)(jSignalOnNeedToShowTooltip);
    in(jSignalOnNeedToHideTooltip)(jSignalOnBuyMissingProductsAction)(jSignalShowThereIsNoVideoPanel);
    in(jSignalOnUIAction)(jSignalTryToContinueMerge)(jSignalWarehouseProductsAmountChanged);
    // These two may stay null, and their uses are guarded: without icons the cards and the cost
    // still work, and without the product service OnGoTo only hides.
    in.IfBound(jIconProvider);
    in.IfBound(jProductService);
}

ItemContainer* NotEnoughResourcesPopupView::Container() const {
    return PartAt<ItemContainer>(GetGameObject(), kContainer);
}

ProductCountCard* NotEnoughResourcesPopupView::ItemTemplate() const {
    return PartAt<ProductCountCard>(GetGameObject(), kItemTemplate);
}

void NotEnoughResourcesPopupView::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    BasePopupView::Initialize(settings);
    m_settings = std::dynamic_pointer_cast<NotEnoughResourcesPopupSettings>(settings);
    ItemPriceType = m_settings != nullptr ? m_settings->Price.PriceType : PriceType::None;
    if (jSignalShowNotEnoughtResourcesPanel == nullptr || jPlayerResources == nullptr) {
        // Not injected (its injection failed): it tells the price type and nothing else.
        return;
    }
    jSignalShowNotEnoughtResourcesPanel->Dispatch();
    // Set up once per container; a later Initialize finds it ready, and UpdatePanel clears and
    // refills it.
    if (ItemContainer* container = Container(); container != nullptr && !container->IsInstantiateed()) {
        if (ProductCountCard* card = ItemTemplate()) {
            // The cards go under the container's own object (of this copy of the popup).
            container->SetContainer(&container->GetGameObject());
            container->InstaniteContainer(card, 0);
        }
    }
    PlaySound(SfxSoundTypes::AppWindow);
    UpdatePanel(m_settings != nullptr ? m_settings->Price : Price());
    SpawnCurrencyIcon();
    m_forBricks = m_settings != nullptr && m_settings->BuyResourcesForBrics;
    if (m_forBricks) {
        // Has to follow UpdatePanel, which writes the hard currency total to the same field and
        // label. With a total of 32 and a BricksPrice of 12 the label ends at 12 and the bricks
        // buy charges 12, while m_missing stays as UpdatePanel left it.
        m_cost = m_settings->BricksPrice;
        popup_parts::SetTextAt(GetGameObject(), kCostText, std::to_string(m_cost));
        popup_parts::SetTextAt(
            GetGameObject(), kMessageText,
            LocalizationUtils::LocalizeUI(*jTranslationTable, "EVENTS_PURCHASE_WITH_BRICKS"));
    } else {
        popup_parts::SetTextAt(
            GetGameObject(), kMessageText,
            LocalizationUtils::Localize(*jTranslationTable, "NOTENOUGHRES_MSG_GET_OR_PURCHASE_RESOURCES"));
    }
    // Lives from here to Hide or OnDisable, so the signal cannot close an instance that is no
    // longer shown.
    m_noVideo = jSignalShowThereIsNoVideoPanel->AddListener([this] { Hide(); });
}

void NotEnoughResourcesPopupView::SpawnCurrencyIcon() {
    // A repeated Initialize replaces the icon instead of adding a second one beside it.
    if (engine::GameObject* icon = m_currencyIcon.Get()) {
        engine::Destroy(icon);
    }
    m_currencyIcon = engine::ObjectRef<engine::GameObject>();
    engine::GameObject* root = ui::FindDescendant(GetGameObject(), kCurrencyIconRoot);
    // The hard currency's icon, for the bricks offers too.
    const engine::GameObject* icon =
        jIconProvider != nullptr ? jIconProvider->GetPriceView(Price(WorthData(WorthType::Hard, 0, 1)))
                                 : nullptr;
    if (root != nullptr && icon != nullptr) {
        m_currencyIcon = engine::Instantiate(*icon, root);
    }
}

void NotEnoughResourcesPopupView::UpdatePanel(const Price& price) {
    // Kept for GoToTarget, which goes through the whole price again and not through m_missing.
    m_price = price;
    m_missing.clear();
    // The old cards' connections go before the cards themselves, and the list and the cost restart
    // empty, so another call does not add to the previous result.
    m_cards.DisconnectAll();
    ItemContainer* container = Container();
    if (container != nullptr) {
        container->ClearCurrentItems();
    }
    m_cost = 0;
    IPlayerResources& resources = *jPlayerResources;
    if (price.IsNeedProducts() && price.ProductsPrice.has_value()) {
        for (const auto& [productId, required] : *price.ProductsPrice) {
            // With 5 required and 3 held, 2 are missing; under IgnoreWarehouse held counts as 0
            // and all 5 are. A stock of 8 would give -3, which the check below skips, so m_missing
            // holds only positive counts.
            const int held = price.IgnoreWarehouse ? 0 : resources.GetProductCount(Id<Product>(productId));
            const int missing = required - held;
            if (missing < 1) {
                continue;
            }
            const std::shared_ptr<Product> product = jProductsData->GetProduct(productId);
            if (product == nullptr) {
                // Nothing to show or price: the rest of the list still is.
                FD_LOG_ERROR(LoggingChannel::Ui, "[NotEnoughResources] The price names the unknown product " +
                                                     std::to_string(productId) + "; it is left out.");
                continue;
            }
            // Only the card depends on the container. Without one the product still enters the
            // cost and m_missing, so the buy covers it all the same.
            if (auto* card =
                    container != nullptr ? dynamic_cast<ProductCountCard*>(container->AddItem()) : nullptr) {
                ProductCountCardInitData data;
                data.ProductObject = product;
                data.ProductTemplate =
                    jIconProvider != nullptr ? jIconProvider->GetProductView(productId) : nullptr;
                data.ShowOnlySimpleTools = false;
                data.ProductsCount = missing;
                data.IsCountNeed = true;
                data.Type = TooltipProductType::Product;
                card->Initialize(std::move(data));
                m_cards += card->SignalOnSelected.AddListener(
                    [this](const TooltipData& tooltip) { OnSelectItem(tooltip); });
                m_cards += card->SignalOnHideTooltip.AddListener([this] { OnItemHide(); });
            }
            // A HardPrice of 4 with 3 missing adds 12; a second product at 10 with 2 missing
            // brings the total to 32.
            m_cost += product->HardPrice * missing;
            m_missing.emplace_back(productId, missing);
        }
    }
    popup_parts::SetTextAt(GetGameObject(), kCostText, std::to_string(m_cost));
    // Counts the cards, so it has to run after the loop has added them.
    CheckPanelWidth();
    popup_parts::SetTextAt(GetGameObject(), kTradeButtonText,
                           LocalizationUtils::Localize(*jTranslationTable, "TOOLTIP_BTN_GO_TO_SHOP"));
}

void NotEnoughResourcesPopupView::CheckPanelWidth() {
    auto* panel = PartAt<ui::RectTransform>(GetGameObject(), kPanel);
    if (panel == nullptr) {
        return;
    }
    const ItemContainer* container = Container();
    const std::size_t items = container != nullptr ? container->Count() : 0;
    engine::Vector2 size = panel->SizeDelta();
    // Only the width changes. Were the limit 4, 3 cards would take the narrow panel and 4 the wide
    // one.
    size.x = items < static_cast<std::size_t>(kItemsLimit) ? kMinPanelWidth : kMaxPanelWidth;
    panel->SetSizeDelta(size);
}

float NotEnoughResourcesPopupView::PanelWidth() const {
    const auto* panel = PartAt<ui::RectTransform>(GetGameObject(), kPanel);
    // A popup without the panel part reports a width of 0.
    return panel != nullptr ? panel->SizeDelta().x : 0.0f;
}

// Reports the click, then tells whether the balance covers m_cost; an equal balance is enough. If
// it falls short, the shortage popup is asked for, this one is cancelled and the result is false,
// so the caller must return without booking. With 20 in hard currency and a cost of 32, OnBuy
// passes a shortage of 12.
bool NotEnoughResourcesPopupView::BeginBuy(int balance, WorthType currency, int shortage) {
    jSignalOnUIAction->Dispatch(UiIteractionInfo(UiActionType::Click, "Confirm_NotEnoughtResources",
                                                 UiElementType::Button, std::string()));
    if (balance < m_cost) {
        if (jPopupManager != nullptr) {
            jPopupManager->ShowForResult(
                std::make_shared<NotEnoughMoneyPopupSettings>(WorthData(currency, 0, shortage)), nullptr);
        }
        OnCancelButtonClick();
        return false;
    }
    return true;
}

void NotEnoughResourcesPopupView::OnBuy() {
    // Once a buy has hidden the popup, a further click ends here and cannot charge a second time.
    if (HasHidden()) {
        return;
    }
    IPlayerResources& resources = *jPlayerResources;
    const int hard = resources.HardCurrency();
    // The shortage is negative when the balance is more than enough, as in 32 - 50 = -18, but
    // BeginBuy reads it only when the balance is too low.
    if (!BeginBuy(hard, WorthType::Hard, m_cost - hard)) {
        return;
    }
    // Kept: hiding may hand this instance to another showing.
    const std::vector<std::pair<int, int>> missing = m_missing;
    const int cost = m_cost;
    std::function<void()> onServer = m_settings != nullptr ? m_settings->ServerResultCallback : nullptr;
    // Taken out so that Hide finds no callback to run; it is called at the very end, after the
    // purchase has been booked.
    IPopupManager::PopupResultCallback callback = std::move(CurrentPopupCallback);
    // Nulled by hand, because a moved-from function object need not be empty.
    CurrentPopupCallback = nullptr;
    // Set before Hide, which would otherwise record PopupResult::Hide.
    CurrentPopupResult = PopupResult::Ok;
    Hide();
    const auto* profile = jServices->Find<IPlayerProfile>();
    // Without a profile or a city, the purchase is booked with the city id 0.
    const std::shared_ptr<IUserCity> city = profile != nullptr ? profile->UserCity() : nullptr;
    MissingProductsPurchase{resources,
                            jServices->Find<IProductionEndpoints>(),
                            city != nullptr ? city->Id().Value() : 0,
                            jServices->Find<IQueltAnalytics>(),
                            *jSignalWarehouseProductsAmountChanged,
                            *jSignalOnBuyMissingProductsAction}
        .Book(missing, cost, std::move(onServer));
    // Follows Book, so listeners that continue a merge run after the purchase call has returned.
    jSignalTryToContinueMerge->Dispatch();
    if (callback) {
        callback(PopupResult::Ok);
    }
}

void NotEnoughResourcesPopupView::OnBuyForLanterns() {
    if (HasHidden()) {
        return;
    }
    IPlayerResources& resources = *jPlayerResources;
    // The shortage popup tells the whole bricks price.
    if (!BeginBuy(resources.BrickCurrency(), WorthType::Bricks, m_cost)) {
        return;
    }
    // Same order as in OnBuy: copies, callback out, Ok, Hide, then the purchase. Here the stock
    // and the bricks are changed directly instead of through MissingProductsPurchase.
    const std::vector<std::pair<int, int>> missing = m_missing;
    const int cost = m_cost;
    IPopupManager::PopupResultCallback callback = std::move(CurrentPopupCallback);
    CurrentPopupCallback = nullptr;
    CurrentPopupResult = PopupResult::Ok;
    Hide();
    // One request per missing product, each with its count: the server hears of every product the
    // player is given.
    if (auto* server = jServices->Find<IEventBaseDataProvider>()) {
        for (const auto& [productId, count] : missing) {
            server->PurchaseEventProduct(productId, count, nullptr);
        }
    } else {
        FD_LOG_ERROR(
            LoggingChannel::Ui,
            "[NotEnoughResources] The purchase cannot be sent: the live event's endpoints are not bound.");
    }
    resources.AddProducts(missing);
    resources.RemoveBrickCurrency(cost);
    ReportSpend(CurencyType::Bricks, cost, missing);
    // The list becomes a map ordered by product id; the cost goes along as one sum in bricks.
    jSignalOnBuyMissingProductsAction->Dispatch(
        MissingProductsInfo(std::map<int, int>(missing.begin(), missing.end()), cost));
    if (callback) {
        callback(PopupResult::Ok);
    }
}

void NotEnoughResourcesPopupView::PlaySound(SfxSoundTypes sound) const {
    // jServices is tested because Hide plays a sound too, and it can run on a popup whose
    // injection failed.
    if (auto* sounds = jServices != nullptr ? jServices->Find<ISoundManager>() : nullptr) {
        sounds->Play(sound, SoundChannel::SoundFX);
    }
}

void NotEnoughResourcesPopupView::ReportSpend(CurencyType currency, int cost,
                                              const std::vector<std::pair<int, int>>& missing) const {
    auto* analytics = jServices->Find<IQueltAnalytics>();
    if (analytics == nullptr) {
        return;
    }
    std::string detail;
    for (const auto& [productId, count] : missing) {
        // Ids only, each followed by a space: 2 of product 7 and 1 of product 9 give "7 9 ".
        detail += std::to_string(productId) + " ";
    }
    analytics->OnPlayerCurrenciesDecrease(currency, cost, CurrenciesSpendingPlace::NotEnoughtResourcesBuy,
                                          detail);
}

int NotEnoughResourcesPopupView::GoToTarget() const {
    if (!m_price.ProductsPrice.has_value()) {
        return kNoProduct;
    }
    const IPlayerResources& resources = *jPlayerResources;
    // Picks the first short product in the price's own order. With IgnoreWarehouse, 5 required and
    // 6 held, the popup shows a card for 5, yet this loop sees no shortage and moves on.
    for (const auto& [productId, required] : *m_price.ProductsPrice) {
        // The warehouse counts here whatever the price's ignore-warehouse flag says.
        if (resources.GetProductCount(Id<Product>(productId)) < required) {
            return productId;
        }
    }
    return kNoProduct;
}

void NotEnoughResourcesPopupView::OnGoTo() {
    if (HasHidden()) {
        return;
    }
    // Worked out before anything is hidden, as hiding may give this instance another price.
    const int target = GoToTarget();
    if (auto* ui = jServices->Find<IUIManager>()) {
        ui->HideAll(false);
    }
    if (jProductService != nullptr) {
        jProductService->GoToShop(target);
    }
    // Needed when no IUIManager is found; if HideAll has already hidden this popup, the call ends
    // at the BeginHide check.
    Hide();
}

void NotEnoughResourcesPopupView::Hide() {
    if (!BeginHide()) {
        return;
    }
    // Null on a popup whose injection failed; such a popup must still be able to hide.
    if (jSignalOnUIAction != nullptr) {
        jSignalOnUIAction->Dispatch(
            UiIteractionInfo(UiActionType::Hide, "NotEnoughtResources", UiElementType::Popup, std::string()));
    }
    // Dropped before FinishHide, so a no-video signal meant for a later showing cannot arrive
    // through this connection.
    m_noVideo.Disconnect();
    // The buy keeps its Ok; every other way out is a Hide.
    if (CurrentPopupResult != PopupResult::Ok) {
        CurrentPopupResult = PopupResult::Hide;
    }
    PlaySound(SfxSoundTypes::CloseWindow);
    FinishHide();
}

// Gets the tooltip by value, so the action added here stays in this copy and does not reach the
// card's data.
void NotEnoughResourcesPopupView::OnSelectItem(TooltipData tooltip) {
    if (tooltip.Type == TooltipType::ProductItems) {
        // The tooltip may outlive the popup. The reference is asked again at the click and the
        // action does nothing once the popup is gone, where a captured this would dangle.
        const engine::ObjectRef<NotEnoughResourcesPopupView> self(this);
        tooltip.OnGoToClickAction = [self] {
            if (NotEnoughResourcesPopupView* popup = self.Get()) {
                popup->Hide();
            }
        };
    }
    jSignalOnNeedToShowTooltip->Dispatch(tooltip);
}

void NotEnoughResourcesPopupView::OnItemHide() {
    jSignalOnNeedToHideTooltip->Dispatch();
}

void NotEnoughResourcesPopupView::OnEnable() {
    BasePopupView::OnEnable();
    m_buttons.DisconnectAll();
    engine::GameObject& root = GetGameObject();
    if (auto* buy = PartAt<ui::Button>(root, kBuyButton)) {
        // The flag is read at the click and not when connecting, so an instance that Initialize
        // has since switched between hard currency and bricks takes the matching buy.
        m_buttons += buy->OnClick().AddListener([this] {
            if (m_forBricks) {
                OnBuyForLanterns();
            } else {
                OnBuy();
            }
        });
    }
    if (auto* trade = PartAt<ui::Button>(root, kTradeButton)) {
        m_buttons += trade->OnClick().AddListener([this] { OnGoTo(); });
    }
    // The background works as a second close button; a template may lack either part.
    for (std::string_view close : {kCloseButton, kCloseBackground}) {
        if (auto* button = PartAt<ui::Button>(root, close)) {
            m_buttons += button->OnClick().AddListener([this] { Hide(); });
        }
    }
}

void NotEnoughResourcesPopupView::OnDisable() {
    m_buttons.DisconnectAll();
    // Repeats what Hide does, for a popup that is disabled without being hidden first.
    m_noVideo.Disconnect();
    BasePopupView::OnDisable();
}

}  // namespace fd
