#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "platform/signals/Signal.h"
#include "quests/conditions/Condition.h"

namespace fd {

// Achieved when the energy capacity (base and bonus) reaches RequiredCount ("value_1"), tested at
// the start and at each capacity change; the saved state is the base one. Requirement (0,
// required, required when achieved, else the capacity now).
class ReachEnergyCapacityCondition final : public Condition, public IReachEnergyCapacityCondition {
public:
    int RequiredCount() const override { return m_requiredCount; }
    void RequiredCount(int value) override { m_requiredCount = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_requiredCount); }
    void InitLocalStateData() override {}
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override;
    // {0} the capacity to reach.
    std::string Description() const override;
    void Dispose() override { m_listener.Disconnect(); }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IReachEnergyCapacityCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    int Capacity() const;

    int m_requiredCount = 0;
    signals::ScopedConnection m_listener;
};

}  // namespace fd
