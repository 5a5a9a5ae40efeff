#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {

class ITimer;
class SeaportOrdersInfo;
class ShipData;
class ShipOrder;

// The seaport's ships with their queues of orders, their cooldown timers and skips. A game service
// whose row in the game service list follows the timer service. Main thread only.
class ISeaportService : public IGameService {
public:
    // Every ship, in the order of the ship balance, with its running cooldown timer or null.
    using ShipTimers = std::vector<std::pair<std::shared_ptr<ShipData>, std::shared_ptr<ITimer>>>;

    // An active order the player can send now, or null.
    virtual std::shared_ptr<ShipOrder> AnyOrderReadyToComplete() const = 0;
    // The running ship timer with the least time left (the earlier ship of equals), or null.
    virtual std::shared_ptr<ITimer> FirstTimerToFinish() const = 0;
    // The map character that stands for the seaport: the first ship's character.
    virtual int SeaportCharacterId() const = 0;
    // The service's own ships and timers.
    virtual const ShipTimers& ShipTimersNew() const = 0;
    // AnyOrderReadyToComplete changed (to null too), with its new value.
    virtual signals::Signal<std::shared_ptr<ShipOrder>>& AnyOrderReadyToCompleteChanged() = 0;
    // A ship's timer was set or cleared.
    virtual signals::Signal<>& AnyShipWithActiveTimerChanged() = 0;
    // The ships or their orders were laid out anew.
    virtual signals::Signal<>& OnShipViewListChanged() = 0;
    // A readiness pass has judged every ship again (each ship's ReadyToSend is up to date).
    virtual signals::Signal<>& OnShipIconsUpdated() = 0;
    // What the orders panel shows, one new record per ship with an active order, in ship order.
    virtual std::vector<std::shared_ptr<SeaportOrdersInfo>> GetOrdersInfo() const = 0;
    // Opens the seaport orders panel.
    virtual void OpenOrdersPanel() = 0;
    // Offers to end the ship cooldown that the timer measures, for its price.
    virtual void ShowSkipPopup(std::shared_ptr<ITimer> shipTimer) = 0;
};

}  // namespace fd
