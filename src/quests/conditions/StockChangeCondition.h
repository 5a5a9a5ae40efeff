#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"
#include "vocabulary/PriceType.h"

namespace fd {

// Which changes of a cached stock count: its rises or its falls.
enum class StockDirection { Rise, Fall };

// The kinds reached when the stock of ProductId ("value_1") has moved by RequiredNumber ("value_2")
// in one direction from the start on; a saved state carries the id and the amount counted. The
// stock is cached at the start; a warehouse change carrying the product counts what lies beyond the
// cache in `Direction`, and the cache always takes the new value, so a move the other way is not
// counted. A rise is also counted for a wallet change of the id's currency (cache + amount).
// Requirement (ProductId, required, counted). `Kind` is the kind's interface.
template <typename Kind, StockDirection Direction>
class StockChangeCondition : public CountingCondition, public Kind {
public:
    Id<Product> ProductId() const override { return m_productId; }
    void ProductId(Id<Product> value) override { m_productId = value; }
    int RequiredNumber() const override { return m_requiredNumber; }
    void RequiredNumber(int value) override { m_requiredNumber = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    // {0} the number to reach, {1} the product's or currency's text.
    std::string Description() const override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override { return NewInstanceOf<Kind>(); }
    void CopyMembers(ICondition& target) const override;
    int RequirementId() const override { return m_productId.Value(); }

private:
    void ReadProductId();
    void Check(int stock);

    Id<Product> m_productId;
    int m_cachedStock = 0;
    PriceType m_currencyKind = PriceType::None;
};

// Made once, in StockChangeCondition.cpp.
extern template class StockChangeCondition<IObtainSourceCondition, StockDirection::Rise>;
extern template class StockChangeCondition<ISpendProductCondition, StockDirection::Fall>;

}  // namespace fd
