#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/signals/Signal.h"
#include "vocabulary/Id.h"

namespace fd {

class IMapObject;
class ItemDisplayedOrder;
class OrderDeskSlotData;  // contracts/player/OrderDeskRecords.h
class Product;
class ShipOrder;
struct BazaarLootBox;  // city/mapobjects/TradeRecords.h
struct SoukTopSlot;    // data/config/GameConfigRecords.h

// The signals of orders and trade.

// Send an order: the slot, the objects, the products and the completion.
class SignalSendOrder
    : public signals::Signal<std::shared_ptr<OrderDeskSlotData>, std::vector<std::shared_ptr<IMapObject>>,
                             std::unordered_map<Id<Product>, int>, std::function<void(bool)>> {};
// Skip an order.
class SignalSkipOrder
    : public signals::Signal<std::shared_ptr<OrderDeskSlotData>, std::shared_ptr<ItemDisplayedOrder>> {};
// An order was completed, once per order when its rewards are granted, with the desk slot's data;
// the seaport sends it too for each ship order sent, with a slot data that holds only the ship
// order's "id" (so its desk type is None).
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
// The signals of the order desk's earlier truck form. The first six are bound with the building
// bindings; nothing dispatches any of the ten, and the last four are not bound.
class SignalOnCityOrdersLoadedSignal : public signals::Signal<> {};
class SignalOnOrderTruckSlotLoaded : public signals::Signal<> {};
class SignalOnOrderTruckTripFinished : public signals::Signal<int> {};
class SignalOnNeedToGetNewOrder : public signals::Signal<int> {};
class SignalOnCityOrderAwardTaken : public signals::Signal<> {};
class SignalOnHideOrderDeskPanelView : public signals::Signal<> {};
class SignalOnShowCarInTripElementsEvent : public signals::Signal<> {};
class SignalOnHideCarInTripElementsEvent : public signals::Signal<> {};
class SignalOnResultArrivedAnimationEndsEvent : public signals::Signal<> {};
class SignalOnGetNewOrderAnimationEndsEvent : public signals::Signal<> {};
// The player bought a loot box at the bazaar: its price was taken and its rewards granted, and the
// purchase is about to be sent to the server.
class BazaarBuyLootBoxSignal : public signals::Signal<BazaarLootBox> {};
// The server answered the purchase of a product of the bazaar's top line (its price was taken and
// the product added when the purchase began).
class BazaarBuyProductSignal : public signals::Signal<SoukTopSlot> {};

}  // namespace fd
