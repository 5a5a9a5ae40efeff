#pragma once

namespace fd {

// The player's progress in one chain of quest rewards.
struct ChainRewardsState {
    int CurrentPoints = 0;  // "current_points"
    int CurrentIndex = 0;   // "current_index": the step now being earned

    void AddPoints(int value) { CurrentPoints += value; }
};

}  // namespace fd
