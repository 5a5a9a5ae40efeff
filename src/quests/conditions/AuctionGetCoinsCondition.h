#pragma once

#include "quests/conditions/AuctionCondition.h"

namespace fd {

// Achieved by GetCoinsCount ("value_1") coins earned at the auction, as the city statistics report them:
// nothing in the game announces an auction event, so the kind listens to nothing. Reading the local state
// adds the city statistics' AuctionEarnedCoins to the count and achieves the condition at the goal (the count
// then shows the goal). The open achievements panel is told of the progress in every case. The saved state
// carries the count ("value_1"), lowered to the goal. Starting it changes nothing. Requirement (0, goal,
// count); the description is the base text, count and goal.
class AuctionGetCoinsCondition
    : public AuctionCondition<IAuctionGetCoinsCondition, AuctionStatistic::EarnedCoins> {
public:
    int GetCoinsCount() const override { return m_requiredNumber; }
    void GetCoinsCount(int value) override { m_requiredNumber = value; }
};

}  // namespace fd
