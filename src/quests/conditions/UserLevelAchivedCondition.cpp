/*
 * Achieves its condition by comparing the level in the player's profile with a target. TestLevel
 * does the comparison for the start, the state loading and the level-up signal, and it ends the
 * subscription on success.
 */
#include "quests/conditions/UserLevelAchivedCondition.h"

#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"

namespace fd {

void UserLevelAchivedCondition::InitServerBalanceData() {
    ReadIntParameter("value_1", m_targetUserLevel);
}

void UserLevelAchivedCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const UserLevelAchivedCondition*>(&prototype)) {
        m_targetUserLevel = same->m_targetUserLevel;
    }
}

void UserLevelAchivedCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IUserLevelAchievedCondition*>(&target)) {
        same->TargetUserLevel(m_targetUserLevel);
    }
}

void UserLevelAchivedCondition::StartEvaluateCondition() {
    m_levelUp.Disconnect();
    if (auto* levelUp = Service<UserLevelUpSignal>()) {
        // Subscribing comes before the test so that TestLevel can drop the listener at once when
        // the level is already reached.
        m_levelUp = signals::ScopedConnection(levelUp->AddListener([this] { OnLevelUp(); }));
    }
    TestLevel();
}

bool UserLevelAchivedCondition::TestLevel() {
    auto* profile = Service<IPlayerProfile>();
    if (profile == nullptr) {
        // Without a profile the last known level is kept and nothing is achieved.
        return false;
    }
    m_currentLevel = profile->CurrentLevelData().CurrentLevel();
    if (m_currentLevel < m_targetUserLevel) {
        return false;
    }
    // The shown level stops at the target: with target 5 and player level 7 it becomes 5, so the
    // requirement reads 6 of 6.
    m_currentLevel = m_targetUserLevel;
    m_levelUp.Disconnect();
    IsAchived(true);
    return true;
}

void UserLevelAchivedCondition::OnLevelUp() {
    if (TestLevel()) {
        if (auto* update = Service<AchievementConditionUpdateSignal>()) {
            update->Dispatch();
        }
    }
}

Requirement UserLevelAchivedCondition::GetConditionRequirement() const {
    // With target 4 and level 2 this reports 3 of 5.
    return {0, m_targetUserLevel + 1, m_currentLevel + 1};
}

void UserLevelAchivedCondition::Dispose() {
    m_levelUp.Disconnect();
}

}  // namespace fd
