#pragma once

#include <memory>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "platform/signals/Signal.h"
#include "quests/conditions/Condition.h"

namespace fd {

// Achieved once the player's level reaches TargetUserLevel ("value_1"). The level is tested when
// the condition starts (listening to level-ups first), on its saved and local state, and at every
// level-up; the saved "status" alone does not achieve it. Requirement (0, target + 1, level + 1),
// the level counted up to the target.
class UserLevelAchivedCondition : public Condition, public IUserLevelAchievedCondition {
public:
    int TargetUserLevel() const override { return m_targetUserLevel; }
    void TargetUserLevel(int value) override { m_targetUserLevel = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override { TestLevel(); }
    void InitLocalStateData() override { TestLevel(); }
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override;
    void Dispose() override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IUserLevelAchievedCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    // Whether the level reaches the target; achieves the condition and stops listening when so.
    bool TestLevel();
    void OnLevelUp();

    int m_targetUserLevel = 0;
    int m_currentLevel = 0;
    signals::ScopedConnection m_levelUp;
};

}  // namespace fd
