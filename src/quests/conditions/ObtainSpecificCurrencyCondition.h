#pragma once

#include <cstdint>
#include <memory>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CurrencyFlowCondition.h"

namespace fd {

// Achieved when the player has obtained RequiredCount of one currency: every addition (above 0)
// that the wallet reports for the condition's PriceType adds its amount.
class ObtainSpecificCurrencyCondition final : public CurrencyFlowCondition,
                                              public IObtainSpecificCurrencyCondition {
public:
    fd::PriceType PriceType() const override { return m_priceType; }
    void PriceType(fd::PriceType value) override { m_priceType = value; }
    int RequiredCount() const override { return m_requiredNumber; }
    void RequiredCount(int value) override { m_requiredNumber = value; }

    void InitFromPrototype(const ICondition& prototype) override;

protected:
    std::int64_t Counted(int amount) const override { return amount > 0 ? amount : 0; }
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IObtainSpecificCurrencyCondition>();
    }
    void CopyMembers(ICondition& target) const override;
};

}  // namespace fd
