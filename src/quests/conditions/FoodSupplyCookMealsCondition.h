#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// Achieved after RequiredCookMealsAmount ("value_1") meals cooked at the food supply, one per
// answered cooking request of any recipe. The saved state carries the meals cooked ("value_1").
// It announces no progress.
class FoodSupplyCookMealsCondition : public CountingCondition, public IFoodSupplyCookMealsCondition {
public:
    int RequiredCookMealsAmount() const override { return m_requiredNumber; }
    void RequiredCookMealsAmount(int value) override { m_requiredNumber = value; }
    // Whether the count is at the goal.
    bool IsConditionComplete() const { return m_currentNumber >= m_requiredNumber; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_requiredNumber); }
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    std::string Description() const override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IFoodSupplyCookMealsCondition>();
    }
    void CopyMembers(ICondition& target) const override;
};

}  // namespace fd
