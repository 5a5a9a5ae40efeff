#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace fd {

class SlotInfo;
enum class OrderDeskType : std::int32_t;  // contracts/player/OrderDeskRecords.h

// One order desk (City or Farm) with its slots, as IOrderDeskService hands it out.
class IOrderDesk {
public:
    IOrderDesk() = default;
    IOrderDesk(const IOrderDesk&) = delete;
    IOrderDesk& operator=(const IOrderDesk&) = delete;
    virtual ~IOrderDesk() = default;

    // The desk's type.
    virtual OrderDeskType OrderType() const = 0;
    virtual void OrderType(OrderDeskType value) = 0;
    // The slots shown on the desk, in desk order, each with its running timer (new records each
    // call).
    virtual std::vector<std::shared_ptr<SlotInfo>> AvailableOrders() const = 0;
    // Whether any slot is shown on the desk.
    virtual bool HasAvailableOrders() const = 0;
    // Whether a shown slot waits for its reward to be claimed and its timer, if any, has finished.
    virtual bool HasClaimOrder() const = 0;
};

}  // namespace fd
