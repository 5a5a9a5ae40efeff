#pragma once

#include <memory>
#include <string>

#include "platform/signals/Signal.h"
#include "quests/conditions/Condition.h"
#include "quests/conditions/IConditionKinds.h"

namespace fd {

// Achieved when the warehouse stock of ProductId ("value_1") has fallen by RequiredNumber
// ("value_2") in total; a saved state carries the id and the amount spent. The stock is cached at
// the start; each warehouse change carrying the product adds what lies below the cache, and the
// cache always takes the new count, so a rise is not counted. Currencies are not in the
// warehouse and never advance. Requirement (ProductId, required, spent).
class SpendProductCondition final : public Condition, public ISpendProductCondition {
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
    // {0} the number to reach, {1} the product's text.
    std::string Description() const override;
    void Dispose() override { m_listener.Disconnect(); }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<ISpendProductCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void ReadProductId();
    void OnStock(int count);

    Id<Product> m_productId;
    int m_requiredNumber = 0;
    int m_currentNumber = 0;
    int m_cachedStock = 0;
    signals::ScopedConnection m_listener;
};

}  // namespace fd
