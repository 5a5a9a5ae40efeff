/*
 * Runs the marketplace panel while it is visible. Show stores the requested category, connects the
 * service's signals and calls OnMarketplaceInitialized, which builds tabs, cards and countdown;
 * later reloads take the same path. Selecting a tab rebuilds the cards, and the two maps between
 * cards and offers turn a click into an offer and a finished purchase back into a card. Tabs and
 * cards are pooled by the view, so their listeners are disconnected before each rebuild. OnHidden
 * drops the connections and the raw view pointers, and anything arriving later finds no shown view
 * or no map entry.
 */
#include "ui/panels/marketplace/MarketplacePanelMediator.h"

#include <string>
#include <typeindex>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IInfoMergeableItemView.h"
#include "contracts/ui/panels/MarketplaceSignals.h"
#include "core/clock/ITimer.h"
#include "core/localization/CompositeFormat.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "player/IPlayerResources.h"
#include "trade/marketplace/IMarketplaceService.h"
#include "trade/marketplace/MarketplaceModels.h"
#include "vocabulary/Price.h"
#include "vocabulary/WorthData.h"

namespace fd {

void MarketplacePanelMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jMapObjectsData)(jMarketplaceService)(jPlayerResources)(jQueltAnalytics)(jBuildingService);
    in(jSignalChangeMarketplaceCategoryDispach)(jTranslationTable);
}

std::string MarketplacePanelMediator::LocalizeWithCount(std::string_view key, int count) const {
    std::string format = LocalizationUtils::Localize(*jTranslationTable, key);
    // Without the term the count alone is shown.
    if (format.find("{0}") == std::string::npos) {
        // The fallback still goes through the formatter, so a count of 5 gives "5".
        format = "{0}";
    }
    const FormatArg args[] = {count};
    return LocalizationUtils::SafeFormat(format, args);
}

// ---- opening and closing ----

void MarketplacePanelMediator::Show(const std::any& param) {
    UIMediator::Show(param);
    // The pointer form of any_cast gives null instead of throwing when the parameter is empty or
    // of another type, and the panel then opens on the first tab.
    const auto* start = std::any_cast<std::shared_ptr<IMarketplaceCategory>>(&param);
    m_startCategory = start != nullptr ? *start : nullptr;
    // A second Show without a hide between would otherwise leave two sets of handlers, and one tap
    // on the skip button would run the skip twice.
    m_listeners.DisconnectAll();
    if (MarketplacePanelView* view = ShownView()) {
        if (ui::Button* skip = view->BtnSkipTimer()) {
            m_listeners += skip->OnClick().AddListener([this] { OnClickSkipTimer(); });
        }
    }
    m_listeners +=
        jMarketplaceService->OnMarketplaceInitialized().AddListener([this] { OnMarketplaceInitialized(); });
    m_listeners += jMarketplaceService->OnMarketplaceItemBought().AddListener(
        [this](const std::shared_ptr<IMarketplaceItem>&) { UpdateTabNotifications(); });
    m_listeners += jMarketplaceService->OnMarketplaceItemUnlocked().AddListener(
        [this](const std::shared_ptr<IMarketplaceItem>&) { UpdateTabButtons(); });
    // The service may have been initialised long before the panel opened, so the first fill is
    // done directly and not left to the signal.
    OnMarketplaceInitialized();
}

// The maps and m_tab hold raw pointers to pooled view objects, so they are emptied together with
// the listeners that use them. Clearing m_category makes the next opening count as a category
// change, even on the same category.
void MarketplacePanelMediator::OnHidden() {
    UIMediator::OnHidden();
    m_timerListeners.DisconnectAll();
    m_listeners.DisconnectAll();
    m_cardListeners.DisconnectAll();
    m_tabListeners.DisconnectAll();
    m_tabs.clear();
    m_viewByItem.clear();
    m_itemByView.clear();
    m_tab = nullptr;
    m_category = nullptr;
}

void MarketplacePanelMediator::OnMarketplaceInitialized() {
    UpdateTabButtons();
    UpdateTimerInfo();
    if (MarketplacePanelView* view = ShownView()) {
        // Undoes the lock set by SkipTimer or by the timer running out: the panel stays
        // unclickable from then until the marketplace is initialised again.
        view->SetButtonsClickable(true);
    }
}

// ---- tabs ----

