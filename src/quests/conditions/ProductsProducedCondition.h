#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// Achieved when Amount ("value_2") of the product ProductType ("value_1") were collected from
// production buildings (a skipped slot counts like a collected one). A quest keeps the count in
// its saved "value_2" (lowered to the goal); an achievement takes it from the city statistics.
// The test runs at each counted collection and on the local state, not at the start: a restored
// count at the goal waits for the next collection. In progress once something was counted or a
// production of the product started. Requirement (ProductType, Amount, count).
class ProductsProducedCondition final : public CountingCondition,
                                        public IProductsProducedCondition,
                                        public IConditionWithProgress {
public:
    int ProductType() const override { return m_productType; }
    void ProductType(int value) override { m_productType = value; }
    int Amount() const override { return m_requiredNumber; }
    void Amount(int value) override { m_requiredNumber = value; }
    bool IsInProgress() const override { return m_isInProgress; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitLocalStateData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override {
        return {m_productType, m_requiredNumber, m_currentNumber};
    }
    // {0} count, {1} Amount, {2} the product's name.
    std::string Description() const override;
    void Dispose() override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IProductsProducedCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void OnCollected(int productId, int amount);
    void MarkInProgress();

    int m_productType = 0;
    bool m_isInProgress = false;
    signals::ScopedConnection m_productionStart;
};

// Achieved when CountProducedProducts ("value_1") products of any kind were collected; every unit
// counts. No progress is saved; an achievement takes the total of the city statistics (without a
// test). Requirement (0, goal, count); description {0} count, {1} goal.
class MProductsTotalProducedCondition final : public CountingCondition,
                                              public IProductsTotalProducedCondition {
public:
    int CountProducedProducts() const override { return m_requiredNumber; }
    void CountProducedProducts(int value) override { m_requiredNumber = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_requiredNumber); }
    void InitLocalStateData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    std::string Description() const override { return CountOverGoalDescription(); }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IProductsTotalProducedCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void OnCollected(int amount);
};

// Achieved when UniqueProductsCountToAchieve ("value_1") products were collected: it counts every
// unit, as the total does, not distinct products. No progress is saved; an achievement counts the
// total of the city statistics as one collection. Requirement (0, goal, 0): the UI shows no count.
// Description {0} count, {1} goal.
class MUniqueProductsAmountProducedCondition final : public CountingCondition,
                                                     public IUniqueProductsAmountProducedCondition {
public:
    int UniqueProductsCountToAchieve() const override { return m_requiredNumber; }
    void UniqueProductsCountToAchieve(int value) override { m_requiredNumber = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_requiredNumber); }
    void InitLocalStateData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {0, m_requiredNumber, 0}; }
    std::string Description() const override { return CountOverGoalDescription(); }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IUniqueProductsAmountProducedCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void OnCollected(int amount);
};

}  // namespace fd
