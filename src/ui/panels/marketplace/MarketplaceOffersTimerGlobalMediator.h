#pragma once

#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

class HudPanelModel;
class IMarketplaceService;
class MarketplaceOffersTimerGlobalView;
class ShowWindowSignal;
class SwitchHudPanelButtonVisibleStateSignal;
class UserLevelUpSignal;

// The HUD's marketplace button: shown while the HUD's marketplace part is on and the marketplace
// has a catalogue, its countdown follows the refresh timer, its dot the free offers, and a tap
// opens the marketplace panel on the first category with free offers. Main thread only.
class MarketplaceOffersTimerGlobalMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    ShowWindowSignal* jShowWindowSignal = nullptr;
    IMarketplaceService* jMarketplaceService = nullptr;
    UserLevelUpSignal* jUserLevelUpSignal = nullptr;
    SwitchHudPanelButtonVisibleStateSignal* jSwitchHudPanelButtonVisibleStateSignal = nullptr;
    HudPanelModel* jPanelModel = nullptr;

    bool UpdateVisibility();
    void UpdateNewNotifications();
    void OnMarketplaceOpenClick();

private:
    MarketplaceOffersTimerGlobalView* View() const;
    void UpdateTimerInfo();

    signals::ConnectionGroup m_listeners;
    signals::ConnectionGroup m_timerListeners;
};

}  // namespace fd
