#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "platform/signals/Signal.h"
#include "quests/conditions/Condition.h"

namespace fd {

// Achieved when the player holds RequiredCount ("value_1") energy: the balance is read at the start
// (it replaces the count saved in "value_1") and at each visible energy change. Once reached the
// count shows the goal, whatever the balance. Requirement (0, required, current).
class HaveEnergyCondition final : public Condition, public IHaveEnergyCondition {
public:
    int RequiredCount() const override { return m_requiredCount; }
    void RequiredCount(int value) override { m_requiredCount = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_requiredCount); }
    void InitServerStatesData() override;
    void InitAchievedStateData() override;
    void InitLocalStateData() override {}
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {0, m_requiredCount, m_currentCount}; }
    // {0} the energy to hold.
    std::string Description() const override;
    void Dispose() override { m_listener.Disconnect(); }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IHaveEnergyCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    // Reads the balance; true (with the count at the goal and the listener gone) when it is reached.
    bool Reached();

    int m_requiredCount = 0;
    int m_currentCount = 0;
    signals::ScopedConnection m_listener;
};

}  // namespace fd