void MarketplacePanelMediator::UpdateTabButtons() {
    // Rebuilds all tabs from the service's catalogue. The old tabs go back to the pool first so
    // that TakeTab can hand them out again, and the lookups and click listeners that refer to them
    // are cleared before any is reused.
    MarketplacePanelView* view = ShownView();
    if (view == nullptr) {
        return;
    }
    view->ReturnTabs();
    view->CategoryItems.clear();
    m_tabs.clear();
    m_tabListeners.DisconnectAll();
    m_tab = nullptr;
    // The requested category is used up by the first rebuild, so it does not steer later ones.
    std::shared_ptr<IMarketplaceCategory> start = std::move(m_startCategory);
    m_startCategory = nullptr;
    bool startFound = false;
    for (const auto& [category, offers] : jMarketplaceService->GetItems()) {
        MarketplaceTabButtonItem* tab = view->TakeTab();
        if (tab == nullptr) {
            continue;
        }
        tab->Title(LocalizationUtils::Localize(*jTranslationTable, category->Name()));
        if (engine::GameObject* dot = tab->Notification()) {
            dot->SetActive(!jMarketplaceService->GetFreeItemsInCategory(*category).empty());
        }
        if (ui::Button* button = tab->Button()) {
            // The handler keeps its own shared_ptr to the category, so the category outlives the
            // loop variable it was copied from.
            m_tabListeners += button->OnClick().AddListener(
                [this, tab, category = category] { OnTabSelected(tab, category); });
        }
        m_tabs[category] = tab;
        view->CategoryItems[category->Id()] = tab;
        // A pooled tab may still look selected from its last use; OnTabSelected lights the chosen
        // one afterwards.
        tab->SelectTab(false);
        if (start == nullptr) {
            start = category;
        }
        // Categories are compared by pointer, so one with the same id from an earlier catalogue
        // does not count as found.
        startFound = startFound || start == category;
    }
    if (start == nullptr) {
        return;
    }
    if (!startFound) {
        // A category of another catalogue: the first tab instead.
        start = jMarketplaceService->GetItems().front().first;
    }
    OnTabSelected(m_tabs[start], start);
}

// A purchase can use up a category's last free offer, so the dots are worked out again on the
// existing tabs; selection and cards stay as they are.
void MarketplacePanelMediator::UpdateTabNotifications() {
    for (const auto& [category, tab] : m_tabs) {
        if (engine::GameObject* dot = tab != nullptr ? tab->Notification() : nullptr) {
            dot->SetActive(!jMarketplaceService->GetFreeItemsInCategory(*category).empty());
        }
    }
}

void MarketplacePanelMediator::OnTabSelected(MarketplaceTabButtonItem* tab,
                                             const std::shared_ptr<IMarketplaceCategory>& category) {
    if (m_tab != nullptr) {
        m_tab->SelectTab(false);
    }
    if (tab != nullptr) {
        tab->SelectTab(true);
    }
    // Only a different category object raises the signal, but the cards are rebuilt either way, so
    // a rebuild that lands on the same category still picks up changed offers.
    const bool changed = category != m_category;
    m_category = category;
    m_tab = tab;
    if (changed) {
        // Sent after m_category is set and before the cards are rebuilt: a listener reading
        // SelectedCategory gets the new category while the old cards are still in place.
        jSignalChangeMarketplaceCategoryDispach->Dispatch();
    }
    UpdateMarketplaceList();
}

// ---- cards ----

void MarketplacePanelMediator::UpdateMarketplaceList() {
    MarketplacePanelView* view = ShownView();
    if (view == nullptr) {
        return;
    }
    view->ReturnItems();
    // Cards are reused, so a listener left from the previous list would fire beside the new one,
    // and one tap on buy would be handled twice.
    m_cardListeners.DisconnectAll();
    m_itemByView.clear();
    m_viewByItem.clear();
    view->ViewByItems.clear();
    if (m_category != nullptr) {
        for (const std::shared_ptr<IMarketplaceItem>& offer :
             jMarketplaceService->GetItemsInCategory(*m_category)) {
            SpawnMarketplaceItem(offer);
        }
    }
    // The view gets its copy only after the loop, when the map is complete; the view uses it to
    // find a buy button by offer id.
    view->ViewByItems = m_viewByItem;
}

