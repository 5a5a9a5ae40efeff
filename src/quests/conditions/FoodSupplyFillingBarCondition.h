#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// Achieved after the food supply bar was filled completely TargetFilledBarCount ("value_1") times.
// The saved state carries the times filled ("value_1"). It announces no progress.
class FoodSupplyFillingBarCondition : public CountingCondition, public IFoodSupplyFillingBarCondition {
public:
    int TargetFilledBarCount() const override { return m_requiredNumber; }
    void TargetFilledBarCount(int value) override { m_requiredNumber = value; }
    // Whether the count is at the goal.
    bool IsConditionComplete() const { return m_currentNumber >= m_requiredNumber; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_requiredNumber); }
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    std::string Description() const override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IFoodSupplyFillingBarCondition>();
    }
    void CopyMembers(ICondition& target) const override;
};

}  // namespace fd
