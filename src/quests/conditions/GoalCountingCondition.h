#pragma once

#include "platform/signals/Signal.h"
#include "quests/conditions/Condition.h"

namespace fd {

struct CityStatistics;

// The base of the kinds that count toward a goal: the count stops at the goal, which achieves the
// condition and ends its listening. An achieved saved state sets the count to the goal; the
// requirement is (0, goal, count) unless a kind says otherwise; Dispose ends the listening.
class GoalCountingCondition : public Condition {
public:
    void InitAchievedStateData() override;
    void InitLocalStateData() override {}
    Requirement GetConditionRequirement() const override { return {0, m_goal, m_count}; }
    void Dispose() override { m_listener.Disconnect(); }

protected:
    // When the count reaches the goal: the count becomes the goal, the listening ends and the
    // condition is achieved. True when so.
    bool TestGoal();
    // Tells an open achievements panel that the progress moved.
    void DispatchUpdate() const;
    // The statistics of the player's city; null before the city is loaded.
    const fd::CityStatistics* CityStatistics() const;
    // The description's base text formatted with the count and the goal.
    std::string CountOverGoalDescription() const;

    int m_goal = 0;
    int m_count = 0;
    signals::ScopedConnection m_listener;
};

}  // namespace fd
