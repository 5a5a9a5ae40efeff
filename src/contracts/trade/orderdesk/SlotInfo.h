#pragma once

#include <memory>

namespace fd {

class ITimer;
class OrderDeskSlotData;

// An order slot with its running cooldown or skip timer (null when none), as the panels and the
// prompts see it. Made anew by each IOrderDesk::AvailableOrders call.
class SlotInfo {
public:
    std::shared_ptr<OrderDeskSlotData> Order;
    std::shared_ptr<ITimer> Timer;
};

}  // namespace fd
