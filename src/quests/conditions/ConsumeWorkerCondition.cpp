/*
 * Counts used workers from the negative changes that the wallet signal reports. The balance record
 * sets the goal and the saved state the count; StartEvaluateCondition compares the two before it
 * listens, so a condition already at its goal is announced at the start.
 */
#include "quests/conditions/ConsumeWorkerCondition.h"

#include <cstdint>

#include "contracts/player/PlayerResourceSignals.h"
#include "quests/conditions/ResourceConditionSupport.h"

namespace fd {

void ConsumeWorkerCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_currentNumber);
}

void ConsumeWorkerCondition::InitAchievedStateData() {
    Condition::InitAchievedStateData();
    m_currentNumber = m_requiredCount;
}

void ConsumeWorkerCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IConsumeWorkerCondition*>(&prototype)) {
        m_requiredCount = same->RequiredCount();
        m_currentNumber = same->CurrentNumber();
    }
}

void ConsumeWorkerCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IConsumeWorkerCondition*>(&target)) {
        same->RequiredCount(m_requiredCount);
        same->CurrentNumber(m_currentNumber);
    }
}

void ConsumeWorkerCondition::StartEvaluateCondition() {
    m_listener.Disconnect();
    if (m_currentNumber >= m_requiredCount) {
        IsAchived(true);
    }
    if (auto* workers = Service<SignalOnAvailableWorkersCurrencyStateChanged>()) {
        m_listener = workers->AddListener([this](int amount) {
            if (amount >= 0) {
                return;
            }
            // An amount of -2 adds 2: with 3 used of 5 the count becomes 5 and the condition is
            // achieved. The amount is widened before the minus because the smallest int has no
            // positive counterpart in 32 bits.
            m_currentNumber = AddToCount(m_currentNumber, -std::int64_t{amount});
            if (m_currentNumber >= m_requiredCount) {
                IsAchived(true);
            }
        });
    }
}

}  // namespace fd
