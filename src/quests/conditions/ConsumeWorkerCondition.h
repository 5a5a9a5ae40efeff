#pragma once

#include <memory>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "platform/signals/Signal.h"
#include "quests/conditions/Condition.h"

namespace fd {

// Achieved when the player has used RequiredCount ("value_1") workers; a saved state carries the
// workers used in "value_1". Every drop of the available workers that the wallet reports adds to
// the count (the new totals it also reports are not drops). It listens from the start until it is
// disposed, also once achieved, and each use at or past the goal achieves it again; it announces
// no progress. Requirement (0, required, used).
class ConsumeWorkerCondition final : public Condition, public IConsumeWorkerCondition {
public:
    int RequiredCount() const override { return m_requiredCount; }
    void RequiredCount(int value) override { m_requiredCount = value; }
    int CurrentNumber() const override { return m_currentNumber; }
    void CurrentNumber(int value) override { m_currentNumber = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_requiredCount); }
    void InitServerStatesData() override;
    void InitAchievedStateData() override;
    void InitLocalStateData() override {}
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {0, m_requiredCount, m_currentNumber}; }
    void Dispose() override { m_listener.Disconnect(); }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IConsumeWorkerCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    int m_requiredCount = 0;
    int m_currentNumber = 0;
    signals::ScopedConnection m_listener;
};

}  // namespace fd
