#pragma once

#include <memory>
#include <string>

#include "contracts/player/PlayerRecords.h"
#include "contracts/quests/conditions/IConditionKinds.h"
#include "platform/signals/Signal.h"
#include "quests/conditions/Condition.h"

namespace fd {

// Achieved while the player holds RequiredCount ("value_2") of ProductId ("value_1"): a warehouse
// product, or coins, hard currency, keys or bricks by their ids. The stock is read when the
// condition starts and again at each change of the watched stock; the other currencies keep the
// saved count. Requirement (ProductId, RequiredCount, current).
class HaveResourcesCondition : public Condition, public IHaveResourcesCondition {
public:
    fd::CurencyType CurrencyType() const override { return m_currencyType; }
    void CurrencyType(fd::CurencyType value) override { m_currencyType = value; }
    int ProductId() const override { return m_productId; }
    void ProductId(int value) override { m_productId = value; }
    int RequiredCount() const override { return m_requiredCount; }
    void RequiredCount(int value) override { m_requiredCount = value; }
    int CurrentNumber() const override { return m_currentNumber; }
    void CurrentNumber(int value) override { m_currentNumber = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitAchievedStateData() override;
    void InitLocalStateData() override {}
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override {
        return {m_productId, m_requiredCount, m_currentNumber};
    }
    // {0} the count to hold, {1} the product's or currency's text.
    std::string Description() const override;
    void Dispose() override { m_listener.Disconnect(); }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IHaveResourcesCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void DeriveCurrencyType();
    // The stock of the condition's currency or product; the saved count for the other kinds.
    int ReadStock() const;
    void TestGoal(int value);
    template <typename S>
    void ListenTo();

    fd::CurencyType m_currencyType = fd::CurencyType::Unknown;
    int m_productId = 0;
    int m_requiredCount = 0;
    int m_currentNumber = 0;
    signals::ScopedConnection m_listener;
};

}  // namespace fd
