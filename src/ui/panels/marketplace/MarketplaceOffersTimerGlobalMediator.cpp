/*
 * Connects the marketplace service's signals to the button's view in the HUD. Registration wires
 * the tap and the listeners, and each handler recomputes from the service's current state instead
 * of applying a change carried by the signal. UpdateVisibility decides whether the button shows
 * and then refreshes the dot, and UpdateTimerInfo runs only after it has returned true. Ticks have
 * their own connection group because the timer is bound again on initialisation, while the other
 * listeners last until removal.
 */
#include "ui/panels/marketplace/MarketplaceOffersTimerGlobalMediator.h"

#include <any>
#include <memory>
#include <typeindex>

#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IMarketplacePanelViews.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "trade/marketplace/IMarketplaceService.h"
#include "trade/marketplace/MarketplaceModels.h"
#include "ui/hud/panels/HudPanelModel.h"
#include "ui/hud/panels/HudSignals.h"
#include "ui/hud/panels/HudType.h"
#include "ui/hud/panels/MarketplaceOffersTimerGlobalView.h"

namespace fd {

void MarketplaceOffersTimerGlobalMediator::Inject(ioc::Injector& in) {
    ioc::Mediator::Inject(in);
    in(jShowWindowSignal)(jMarketplaceService)(jUserLevelUpSignal)(jSwitchHudPanelButtonVisibleStateSignal)(jPanelModel);
}

// Null when GetView gives null or a view of another type, so callers test the result.
MarketplaceOffersTimerGlobalView* MarketplaceOffersTimerGlobalMediator::View() const {
    return dynamic_cast<MarketplaceOffersTimerGlobalView*>(GetView());
}

void MarketplaceOffersTimerGlobalMediator::OnRegister() {
    ioc::Mediator::OnRegister();
    if (MarketplaceOffersTimerGlobalView* view = View()) {
        view->SetOnClick([this] { OnMarketplaceOpenClick(); });
    }
    // A timer that already exists means the marketplace may have been initialised before this
    // listener was added, so the state is pulled once here.
    if (jMarketplaceService->Timer() != nullptr && UpdateVisibility()) {
        UpdateTimerInfo();
    }
    m_listeners += jMarketplaceService->OnMarketplaceInitialized().AddListener([this] {
        if (UpdateVisibility()) {
            UpdateTimerInfo();
        }
    });
    m_listeners += jMarketplaceService->OnMarketplaceItemBought().AddListener(
        [this](const std::shared_ptr<IMarketplaceItem>&) { UpdateNewNotifications(); });
    m_listeners += jMarketplaceService->OnMarketplaceItemUnlocked().AddListener(
        [this](const std::shared_ptr<IMarketplaceItem>&) { UpdateVisibility(); });
    m_listeners += jUserLevelUpSignal->AddListener([this] { UpdateVisibility(); });
}

void MarketplaceOffersTimerGlobalMediator::OnRemove() {
    // The handlers capture this, so both groups and the tap handler are dropped before the base
    // class tears down.
    m_listeners.DisconnectAll();
    m_timerListeners.DisconnectAll();
    if (MarketplaceOffersTimerGlobalView* view = View()) {
        view->SetOnClick(nullptr);
    }
    ioc::Mediator::OnRemove();
}

bool MarketplaceOffersTimerGlobalMediator::UpdateVisibility() {
    const bool visible = jPanelModel->Marketplace.IsActive && jMarketplaceService->Valid();
    // Dispatched for false as well as true, so a button already shown is taken down once either
    // condition fails.
    jSwitchHudPanelButtonVisibleStateSignal->Dispatch(HudType::Marketplace, visible);
    if (visible) {
        UpdateNewNotifications();
    }
    return visible;
}

void MarketplaceOffersTimerGlobalMediator::UpdateNewNotifications() {
    if (!jMarketplaceService->Valid()) {
        return;
    }
    // Offers are summed over the categories: two categories with 2 and 1 free offers give 3, and
    // the dot shows for anything above 0.
    std::size_t count = 0;
    for (const auto& [category, offers] : jMarketplaceService->GetFreeItems()) {
        count += offers.size();
    }
    MarketplaceOffersTimerGlobalView* view = View();
    if (view == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "ERROR UpdateNewNotifications for Marketplace VIEW IS NULL");
        return;
    }
    view->SetNotification(count > 0);
}

void MarketplaceOffersTimerGlobalMediator::UpdateTimerInfo() {
    const std::shared_ptr<ITimer> timer = jMarketplaceService->Timer();
    if (timer == nullptr) {
        return;
    }
    // Without this, every initialisation would add one more tick handler. The new handler holds
    // the timer weakly, so a timer never keeps itself alive through its own listener.
    m_timerListeners.DisconnectAll();
    // The label keeps its last value when the timer ends.
    m_timerListeners += timer->OnTickAction().AddListener([this, weak = std::weak_ptr<ITimer>(timer)](float) {
        const std::shared_ptr<ITimer> live = weak.lock();
        if (MarketplaceOffersTimerGlobalView* view = View(); view != nullptr && live != nullptr) {
            view->UpdateTimer(live->TimeLeft());
        }
    });
    if (MarketplaceOffersTimerGlobalView* view = View()) {
        view->UpdateTimer(timer->TimeLeft());
    }
}

void MarketplaceOffersTimerGlobalMediator::OnMarketplaceOpenClick() {
    if (!jMarketplaceService->Valid()) {
        return;
    }
    const IMarketplaceService::ItemsByCategory free = jMarketplaceService->GetFreeItems();
    // With nothing free a null category is sent, still typed as a shared_ptr to
    // IMarketplaceCategory, because the panel's any_cast matches that exact type.
    std::shared_ptr<IMarketplaceCategory> category = free.empty() ? nullptr : free.front().first;
    jShowWindowSignal->Dispatch(std::type_index(typeid(IMarketplacePanelView)), std::any(category));
}

}  // namespace fd
