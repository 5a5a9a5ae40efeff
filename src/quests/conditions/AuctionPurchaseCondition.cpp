/*
 * Measures lots bought at the auction against a goal. The saved count is only provisional: reading
 * the local state replaces it with the city statistic, provided the city service is there.
 */
#include "quests/conditions/AuctionPurchaseCondition.h"

#include "city/map/CityRecords.h"
#include "city/map/IUserCity.h"

namespace fd {

void AuctionPurchaseCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    // No cap is applied here, so a saved 8 with a goal of 5 stays 8 until a later step sets the
    // count.
    ReadIntParameter("value_1", m_count);
}

void AuctionPurchaseCondition::InitAchievedStateData() {
    Condition::InitAchievedStateData();
    m_count = m_goal;
}

void AuctionPurchaseCondition::InitLocalStateData() {
    const auto* city = Service<IUserCity>();
    if (city == nullptr) {
        return;
    }
    const CityStatistics* statistics = &city->CityStatistics();
    // Assigned, not added, so repeated reads agree; 7 bought with a goal of 5 ends as 5 and
    // achieved.
    m_count = statistics->AuctionPurchasedItemsCount;
    if (m_count >= m_goal) {
        m_count = m_goal;
        IsAchived(true);
    }
}

void AuctionPurchaseCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IAuctionPurchaseCondition*>(&prototype)) {
        m_goal = same->PurchaseCount();
    }
}

void AuctionPurchaseCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IAuctionPurchaseCondition*>(&target)) {
        same->PurchaseCount(m_goal);
    }
}

}  // namespace fd
