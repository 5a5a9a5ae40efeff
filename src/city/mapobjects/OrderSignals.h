#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/types/Id.h"
#include "platform/signals/Signal.h"

namespace fd {

class IMapObject;
class ItemDisplayedOrder;
class OrderDeskSlotData;
class Product;
class ShipOrder;

// The signals of orders and trade.

// Send an order: the slot, the objects, the products and the completion.
class SignalSendOrder
    : public signals::Signal<std::shared_ptr<OrderDeskSlotData>, std::vector<std::shared_ptr<IMapObject>>,
                             std::unordered_map<Id<Product>, int>, std::function<void(bool)>> {};
// Skip an order.
class SignalSkipOrder
    : public signals::Signal<std::shared_ptr<OrderDeskSlotData>, std::shared_ptr<ItemDisplayedOrder>> {};
// An order was completed.
class SignalOrderCompleted : public signals::Signal<std::shared_ptr<OrderDeskSlotData>> {};
// Send a ship order.
class SignalSendShipOrder
    : public signals::Signal<std::shared_ptr<ShipOrder>, std::vector<std::shared_ptr<IMapObject>>,
                             std::unordered_map<Id<Product>, int>, std::function<void(bool)>> {};
// Skip a ship order.
class SignalSkipShipOrder : public signals::Signal<std::shared_ptr<ShipOrder>> {};
// Show this order first.
class SignalDisplayOrderFirst : public signals::Signal<int> {};
// An order's timer finished.
class SignalOrderTimerFinished : public signals::Signal<int> {};
// An order was triggered.
class SignalOrderTriggered : public signals::Signal<> {};
// Some order is ready.
class SignalAnyOrderReady : public signals::Signal<> {};
// Refresh the order desk button of the HUD.
class SignalUpdateOrderDeskHudButton : public signals::Signal<> {};

}  // namespace fd
