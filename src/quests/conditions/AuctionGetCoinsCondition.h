#pragma once

#include <memory>
#include <string>

#include "quests/conditions/Condition.h"
#include "quests/conditions/IConditionKinds.h"

namespace fd {

// Achieved by GetCoinsCount ("value_1") coins earned at the auction, as the city statistics report them:
// nothing in the game announces an auction event, so the kind listens to nothing. Reading the local state
// adds the city statistics' AuctionEarnedCoins to the count and achieves the condition at the goal (the count
// then shows the goal). The open achievements panel is told of the progress in every case. The saved state
// carries the count ("value_1"), lowered to the goal. Starting it changes nothing. Requirement (0, goal,
// count); the description is the base text, count and goal.
class AuctionGetCoinsCondition : public Condition, public IAuctionGetCoinsCondition {
public:
    int GetCoinsCount() const override { return m_goal; }
    void GetCoinsCount(int value) override { m_goal = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_goal); }
    void InitServerStatesData() override;
    void InitAchievedStateData() override;
    void InitLocalStateData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override {}
    Requirement GetConditionRequirement() const override { return {0, m_goal, m_count}; }
    std::string Description() const override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IAuctionGetCoinsCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    int m_goal = 0;
    int m_count = 0;
};

}  // namespace fd
