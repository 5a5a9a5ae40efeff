#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// Achieved after RequiredLootBoxesCount ("value_1") loot boxes bought at the bazaar. The saved
// state carries the count ("value_1"). It announces no progress below the goal.
class BazaarPurchaseLootBoxCondition : public CountingCondition, public IBazaarPurchaseLootBoxCondition {
public:
    int RequiredLootBoxesCount() const override { return m_requiredNumber; }
    void RequiredLootBoxesCount(int value) override { m_requiredNumber = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_requiredNumber); }
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    std::string Description() const override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IBazaarPurchaseLootBoxCondition>();
    }
    void CopyMembers(ICondition& target) const override;
};

}  // namespace fd
