#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// Achieved after RequiredNumber ("value_1") completed orders: every completion counts, ship orders
// and order-desk orders alike. The saved state carries the count ("value_1").
class CompleteSeaportOrderCondition : public CountingCondition, public ICompleteSeaportOrderCondition {
public:
    int RequiredNumber() const override { return m_requiredNumber; }
    void RequiredNumber(int value) override { m_requiredNumber = value; }
    int CurrentNumber() const { return m_currentNumber; }
    void CurrentNumber(int value) { m_currentNumber = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_requiredNumber); }
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    std::string Description() const override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<ICompleteSeaportOrderCondition>();
    }
    void CopyMembers(ICondition& target) const override;
};

}  // namespace fd
