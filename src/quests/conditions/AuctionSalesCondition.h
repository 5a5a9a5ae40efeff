#pragma once

#include "quests/conditions/AuctionCondition.h"

namespace fd {

// Achieved by SalesCount ("value_1") lots sold at the auction, as the city statistics report them: nothing in
// the game announces an auction event, so the kind listens to nothing. Reading the local state takes the city
// statistics' AuctionSellItemsCount as the count and achieves the condition at the goal (the count then shows
// the goal). The saved state carries the count ("value_1"), lowered to the goal. Starting it changes nothing.
// Requirement (0, goal, count); the description is the base text, unformatted.
class AuctionSalesCondition : public AuctionCondition<IAuctionSalesCondition, AuctionStatistic::SoldItems> {
public:
    int SalesCount() const override { return m_requiredNumber; }
    void SalesCount(int value) override { m_requiredNumber = value; }
};

}  // namespace fd
