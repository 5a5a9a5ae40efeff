/*
 * Keeps an order desk's HUD button in step with its desk and opens the desk's panel on a click.
 * Service and game signals lead to UpdateState alone or to UpdateButtons, which refreshes
 * visibility as well. Both read the desk afresh through the view's desk type, so no order state is
 * stored here.
 */
#include "ui/panels/orderdesk/ShipNotificationButtonMediator.h"

#include <memory>

#include "city/mapobjects/OrderSignals.h"
#include "contracts/player/OrderDeskRecords.h"
#include "contracts/trade/orderdesk/IOrderDesk.h"
#include "contracts/trade/orderdesk/IOrderDeskService.h"
#include "contracts/trade/seaport/ISeaportService.h"
#include "contracts/trade/seaport/SeaportSignals.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/hud/panels/ShipNotificationButtonView.h"

namespace fd {

void ShipNotificationButtonMediator::Inject(ioc::Injector& in) {
    ioc::Mediator::Inject(in);
    // These pointers are used later without null checks, so injection has to be complete before
    // OnRegister runs.
    in(jSeaportService)(jOrderDeskService)(jOnShipNotificationClicked)(jSignalOrderTriggered)(jSignalAnyOrderReady)(jSignalUpdateOrderDeskHudButton);
}

ShipNotificationButtonView* ShipNotificationButtonMediator::View() const {
    // Gives null when the attached view is of another type, and the callers then do nothing.
    return dynamic_cast<ShipNotificationButtonView*>(GetView());
}

void ShipNotificationButtonMediator::OnRegister() {
    ioc::Mediator::OnRegister();
    // The ready and timer signals can change only the state. The ship list, order and HUD signals
    // further down can also change whether the desk has orders to show, so they refresh both.
    m_listeners += jSeaportService->AnyOrderReadyToCompleteChanged().AddListener(
        [this](const std::shared_ptr<ShipOrder>&) { UpdateState(); });
    m_listeners += jSeaportService->AnyShipWithActiveTimerChanged().AddListener([this] { UpdateState(); });
    m_listeners += jSignalAnyOrderReady->AddListener([this] { UpdateState(); });
    m_listeners += jSeaportService->OnShipViewListChanged().AddListener([this] { UpdateButtons(); });
    m_listeners += jSignalOrderTriggered->AddListener([this] { UpdateButtons(); });
    m_listeners += jSignalUpdateOrderDeskHudButton->AddListener([this] { UpdateButtons(); });
    m_listeners += jOnShipNotificationClicked->AddListener([this] { OnClick(); });
    if (ShipNotificationButtonView* view = View()) {
        // The state is set again whenever the view reports being enabled.
        m_listeners += view->OnEnabledSignal().AddListener([this] { UpdateState(); });
        m_listeners += view->OnButtonClickSignal().AddListener([this] { OnClick(); });
    }
    // The signals tell only of later changes, so the button is brought up to date once by hand.
    UpdateState();
    UpdateVisibility();
}

void ShipNotificationButtonMediator::OnRemove() {
    // The listeners capture this mediator, so they are cut before the base class finishes the
    // removal.
    m_listeners.DisconnectAll();
    ioc::Mediator::OnRemove();
}

void ShipNotificationButtonMediator::UpdateButtons() {
    UpdateVisibility();
    UpdateState();
}

void ShipNotificationButtonMediator::UpdateVisibility() {
    ShipNotificationButtonView* view = View();
    if (view == nullptr) {
        return;
    }
    const IOrderDesk* desk = jOrderDeskService->GetOrderDeskByType(view->DeskType());
    // A desk type with no desk hides the button.
    view->Visible(desk != nullptr && desk->HasAvailableOrders());
}

void ShipNotificationButtonMediator::UpdateState() {
    ShipNotificationButtonView* view = View();
    if (view == nullptr) {
        return;
    }
    const IOrderDesk* desk = jOrderDeskService->GetOrderDeskByType(view->DeskType());
    // A claimable order wins over a ready one: a desk with both shows Claim. When there is no
    // desk, the service's own answer still chooses between Ready and Empty.
    if (desk != nullptr && desk->HasClaimOrder()) {
        view->State(NotificationState::Claim);
    } else if (jOrderDeskService->HasAvailableOrder(view->DeskType())) {
        view->State(NotificationState::Ready);
    } else {
        view->State(NotificationState::Empty);
    }
}

void ShipNotificationButtonMediator::OnClick() {
    if (ShipNotificationButtonView* view = View()) {
        // The notification signal carries no desk, so both kinds of click open the desk of this
        // button's view.
        jOrderDeskService->OpenOrdersPanel(view->DeskType());
    }
}

}  // namespace fd
