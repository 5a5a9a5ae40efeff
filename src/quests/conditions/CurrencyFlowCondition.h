#pragma once

#include <cstdint>
#include <string>

#include "quests/conditions/CountingCondition.h"
#include "vocabulary/PriceType.h"

namespace fd {

// The base of the kinds that add up the wallet's changes of one currency in one direction
// (SignalOnCurrencyStateChanged): "value_1" the server's price code of the currency, "value_2"
// the amount to reach; a saved state carries the code and the amount counted. Only the single
// currency flags that the wallet reports ever match (exact equality of the PriceType), so a
// combined code never advances. Requirement (PriceType, required, counted).
class CurrencyFlowCondition : public CountingCondition {
public:
    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void StartEvaluateCondition() override;
    // {0} the amount to reach, {1} the currency's text.
    std::string Description() const override;

protected:
    // The part of a signed change that counts (0 for a change in the other direction).
    virtual std::int64_t Counted(int amount) const = 0;
    int RequirementId() const override { return static_cast<int>(m_priceType); }

    PriceType m_priceType = PriceType::None;

private:
    void ReadPriceCode();
    void OnCurrencyChanged(int amount, PriceType type);
};

}  // namespace fd
