#include "quests/conditions/CountingCondition.h"

#include <algorithm>

namespace fd {

void CountingCondition::InitAchievedStateData() {
    Condition::InitAchievedStateData();
    m_currentNumber = m_requiredNumber;
}

bool CountingCondition::StartAtGoal() {
    m_listeners.DisconnectAll();
    if (m_currentNumber < m_requiredNumber) {
        return false;
    }
    IsAchived(true);
    return true;
}

void CountingCondition::Add(int amount, bool announce) {
    m_currentNumber += amount;
    if (m_currentNumber < m_requiredNumber) {
        if (announce) {
            if (auto* update = Service<AchievementConditionUpdateSignal>()) {
                update->Dispatch();
            }
        }
        return;
    }
    m_listeners.DisconnectAll();
    IsAchived(true);
}

int CountingCondition::ShownCount() const {
    return std::clamp(m_currentNumber, 0, std::max(m_requiredNumber, 0));
}

}  // namespace fd
