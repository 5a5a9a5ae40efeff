#pragma once

#include <cstdint>

namespace fd {

// The hints of the hint tutorial, as the server numbers them; 1 to 4 are not used.
enum class HintType : std::int32_t {
    None = 0,
    BuildFirstFarmHint = 5,
    BuildSecondFarmHint = 6,
    ProduceWheatHint = 7,
    SkipFirstHarvestWheatHint = 8,
    SkipSecondHarvestWheatHint = 9,
    CollectWheat = 10,
    SendMetroHint = 11,
    GetMetroRewardHint = 12,
    CloseMetroHint = 13,
    CookFoodSupplyHint = 14,
    FeedFoodSupplyHint = 15,
    GiftFoodSupplyHint = 16,
    TheEventHint1 = 17,
    TheEventHint2 = 18,
    TheEventHint3 = 19,
    Happiness = 20,
    HappinessAoe = 21,
};

// The server's record of one hint: "hint_type" and "status" (whether it is completed).
struct HintStepStatus {
    HintType StepType = HintType::None;
    bool IsCompleted = false;
};

}  // namespace fd