void MarketplacePanelMediator::SpawnMarketplaceItem(const std::shared_ptr<IMarketplaceItem>& offer) {
    MarketPlaceItemView* card = View()->TakeItem();
    if (card == nullptr) {
        return;
    }
    m_viewByItem[offer] = card;
    // Clicks deliver only the card, and a pooled card stands for different offers over time, so
    // the offer is looked up here at the moment of the click.
    m_itemByView[card] = offer;
    card->SetAmount(LocalizeWithCount(MarketplaceItemsAmount, offer->BuildingAmount()));
    const IMapObjectsData::Entry prototype =
        jMapObjectsData->GetByBuildingIdAndLevel(offer->BuildingId(), offer->BuildingLevel());
    // A card without a prototype has no title.
    if (prototype == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Ui, "[Marketplace] No building " +
                                               std::to_string(offer->BuildingId()) + ":" +
                                               std::to_string(offer->BuildingLevel()) +
                                               " for the title of offer " + std::to_string(offer->Id()));
    }
    card->SetProductTitleTerm(prototype != nullptr ? prototype->GetName() : std::string());
    card->SetProductIcon(offer->BuildingId(), offer->BuildingLevel());
    card->SetPrice(offer->Price());
    m_cardListeners += card->OnClickBuy().AddListener(
        [this](MarketPlaceItemView* clicked) { OnClickMarketplaceItemBuy(clicked); });
    m_cardListeners += card->OnClickInfo().AddListener(
        [this](MarketPlaceItemView* clicked) { OnClickMarketplaceItemInfo(clicked); });
    // Comes last, since it needs the buy button and the icon in place to set the remaining count
    // and the greyed look.
    UpdateMarketplaceItem(*card, *offer);
}

void MarketplacePanelMediator::UpdateMarketplaceItem(MarketPlaceItemView& card,
                                                     const IMarketplaceItem& offer) {
    // A limit below 1 means unlimited: the label is hidden and the card stays buyable. With a
    // limit of 3 and 1 left the label shows 1; at 0 left the card turns inactive.
    if (offer.Limit() < 1) {
        card.SetItemsLeft(std::nullopt);
        card.SetProductActive(true);
        return;
    }
    const int left = jMarketplaceService->GetItemsCountLeft(offer.Id());
    card.SetItemsLeft(LocalizeWithCount(MarketplaceItemsLeft, left));
    card.SetProductActive(left > 0);
}

void MarketplacePanelMediator::OnClickMarketplaceItemInfo(MarketPlaceItemView* card) {
    const auto found = m_itemByView.find(card);
    if (found == m_itemByView.end()) {
        return;
    }
    const IMarketplaceItem& offer = *found->second;
    // A result of -1 means no swap rule, and the offer's own building is shown. Otherwise the
    // popup describes the swapped building at the offer's level, while the card keeps the icon and
    // title of the offer's own id.
    const int swapped = jBuildingService->GetSwapRuleByWorthId(offer.BuildingId());
    const int buildingId = swapped != -1 ? swapped : offer.BuildingId();
    const IMapObjectsData::Entry prototype =
        jMapObjectsData->GetByBuildingIdAndLevel(buildingId, offer.BuildingLevel());
    if (prototype == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Can ot get a map object for " + std::to_string(buildingId) +
                                                ":" + std::to_string(offer.BuildingLevel()));
        return;
    }
    jShowWindowSignal->Dispatch(std::type_index(typeid(IInfoMergeableItemView)), std::any(prototype));
}

// Checks run from cheapest to final: card known, stock left, price payable. Currency is removed
// only after all have passed, and the offer is handed over only after the charge.
void MarketplacePanelMediator::OnClickMarketplaceItemBuy(MarketPlaceItemView* card) {
    const auto found = m_itemByView.find(card);
    if (found == m_itemByView.end()) {
        return;
    }
    // Copied, not referenced: signals raised during the purchase can rebuild the list and clear
    // the map that holds this entry.
    const std::shared_ptr<IMarketplaceItem> offer = found->second;
    if (offer->Limit() > 0 && jMarketplaceService->GetItemsCountLeft(offer->Id()) < 1) {
        FD_LOG_WARNING(LoggingChannel::Debug, "Can not give item! Zero Left");
        return;
    }
    const WorthData* price = offer->Price().empty() ? nullptr : &offer->Price().front();
    // An empty price list or a first amount of 0 is free, so the funds check, the charge and the
    // spending event are all skipped.
    if (price == nullptr || price->Amount == 0) {
        GiveItem(offer);
        return;
    }
    if (!jPlayerResources->IsEnoughForBuy(price, true, nullptr)) {
        return;
    }
    jPlayerResources->RemoveCurrencyOrProduct(price);
    jQueltAnalytics->OnPlayerCurrenciesDecrease(Price(*price), CurrenciesSpendingPlace::BuyMerketplaceItem,
                                                std::to_string(offer->BuildingId()));
    GiveItem(offer);
}

