#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// Achieved after RequiredProductAmount ("value_2") units of RequiredProductId ("value_1") bought
// at the bazaar's top line: a purchase of that product adds its count. The saved state carries the
// product id and the amount. It announces no progress below the goal. Requirement (product id,
// goal, amount).
class BazaarPurchaseProductCondition : public CountingCondition, public IBazaarPurchaseProductCondition {
public:
    int RequiredProductAmount() const override { return m_requiredNumber; }
    void RequiredProductAmount(int value) override { m_requiredNumber = value; }
    int RequiredProductId() const override { return m_productId; }
    void RequiredProductId(int value) override { m_productId = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    std::string Description() const override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IBazaarPurchaseProductCondition>();
    }
    void CopyMembers(ICondition& target) const override;
    int RequirementId() const override { return m_productId; }

private:
    int m_productId = 0;
};

}  // namespace fd
