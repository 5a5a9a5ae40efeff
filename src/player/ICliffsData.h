#pragma once

#include <vector>

#include "contracts/data/IGameBalanceData.h"
#include "contracts/player/BalanceRecords.h"

namespace fd {

// The balance data of the cliff sectors ("/v1/game/cliffs"), loaded at start-up with the other balance data.
class ICliffsData : public IGameBalanceData {
public:
    // A new list holding the records last loaded (empty before the first load).
    virtual std::vector<CliffSectorData> GetCliffsDataList() const = 0;
};

}  // namespace fd
