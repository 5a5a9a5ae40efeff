#pragma once

#include <vector>

namespace fd {

// The kinds of quest reward chain; the claim request names them in lower case.
enum class QuestChainRewardType { Daily = 0, Weekly = 1, Level = 2 };

// The state of one step of a reward chain.
enum class QuestChainRewardState {
    None = -1,
    CurrentUnavailable = 0,
    Unavailable = 1,
    Available = 2,
    Claimed = 3
};

// One step of the player's reward chain.
struct ChainRewardState {
    int Index = 0;                                               // "index"
    QuestChainRewardState Status = QuestChainRewardState::None;  // "status"
};

// The player's progress in one chain of quest rewards.
struct ChainRewardsState {
    int CurrentPoints = 0;                      // "current_points"
    int CurrentIndex = 0;                       // "current_index": the step now being earned
    std::vector<ChainRewardState> ChainStates;  // "chain"

    void AddPoints(int value) { CurrentPoints += value; }
};

}  // namespace fd
