#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// The city statistic an auction kind reads.
enum class AuctionStatistic {
    EarnedCoins,     // AuctionEarnedCoins, added to the count
    SpentCoins,      // AuctionSpendCoins, added to the count
    PurchasedItems,  // AuctionPurchasedItemsCount, taken as the count
    SoldItems,       // AuctionSellItemsCount, taken as the count
};

// The auction kinds: achieved by a goal ("value_1") reached by one statistic of the city, as the
// city statistics report it: nothing in the game announces an auction event, so the kinds listen
// to nothing. Reading the local state adds the coin statistics to the count (and tells an open
// achievements panel of the progress in every case) or takes the lot statistics as the count, and
// achieves the condition at the goal (the count then shows the goal). The saved state carries the
// count ("value_1"), lowered to the goal except for the lots bought. Starting it changes nothing.
// Requirement (0, goal, count); the description is the base text, formatted with the count and the
// goal for the coin statistics and unformatted for the lot statistics. `Kind` is the kind's
// interface; the kind's class names the goal as its interface does.
template <typename Kind, AuctionStatistic Statistic>
class AuctionCondition : public CountingCondition, public Kind {
public:
    void InitServerBalanceData() override { ReadIntParameter("value_1", m_requiredNumber); }
    void InitServerStatesData() override;
    void InitLocalStateData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override {}
    std::string Description() const override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override { return NewInstanceOf<Kind>(); }
    void CopyMembers(ICondition& target) const override;
};

// Made once, in AuctionCondition.cpp.
extern template class AuctionCondition<IAuctionGetCoinsCondition, AuctionStatistic::EarnedCoins>;
extern template class AuctionCondition<IAuctionSpendCoinsCondition, AuctionStatistic::SpentCoins>;
extern template class AuctionCondition<IAuctionPurchaseCondition, AuctionStatistic::PurchasedItems>;
extern template class AuctionCondition<IAuctionSalesCondition, AuctionStatistic::SoldItems>;

}  // namespace fd
