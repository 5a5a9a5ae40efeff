/*
 * Defines two conditions that differ in the signal type given to their common template base, in
 * the interface that exposes the goal and in the log text. The accessors work straight on the
 * inherited m_requiredNumber. A goal set through the interface and one read from the server data
 * therefore replace each other.
 */
#pragma once

#include <memory>

#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CurrencyBalanceCondition.h"

namespace fd {

// Achieved when the soft currency balance reaches CountGoldToAchieve ("value_1").
class MGoldGainedCondition final : public CurrencyBalanceCondition<SignalOnSoftCurrencyStateChanged>,
                                   public IGoldGainedCondition {
public:
    int CountGoldToAchieve() const override { return m_requiredNumber; }
    void CountGoldToAchieve(int value) override { m_requiredNumber = value; }
    void InitFromPrototype(const ICondition& prototype) override;

protected:
    const char* GoalLogText() const override { return "Count gold to achive: "; }
    // The new object is requested by the same interface that CopyMembers casts its target to; with
    // a mismatch the cast would give null and the goal would not be copied.
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IGoldGainedCondition>();
    }
    void CopyMembers(ICondition& target) const override;
};

// Achieved when the hard currency balance reaches CountPremiumGoldToAchieve ("value_1").
class MPremiumGoldGainedCondition final : public CurrencyBalanceCondition<SignalOnHardCurrencyStateChanged>,
                                          public IPremiumGoldGainedCondition {
public:
    int CountPremiumGoldToAchieve() const override { return m_requiredNumber; }
    void CountPremiumGoldToAchieve(int value) override { m_requiredNumber = value; }
    void InitFromPrototype(const ICondition& prototype) override;

protected:
    const char* GoalLogText() const override { return "Count premium gold to achive: "; }
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IPremiumGoldGainedCondition>();
    }
    void CopyMembers(ICondition& target) const override;
};

}  // namespace fd
