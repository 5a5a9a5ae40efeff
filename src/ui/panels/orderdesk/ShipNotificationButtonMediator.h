#pragma once

#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

class IOrderDeskService;
class ISeaportService;
class OnShipNotificationClickedSignal;
class ShipNotificationButtonView;
class SignalAnyOrderReady;
class SignalOrderTriggered;
class SignalUpdateOrderDeskHudButton;

// An order desk's HUD button: its content shows while its desk has orders on show, its state is
// Claim, Ready or Empty as the desk's orders stand, and a click (or a tap on a ship marker of an
// attention bubble) opens the desk's orders panel. Main thread only.
class ShipNotificationButtonMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    ISeaportService* jSeaportService = nullptr;
    IOrderDeskService* jOrderDeskService = nullptr;
    OnShipNotificationClickedSignal* jOnShipNotificationClicked = nullptr;
    SignalOrderTriggered* jSignalOrderTriggered = nullptr;
    SignalAnyOrderReady* jSignalAnyOrderReady = nullptr;
    SignalUpdateOrderDeskHudButton* jSignalUpdateOrderDeskHudButton = nullptr;

    void UpdateState();
    void UpdateVisibility();
    void OnClick();

private:
    ShipNotificationButtonView* View() const;
    void UpdateButtons();

    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
