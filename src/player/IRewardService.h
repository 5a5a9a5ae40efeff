#pragma once

#include <memory>

#include "core/types/Vector3F.h"
#include "player/AwardSourcePlace.h"

namespace fd {

class IAwardAction;
class WorthData;

// Turns reward records into awards and grants them. Main thread only.
class IRewardService {
public:
    IRewardService() = default;
    IRewardService(const IRewardService&) = delete;
    IRewardService& operator=(const IRewardService&) = delete;
    virtual ~IRewardService() = default;

    // The award for the worth data's type; null for a type without an award.
    virtual std::shared_ptr<IAwardAction> ConvertRewardDataToAwardAction(const WorthData& worthData,
                                                                         Vector3F startPosition) = 0;
    // Grants the award, recorded with the source place.
    virtual void ExecuteAward(const std::shared_ptr<IAwardAction>& award, AwardSourcePlace source) = 0;
};

}  // namespace fd