void MarketplacePanelMediator::GiveItem(const std::shared_ptr<IMarketplaceItem>& offer) {
    jQueltAnalytics->OnMarketplacePurchaseItem(offer->BuildingId(), offer->BuildingLevel());
    // The callback may run after the mediator is gone, so it tests the weak m_alive before
    // touching any member. It then looks the card up again by offer, because a tab change or a
    // hide may have returned the card to the pool; with no entry there is nothing to refresh.
    jMarketplaceService->BuyMarketplaceItem(offer, [this, alive = std::weak_ptr<bool>(m_alive), offer] {
        if (alive.expired()) {
            return;
        }
        const auto shown = m_viewByItem.find(offer);
        if (shown != m_viewByItem.end() && shown->second != nullptr) {
            UpdateMarketplaceItem(*shown->second, *offer);
        }
    });
}

// ---- the refresh countdown and its skip ----

void MarketplacePanelMediator::UpdateTimerInfo() {
    MarketplacePanelView* view = ShownView();
    const std::shared_ptr<IMarketplaceData> data = jMarketplaceService->MarketplaceData();
    if (view == nullptr || data == nullptr) {
        return;
    }
    // Also drops the finish handler of the earlier timer, which would otherwise lock the buttons
    // of a freshly loaded marketplace.
    m_timerListeners.DisconnectAll();
    const std::shared_ptr<ITimer> timer = jMarketplaceService->Timer();
    if (timer != nullptr) {
        m_timerListeners +=
            timer->OnTickAction().AddListener([this, weak = std::weak_ptr<ITimer>(timer)](float) {
                const std::shared_ptr<ITimer> live = weak.lock();
                if (MarketplacePanelView* shown = ShownView(); shown != nullptr && live != nullptr) {
                    shown->UpdateTimer(live->TimeLeft());
                }
            });
        m_timerListeners += timer->OnFinishedAction().AddListener([this] {
            if (MarketplacePanelView* shown = ShownView()) {
                shown->SetButtonsClickable(false);
            }
        });
        // Shows the remaining time at once, without waiting for the first tick.
        view->UpdateTimer(timer->TimeLeft());
    }
    view->SetPriceImage(data->SkipPrice().empty() ? nullptr : &data->SkipPrice().front());
}

void MarketplacePanelMediator::OnClickSkipTimer() {
    const std::shared_ptr<IMarketplaceData> data = jMarketplaceService->MarketplaceData();
    // Without a refresh price the skip does nothing.
    if (data == nullptr || data->SkipPrice().empty()) {
        FD_LOG(LoggingChannel::Ui, "[Marketplace] No refresh price: the skip does nothing");
        return;
    }
    // A price of 0 goes straight to the refresh, with no funds check and no analytics. Any other
    // amount must be affordable; then it is charged and reported before the refresh is requested.
    const WorthData& price = data->SkipPrice().front();
    if (price.Amount == 0) {
        SkipTimer();
        return;
    }
    if (!jPlayerResources->IsEnoughForBuy(&price, true, nullptr)) {
        return;
    }
    jPlayerResources->RemoveCurrencyOrProduct(&price);
    jQueltAnalytics->OnPlayerCurrenciesDecrease(Price(price), CurrenciesSpendingPlace::RefreshMarketplace,
                                                "");
    const std::shared_ptr<ITimer> timer = jMarketplaceService->Timer();
    // The time left is read before SkipTimer, because the refresh can replace the timer. Without a
    // timer 0 is reported.
    jQueltAnalytics->OnMarketplaceSkipTimer(timer != nullptr ? timer->TimeLeft() : 0.0f);
    SkipTimer();
}

void MarketplacePanelMediator::SkipTimer() {
    if (MarketplacePanelView* view = ShownView()) {
        // Locked before the request goes out, so a second tap cannot pay for another refresh while
        // this one is running.
        view->SetButtonsClickable(false);
    }
    jMarketplaceService->RefreshMarketplace(nullptr);
}

}  // namespace fd
