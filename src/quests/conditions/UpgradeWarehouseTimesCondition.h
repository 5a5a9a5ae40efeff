#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// Counts the upgrades of the warehouse's capacity up to RequiredNumber ("value_1"); the saved
// state keeps the count in "value_1". Requirement (0, RequiredNumber, count).
class UpgradeWarehouseTimesCondition : public CountingCondition, public IUpgradeWarehouseTimesCondition {
public:
    int RequiredNumber() const override { return m_requiredNumber; }
    void RequiredNumber(int value) override { m_requiredNumber = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_requiredNumber); }
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {0, m_requiredNumber, m_currentNumber}; }
    // {0} the goal.
    std::string Description() const override {
        return FormatDescription(-1, {std::to_string(m_requiredNumber)});
    }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IUpgradeWarehouseTimesCondition>();
    }
    void CopyMembers(ICondition& target) const override;
};

}  // namespace fd
