#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "contracts/player/BalanceRecords.h"
#include "vocabulary/IGameService.h"

namespace fd {

class IOrderDesk;
class ITimer;
class OrderDeskPanelViewBase;
struct OrderStatusData;
enum class OrderDeskType : std::int32_t;  // contracts/player/OrderDeskRecords.h

// The city and farm order desks: their slots, the orders on show, sending, claiming, cooldowns
// and skips. A game service; the balance's slots and the player's order history are handed to it
// before its Init. Main thread only.
class IOrderDeskService : public IGameService {
public:
    // The desk of that type, or null for a type other than City and Farm.
    virtual IOrderDesk* GetOrderDeskByType(OrderDeskType type) = 0;
    // Opens the order panel of the City or Farm desk; another type opens nothing.
    virtual void OpenOrdersPanel(OrderDeskType type) = 0;
    // Offers to end a slot's timer at once, for its price or for free.
    virtual void ShowSkipPopup(std::shared_ptr<ITimer> timer) = 0;
    // Whether the City or Farm desk has an order that can be sent now; false for another type.
    virtual bool HasAvailableOrder(OrderDeskType type) const = 0;
    // The running slot timer with the least time left, or null when none runs.
    virtual std::shared_ptr<ITimer> FirstTimerToFinish() const = 0;
    // Claims the reward of a sent order; the callback gets false when the reward buildings do not
    // fit on the map.
    virtual void SendClaim(std::shared_ptr<OrderDeskSlotData> slot, std::function<void(bool)> callback) = 0;
    // Whether the next paid skip of a timer is free (set by the tutorial, cleared by the next skip).
    virtual bool SkipNextOrderForFree() const = 0;
    virtual void SkipNextOrderForFree(bool value) = 0;
    // The order desk slots of the balance.
    virtual void SetConfig(const std::vector<OrderDeskSlotData>& slots) = 0;
    // The player's order history, as the server keeps it.
    virtual void SetPlayerOrders(const std::vector<OrderStatusData>& history) = 0;
    // How many orders the slot of that id completed (0 without such a slot); for 0 or less, the sum
    // over all slots.
    virtual int GetAmountCompletedOrders(int orderId) const = 0;
    // The panel of the desk the slot of that id belongs to while it is on screen; null when that
    // panel is not shown or no slot has the id.
    virtual OrderDeskPanelViewBase* GetOrderDeskView(int orderId) = 0;
};

}  // namespace fd
