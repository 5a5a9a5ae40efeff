#pragma once

#include <memory>

#include "quests/achievements/Achievement.h"
#include "quests/achievements/AchievementModels.h"
#include "quests/conditions/Condition.h"

// Achievement entries as the panel shows them, built from a condition with a fixed requirement.
namespace fd::test {

// A condition whose requirement is fixed: `current` of `needed`.
class FixedCondition final : public Condition {
public:
    FixedCondition(int current, int needed) : m_current(current), m_needed(needed) {}
    void InitServerBalanceData() override {}
    void InitLocalStateData() override {}
    void StartEvaluateCondition() override {}
    Requirement GetConditionRequirement() const override { return {0, m_needed, m_current}; }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override { return nullptr; }

private:
    int m_current;
    int m_needed;
};

// A player's entry of achievement `id` in group `groupKey` with one fixed condition.
inline std::shared_ptr<UserAchievement> AchievementEntry(int id, bool earned, bool awardTaken, int groupKey,
                                                         int current, int needed) {
    auto achievement = std::make_shared<Achievement>();
    achievement->AchievementID = id;
    achievement->AchiveConditions.push_back(std::make_shared<FixedCondition>(current, needed));
    auto entry = std::make_shared<UserAchievement>();
    entry->BalanceID(id);
    entry->IsEarned(earned);
    entry->AwardTaken(awardTaken ? 1 : 0);
    entry->GroupKey(groupKey);
    entry->InitWithProgress(achievement);
    return entry;
}

}  // namespace fd::test
