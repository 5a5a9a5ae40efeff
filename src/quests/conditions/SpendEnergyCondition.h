#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "platform/signals/Signal.h"
#include "quests/conditions/Condition.h"

namespace fd {

// Achieved when the player has spent RequiredNumber ("value_1") energy; a saved state carries the
// energy spent in "value_1". The balance is cached at the start; each new balance below the cache
// adds the drop, and the cache always takes the new balance, so regeneration is not counted.
// Requirement (0, required, spent).
class SpendEnergyCondition final : public Condition, public ISpendEnergyCondition {
public:
    int RequiredNumber() const override { return m_requiredNumber; }
    void RequiredNumber(int value) override { m_requiredNumber = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_requiredNumber); }
    void InitServerStatesData() override;
    void InitAchievedStateData() override;
    void InitLocalStateData() override {}
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {0, m_requiredNumber, m_currentNumber}; }
    // {0} the energy to spend.
    std::string Description() const override;
    void Dispose() override { m_listener.Disconnect(); }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<ISpendEnergyCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void OnBalance(int balance);

    int m_requiredNumber = 0;
    int m_currentNumber = 0;
    int m_cachedEnergy = 0;
    signals::ScopedConnection m_listener;
};

}  // namespace fd
