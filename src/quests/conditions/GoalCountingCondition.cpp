/*
 * Shares the steps of counting toward a goal: m_count is tested against m_goal, held there once
 * reached, and formatted into the description.
 */
#include "quests/conditions/GoalCountingCondition.h"

#include "city/map/CityRecords.h"
#include "city/map/IUserCity.h"
#include "core/localization/LocalizationUtils.h"
#include "player/IPlayerProfile.h"

namespace fd {

void GoalCountingCondition::InitAchievedStateData() {
    Condition::InitAchievedStateData();
    m_count = m_goal;
}

bool GoalCountingCondition::TestGoal() {
    if (m_count < m_goal) {
        return false;
    }
    // An overshoot is cut before the condition is achieved: with a goal of 5 and a count of 7, it
    // ends at 5.
    m_count = m_goal;
    m_listener.Disconnect();
    IsAchived(true);
    return true;
}

void GoalCountingCondition::DispatchUpdate() const {
    if (auto* update = Service<AchievementConditionUpdateSignal>()) {
        update->Dispatch();
    }
}

const CityStatistics* GoalCountingCondition::CityStatistics() const {
    const auto* profile = Service<IPlayerProfile>();
    if (profile == nullptr) {
        return nullptr;
    }
    // The result points into the city and the local shared_ptr ends on return, so callers must not
    // keep it.
    const std::shared_ptr<IUserCity> city = profile->UserCity();
    return city != nullptr ? &city->CityStatistics() : nullptr;
}

std::string GoalCountingCondition::CountOverGoalDescription() const {
    const FormatArg args[] = {m_count, m_goal};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
