#pragma once

#include <map>
#include <memory>

#include "contracts/data/IGameBalanceData.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"

namespace fd {

class IQuest;
struct ChainRewardsState;
struct QuestsData;

// The balance of the quests of one period (a day or a week) and the player's progress in its
// reward chain. Main thread only.
class IPeriodQuestsData : public IGameBalanceData {
public:
    // The period's balance record, as last loaded.
    virtual const QuestsData& Data() const = 0;
    virtual fd::ChainRewardsState& ChainRewardsState() = 0;
    // The balance quests of Data by quest id.
    virtual const std::map<int, std::shared_ptr<IQuest>>& Quests() const = 0;
    // Sends the quests request and the chain-state request at once; completes once both answers
    // are stored (never, while a failed request waits for the common error handling's resend).
    virtual rx::Observable<rx::Unit> LoadData() = 0;
    using IGameBalanceData::LoadData;
};

}  // namespace fd
