#pragma once

#include <any>
#include <map>
#include <memory>
#include <string_view>

#include "platform/signals/Signal.h"
#include "ui/framework/UIMediator.h"
#include "ui/panels/marketplace/MarketplacePanelView.h"

namespace fd::localization {
class TranslationTable;
}

namespace fd {

class IBuildingService;
class IMapObjectsData;
class IMarketplaceCategory;
class IMarketplaceItem;
class IMarketplaceService;
class IPlayerResources;
class IQueltAnalytics;
class SignalChangeMarketplaceCategory;

// Fills the marketplace panel from the marketplace service: one tab per category with shown offers
// (the requested one, else the first, selected), the selected category's cards, the refresh
// countdown and its paid skip. A buy charges the offer's first price (not enough: the popup, no
// buy) and hands the offer to the service; a card still shown is refreshed once its gift exists.
// A reload or an unlock rebuilds the tabs. Main thread only.
class MarketplacePanelMediator final : public UIMediator<MarketplacePanelView, IMarketplacePanelView> {
public:
    static constexpr std::string_view MarketplaceItemsLeft = "MARKETPLACE_ITEMS_LEFT";
    static constexpr std::string_view MarketplaceItemsAmount = "MARKETPLACE_ITEMS_AMOUNT";

    void Inject(ioc::Injector& in) override;

    IMapObjectsData* jMapObjectsData = nullptr;
    IMarketplaceService* jMarketplaceService = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    IBuildingService* jBuildingService = nullptr;
    SignalChangeMarketplaceCategory* jSignalChangeMarketplaceCategoryDispach = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;

    const std::shared_ptr<IMarketplaceCategory>& SelectedCategory() const { return m_category; }
    void OnClickMarketplaceItemBuy(MarketPlaceItemView* card);
    void OnClickMarketplaceItemInfo(MarketPlaceItemView* card);
    void OnClickSkipTimer();

protected:
    void Show(const std::any& param) override;
    void OnHidden() override;

private:
    void OnMarketplaceInitialized();
    void UpdateTabButtons();
    void UpdateTabNotifications();
    void OnTabSelected(MarketplaceTabButtonItem* tab, const std::shared_ptr<IMarketplaceCategory>& category);
    void UpdateMarketplaceList();
    void SpawnMarketplaceItem(const std::shared_ptr<IMarketplaceItem>& offer);
    void UpdateMarketplaceItem(MarketPlaceItemView& card, const IMarketplaceItem& offer);
    void GiveItem(const std::shared_ptr<IMarketplaceItem>& offer);
    void UpdateTimerInfo();
    void SkipTimer();
    std::string LocalizeWithCount(std::string_view key, int count) const;
    MarketplacePanelView* ShownView() const { return ViewVisible() ? View() : nullptr; }

    std::shared_ptr<IMarketplaceCategory> m_category;
    MarketplaceTabButtonItem* m_tab = nullptr;
    std::shared_ptr<IMarketplaceCategory> m_startCategory;
    std::map<std::shared_ptr<IMarketplaceCategory>, MarketplaceTabButtonItem*> m_tabs;
    std::map<std::shared_ptr<IMarketplaceItem>, MarketPlaceItemView*> m_viewByItem;
    std::map<MarketPlaceItemView*, std::shared_ptr<IMarketplaceItem>> m_itemByView;
    signals::ConnectionGroup m_listeners;
    signals::ConnectionGroup m_timerListeners;
    signals::ConnectionGroup m_cardListeners;
    signals::ConnectionGroup m_tabListeners;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
