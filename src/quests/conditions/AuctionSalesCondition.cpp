/*
 * Measures lots sold at the auction against a goal. The goal must be known before the saved count
 * is read, since it caps that count; the city statistic later replaces the count when the local
 * state is read.
 */
#include "quests/conditions/AuctionSalesCondition.h"

#include <algorithm>

#include "city/map/CityRecords.h"
#include "city/map/IUserCity.h"

namespace fd {

void AuctionSalesCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_count);
    // A saved 9 with a goal of 6 becomes 6.
    m_count = std::min(m_count, m_goal);
}

void AuctionSalesCondition::InitAchievedStateData() {
    Condition::InitAchievedStateData();
    m_count = m_goal;
}

void AuctionSalesCondition::InitLocalStateData() {
    const auto* city = Service<IUserCity>();
    if (city == nullptr) {
        return;
    }
    const CityStatistics* statistics = &city->CityStatistics();
    // The statistic overrides the saved count even when it is lower: 4 saved and 3 reported gives
    // 3.
    m_count = statistics->AuctionSellItemsCount;
    if (m_count >= m_goal) {
        m_count = m_goal;
        IsAchived(true);
    }
}

void AuctionSalesCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IAuctionSalesCondition*>(&prototype)) {
        m_goal = same->SalesCount();
    }
}

void AuctionSalesCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IAuctionSalesCondition*>(&target)) {
        same->SalesCount(m_goal);
    }
}

}  // namespace fd
