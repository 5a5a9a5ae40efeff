#pragma once

#include <vector>

#include "contracts/player/BalanceRecords.h"

namespace fd {

// The order desk, as far as the balance holders use it (the service itself comes with the
// orders).
class IOrderDeskService {
public:
    IOrderDeskService() = default;
    IOrderDeskService(const IOrderDeskService&) = delete;
    IOrderDeskService& operator=(const IOrderDeskService&) = delete;
    virtual ~IOrderDeskService() = default;

    // The order desk slots of the balance.
    virtual void SetConfig(const std::vector<OrderDeskSlotData>& slots) = 0;
};

}  // namespace fd
