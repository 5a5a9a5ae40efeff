#pragma once

#include <string>

#include "quests/conditions/CountingCondition.h"

namespace fd {

// The base of the kinds reached at a currency balance: the count is the latest balance that
// BalanceSignal reports (not the coins earned), from the first change after the start; a balance
// equal to the count is ignored, one below the goal (also a lower one) is the new count. Nothing is
// tested at the start and no progress is saved. Description {0} count, {1} goal.
template <typename BalanceSignal>
class CurrencyBalanceCondition : public CountingCondition {
public:
    void InitServerBalanceData() override;
    void StartEvaluateCondition() override {
        StopListening();
        if (auto* signal = Service<BalanceSignal>()) {
            Listen(signal->AddListener([this](int balance) { OnBalance(balance); }));
        }
    }
    std::string Description() const override { return CountOverGoalDescription(); }

protected:
    // What the goal is logged with when it is read.
    virtual const char* GoalLogText() const = 0;

private:
    void OnBalance(int balance) {
        if (balance == m_currentNumber) {
            return;
        }
        m_currentNumber = balance;
        if (!TestGoal()) {
            DispatchUpdate();
        }
    }
};

}  // namespace fd
