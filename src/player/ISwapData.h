#pragma once

#include <vector>

#include "contracts/data/IGameBalanceData.h"
#include "contracts/player/BalanceRecords.h"

namespace fd {

// The balance data of the building swaps ("/v1/game/swap"), loaded at start-up with the other balance data.
class ISwapData : public IGameBalanceData {
public:
    // A new list holding the records last loaded (empty before the first load).
    virtual std::vector<SwapGameBuildingsData> GetSwapDataList() const = 0;
};

}  // namespace fd
