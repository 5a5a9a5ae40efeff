/*
 * Measures coins earned at the auction against a goal. The goal must be set before the saved count
 * is read, because it caps that count; reading the local state then adds the city statistic and
 * marks the condition achieved at the goal.
 */
#include "quests/conditions/AuctionGetCoinsCondition.h"

#include <algorithm>
#include <array>

#include "city/map/CityRecords.h"
#include "city/map/IUserCity.h"
#include "core/localization/LocalizationUtils.h"

namespace fd {

void AuctionGetCoinsCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_count);
    // With a goal of 100, a saved 120 is kept as 100.
    m_count = std::min(m_count, m_goal);
}

void AuctionGetCoinsCondition::InitAchievedStateData() {
    Condition::InitAchievedStateData();
    m_count = m_goal;
}

void AuctionGetCoinsCondition::InitLocalStateData() {
    const auto* city = Service<IUserCity>();
    if (city == nullptr) {
        return;
    }
    const CityStatistics* statistics = &city->CityStatistics();
    // With 40 saved and 70 earned the count is 110, which a goal of 100 cuts back to 100. Each
    // further call adds the statistic again.
    m_count += statistics->AuctionEarnedCoins;
    if (m_count >= m_goal) {
        m_count = m_goal;
        IsAchived(true);
    }
    if (auto* update = Service<AchievementConditionUpdateSignal>()) {
        update->Dispatch();
    }
}

void AuctionGetCoinsCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IAuctionGetCoinsCondition*>(&prototype)) {
        m_goal = same->GetCoinsCount();
    }
}

void AuctionGetCoinsCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IAuctionGetCoinsCondition*>(&target)) {
        same->GetCoinsCount(m_goal);
    }
}

std::string AuctionGetCoinsCondition::Description() const {
    const std::array<FormatArg, 2> args{m_count, m_goal};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
