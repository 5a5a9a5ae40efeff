#pragma once

#include <string>
#include <vector>

#include "vocabulary/WorthData.h"

namespace fd {

// The answer to claiming a building stage's reward: what the stage grants and the gift box shown.
struct ClaimStageRewardData {
    std::vector<WorthData> Rewards;
    int LootBoxType = 0;
};

// The store product sold after the live event's end. The client's product id is
// kFinalProductIdBase + Day.
struct FinishEventData {
    static constexpr int kFinalProductIdBase = 100000;

    std::string ProductStoreId;
    int Day = 0;
    float Price = 0.0f;

    int ProductId() const { return kFinalProductIdBase + Day; }
};

}  // namespace fd
