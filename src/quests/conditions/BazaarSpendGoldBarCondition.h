#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// Achieved after RequiredSpendGoldBarAmount ("value_1") of the key currency spent at the bazaar:
// the price of each top-line product and of each loot box bought. The saved state carries the
// amount ("value_1"). It announces no progress below the goal.
class BazaarSpendGoldBarCondition : public CountingCondition, public IBazaarSpendGoldBarCondition {
public:
    int RequiredSpendGoldBarAmount() const override { return m_requiredNumber; }
    void RequiredSpendGoldBarAmount(int value) override { m_requiredNumber = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_requiredNumber); }
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    std::string Description() const override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IBazaarSpendGoldBarCondition>();
    }
    void CopyMembers(ICondition& target) const override;
};

}  // namespace fd
