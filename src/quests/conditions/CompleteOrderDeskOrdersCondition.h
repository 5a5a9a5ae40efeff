#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// Achieved after RequiredNumber ("value_2") completions of the order OrderId ("value_1"; 0 counts
// every order, ship orders included). The saved state carries the order id and the count.
class CompleteOrderDeskOrdersCondition : public CountingCondition, public ICompleteOrderDeskOrdersCondition {
public:
    int RequiredNumber() const override { return m_requiredNumber; }
    void RequiredNumber(int value) override { m_requiredNumber = value; }
    int CurrentNumber() const { return m_currentNumber; }
    void CurrentNumber(int value) { m_currentNumber = value; }
    int OrderId() const override { return m_orderId; }
    void OrderId(int value) override { m_orderId = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    std::string Description() const override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<ICompleteOrderDeskOrdersCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    int m_orderId = 0;
};

}  // namespace fd
