#pragma once

#include <memory>
#include <string>

#include "city/mapobjects/TradeRecords.h"
#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// Achieved after RequiredNumber ("value_2") orders completed at the desk of Type ("value_1"; None
// counts every desk, ship orders included). The saved state carries the type and the count.
class CompleteOrderByDeskCondition : public CountingCondition, public ICompleteOrderByDeskTypeCondition {
public:
    int RequiredNumber() const override { return m_requiredNumber; }
    void RequiredNumber(int value) override { m_requiredNumber = value; }
    int CurrentNumber() const { return m_currentNumber; }
    void CurrentNumber(int value) { m_currentNumber = value; }
    OrderDeskType Type() const override { return m_type; }
    void Type(OrderDeskType value) override { m_type = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    std::string Description() const override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<ICompleteOrderByDeskTypeCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void ReadType();

    OrderDeskType m_type = OrderDeskType::None;
};

}  // namespace fd
