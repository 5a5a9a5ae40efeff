#pragma once

#include <memory>
#include <string>

#include "platform/signals/Signal.h"
#include "quests/conditions/Condition.h"
#include "quests/conditions/IConditionKinds.h"
#include "vocabulary/PriceType.h"

namespace fd {

// Achieved when the stock of ProductId ("value_1": a warehouse product or a currency) has grown by
// RequiredNumber ("value_2") from the start on; a saved state carries the id and the amount
// obtained. The stock is cached at the start; a warehouse change carrying the product, or a wallet
// change of the id's currency (cache + amount), counts what lies above the cache, and the cache
// always takes the new value, so a fall is not counted and a later rise counts again. Workers (571)
// are neither in the warehouse nor a currency kind, and never advance. Requirement (ProductId,
// required, obtained).
class ObtainSourceCondition final : public Condition, public IObtainSourceCondition {
public:
    Id<Product> ProductId() const override { return m_productId; }
    void ProductId(Id<Product> value) override { m_productId = value; }
    int RequiredNumber() const override { return m_requiredNumber; }
    void RequiredNumber(int value) override { m_requiredNumber = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitAchievedStateData() override;
    void InitLocalStateData() override {}
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override {
        return {m_productId.Value(), m_requiredNumber, m_currentNumber};
    }
    // {0} the number to reach, {1} the product's or currency's text.
    std::string Description() const override;
    void Dispose() override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IObtainSourceCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void ReadProductId();
    void Check(int stock);

    Id<Product> m_productId;
    int m_requiredNumber = 0;
    int m_currentNumber = 0;
    int m_cachedStock = 0;
    PriceType m_currencyKind = PriceType::None;
    signals::ScopedConnection m_products;
    signals::ScopedConnection m_currency;
};

}  // namespace fd
