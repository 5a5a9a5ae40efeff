#pragma once

#include <any>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/signals/Signal.h"
#include "ui/framework/UIMediator.h"
#include "ui/popups/UnlockAreaPopupView.h"
#include "vocabulary/Price.h"

namespace fd::ioc {
class Context;
}

namespace fd {

struct CityLockedSector;
struct TooltipData;
struct UnlockAreaPanelItemModel;
class IIconProvider;
class IPlayerProfile;
class IProductsData;
class IUnlockSectorService;
class SignalOnNeedToShowTooltip;
class SignalOnProductsStateChanged;

// The mediator of the unlock area popup, shown with a locked sector (std::shared_ptr<
// CityLockedSector>): the coin cost, one item per product of the sector's price whose held amount
// follows the warehouse, and a buy button. Missing products show the not-enough-resources popup
// (before any shortage of coins); missing coins the money popup; else the price is paid here,
// checked, once, the unlock service buys the sector and the popup closes. Nothing in the game opens
// it yet. Main thread only.
class UnlockAreaPopupMediator final : public UIMediator<UnlockAreaPopupView> {
public:
    void Inject(ioc::Injector& in) override;
    IPlayerProfile* jPlayerProfile = nullptr;
    IProductsData* jProductsData = nullptr;
    SignalOnNeedToShowTooltip* jSignalOnNeedToShowTooltip = nullptr;
    IUnlockSectorService* jUnlockSectorService = nullptr;
    SignalOnProductsStateChanged* jSignalOnProductsStateChanged = nullptr;
    // When bound: the products' icons.
    IIconProvider* jIconProvider = nullptr;

    void OnBuyButtonClick();
    void OnProductsStateChanged(const std::vector<std::pair<int, int>>& products);
    const std::vector<std::shared_ptr<UnlockAreaPanelItemModel>>& ItemModels() const { return m_itemModels; }

protected:
    void Show(const std::any& param) override;
    void OnShown() override;
    void OnHidden() override;

private:
    void OnLongItemPress(const TooltipData& data) const;

    std::shared_ptr<CityLockedSector> m_cityLockedSector;
    std::optional<Price> m_price;
    std::vector<std::shared_ptr<UnlockAreaPanelItemModel>> m_itemModels;
    signals::ConnectionGroup m_listeners;
};

// Attaches the mediator to the UI's mediator container.
void UnlockAreaPopupBinds(ioc::Context& context);

}  // namespace fd
