#pragma once

#include <vector>

#include "contracts/data/IGameBalanceData.h"
#include "contracts/player/BalanceRecords.h"

namespace fd {

// The balance data of the order desk slots ("/v1/game/orders"), loaded at start-up with the other balance
// data.
class IOrderDeskData : public IGameBalanceData {
public:
    // A new list holding the records last loaded (empty before the first load).
    virtual std::vector<OrderDeskSlotData> GetSlotDataList() const = 0;
};

}  // namespace fd
