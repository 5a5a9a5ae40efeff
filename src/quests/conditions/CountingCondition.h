#pragma once

#include <utility>

#include "platform/signals/Signal.h"
#include "quests/conditions/Condition.h"

namespace fd {

// The base of the kinds that count game events up to a goal: the goal and the count, the test at
// the start, the step of one event and the listeners, which the kind adds in
// StartEvaluateCondition and which go at the goal and in Dispose (harmless when repeated).
// Requirement (RequirementId, goal, count).
class CountingCondition : public Condition {
public:
    void InitLocalStateData() override {}
    // The base step, then the count becomes the goal.
    void InitAchievedStateData() override;
    Requirement GetConditionRequirement() const override {
        return {RequirementId(), m_requiredNumber, m_currentNumber};
    }
    void Dispose() override { m_listeners.DisconnectAll(); }

protected:
    // Removes the listeners; when the count is at the goal, achieves the condition and returns
    // true, and the kind adds no listener.
    bool StartAtGoal();
    void Listen(signals::Connection connection) { m_listeners += std::move(connection); }
    // Adds `amount` to the count. At the goal the condition is achieved and the listeners go;
    // below it AchievementConditionUpdateSignal is dispatched when `announce`.
    void Add(int amount, bool announce);
    // The count limited to the range 0 to the goal, as the descriptions show it.
    int ShownCount() const;
    // The id the requirement shows.
    virtual int RequirementId() const { return 0; }

    int m_requiredNumber = 0;
    int m_currentNumber = 0;

private:
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
