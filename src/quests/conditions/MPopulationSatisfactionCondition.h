#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "platform/signals/Signal.h"
#include "quests/conditions/Condition.h"

namespace fd {

class IHappinessData;

// Achieved when the city's happiness percent reaches SatisfyLevel ("value_1"): tested at the
// start (after it starts listening) and at each change of the happiness. It keeps no progress of
// its own and announces none. The shown value is the level once reached or achieved, else the
// percent; requirement (0, level, shown value).
class MPopulationSatisfactionCondition : public Condition, public IPopulationSatisfactionCondition {
public:
    int SatisfyLevel() const override { return m_satisfyLevel; }
    void SatisfyLevel(int value) override { m_satisfyLevel = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_satisfyLevel); }
    void InitLocalStateData() override {}
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {0, m_satisfyLevel, ShownValue()}; }
    std::string Description() const override;
    void Dispose() override { m_changed.Disconnect(); }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IPopulationSatisfactionCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    int HappinessPercent(const IHappinessData* happiness) const;
    void OnHappiness(const IHappinessData* happiness);
    int ShownValue() const;

    int m_satisfyLevel = 0;
    signals::ScopedConnection m_changed;
};

}  // namespace fd
