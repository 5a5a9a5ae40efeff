/*
 * Implements the auction conditions as one template over a kind's interface and a city statistic.
 * A goal and a saved count are loaded first; reading the local state then brings in the statistic
 * and lets TestGoal decide. The GoalOf and GiveGoal overloads hide the different goal names of the
 * interfaces, so the prototype and copy code is shared. No signal is subscribed to, so progress
 * moves only when state is read.
 */
#include "quests/conditions/AuctionCondition.h"

#include <algorithm>

#include "contracts/city/map/CityRecords.h"
#include "contracts/city/map/IUserCity.h"

namespace fd {
namespace {

constexpr bool IsCoinStatistic(AuctionStatistic statistic) {
    return statistic == AuctionStatistic::EarnedCoins || statistic == AuctionStatistic::SpentCoins;
}

// The switch has no default, so a compiler that checks enum switches can warn when a new statistic
// lacks its field. The final return covers values outside the enumerators.
int StatisticValue(const CityStatistics& statistics, AuctionStatistic statistic) {
    switch (statistic) {
        case AuctionStatistic::EarnedCoins: return statistics.AuctionEarnedCoins;
        case AuctionStatistic::SpentCoins: return statistics.AuctionSpendCoins;
        case AuctionStatistic::PurchasedItems: return statistics.AuctionPurchasedItemsCount;
        case AuctionStatistic::SoldItems: return statistics.AuctionSellItemsCount;
    }
    return 0;
}

// The goal of a condition of each kind, by the name its interface gives it.
int GoalOf(const IAuctionGetCoinsCondition& kind) {
    return kind.GetCoinsCount();
}
// The template picks these by overload on the interface type, so a new kind needs its own GoalOf
// and GiveGoal pair.
void GiveGoal(IAuctionGetCoinsCondition& kind, int goal) {
    kind.GetCoinsCount(goal);
}
int GoalOf(const IAuctionSpendCoinsCondition& kind) {
    return kind.SpendCoinsCount();
}
void GiveGoal(IAuctionSpendCoinsCondition& kind, int goal) {
    kind.SpendCoinsCount(goal);
}
int GoalOf(const IAuctionPurchaseCondition& kind) {
    return kind.PurchaseCount();
}
void GiveGoal(IAuctionPurchaseCondition& kind, int goal) {
    kind.PurchaseCount(goal);
}
int GoalOf(const IAuctionSalesCondition& kind) {
    return kind.SalesCount();
}
void GiveGoal(IAuctionSalesCondition& kind, int goal) {
    kind.SalesCount(goal);
}

}  // namespace

template <typename Kind, AuctionStatistic Statistic>
void AuctionCondition<Kind, Statistic>::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_currentNumber);
    if constexpr (Statistic != AuctionStatistic::PurchasedItems) {
        // The goal must be loaded before this runs: with a goal of 10 a saved 14 becomes 10, but
        // with a goal of 0 any positive count would drop to 0.
        m_currentNumber = std::min(m_currentNumber, m_requiredNumber);
    }
}

template <typename Kind, AuctionStatistic Statistic>
void AuctionCondition<Kind, Statistic>::InitLocalStateData() {
    const auto* city = Service<IUserCity>();
    if (city == nullptr) {
        return;
    }
    const int value = StatisticValue(city->CityStatistics(), Statistic);
    // Coins add up: 30 saved and 20 in the statistic make 50, and a second call would add the 20
    // again. Item counts are replaced, so reading them again gives the same result.
    if constexpr (IsCoinStatistic(Statistic)) {
        m_currentNumber += value;
    } else {
        m_currentNumber = value;
    }
    TestGoal();
    if constexpr (IsCoinStatistic(Statistic)) {
        DispatchUpdate();
    }
}

template <typename Kind, AuctionStatistic Statistic>
void AuctionCondition<Kind, Statistic>::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const Kind*>(&prototype)) {
        m_requiredNumber = GoalOf(*same);
    }
}

template <typename Kind, AuctionStatistic Statistic>
void AuctionCondition<Kind, Statistic>::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<Kind*>(&target)) {
        GiveGoal(*same, m_requiredNumber);
    }
}

template <typename Kind, AuctionStatistic Statistic>
std::string AuctionCondition<Kind, Statistic>::Description() const {
    if constexpr (IsCoinStatistic(Statistic)) {
        return CountOverGoalDescription();
    } else {
        return Condition::Description();
    }
}

// The member bodies live in this source file and the header declares these instantiations extern,
// so a kind left out here would fail at link time.
template class AuctionCondition<IAuctionGetCoinsCondition, AuctionStatistic::EarnedCoins>;
template class AuctionCondition<IAuctionSpendCoinsCondition, AuctionStatistic::SpentCoins>;
template class AuctionCondition<IAuctionPurchaseCondition, AuctionStatistic::PurchasedItems>;
template class AuctionCondition<IAuctionSalesCondition, AuctionStatistic::SoldItems>;

}  // namespace fd
