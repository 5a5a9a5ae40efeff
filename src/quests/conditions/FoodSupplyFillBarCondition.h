#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// Achieved when the food supply bar was filled to RequiredFillBarProgress ("value_1") percent:
// each fill fraction becomes a whole percent, rounded up, and the best percent reached is kept
// (it never decreases). The saved state carries the best percent ("value_1"). It announces no
// progress.
class FoodSupplyFillBarCondition : public CountingCondition, public IFoodSupplyFillBarCondition {
public:
    int RequiredFillBarProgress() const override { return m_requiredNumber; }
    void RequiredFillBarProgress(int value) override { m_requiredNumber = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_requiredNumber); }
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    std::string Description() const override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IFoodSupplyFillBarCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void OnAmountChanged(float fraction);
};

}  // namespace fd
