#pragma once

#include "quests/conditions/AuctionCondition.h"

namespace fd {

// Achieved by PurchaseCount ("value_1") lots bought at the auction, as the city statistics report them:
// nothing in the game announces an auction event, so the kind listens to nothing. Reading the local state
// takes the city statistics' AuctionPurchasedItemsCount as the count and achieves the condition at the goal
// (the count then shows the goal). The saved state carries the count ("value_1"), as saved. Starting it
// changes nothing. Requirement (0, goal, count); the description is the base text, unformatted.
class AuctionPurchaseCondition
    : public AuctionCondition<IAuctionPurchaseCondition, AuctionStatistic::PurchasedItems> {
public:
    int PurchaseCount() const override { return m_requiredNumber; }
    void PurchaseCount(int value) override { m_requiredNumber = value; }
};

}  // namespace fd
