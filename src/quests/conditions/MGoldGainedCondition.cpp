/*
 * Reads the goal of the two currency conditions from their server data and carries it between
 * condition objects. The goal sits in the inherited m_requiredNumber. Each class passes it on
 * through its own interface, so a prototype or target that lacks that interface is left without
 * it.
 */
#include "quests/conditions/MGoldGainedCondition.h"

#include <string>

#include "core/logging/Logging.h"

namespace fd {

template <typename BalanceSignal>
void CurrencyBalanceCondition<BalanceSignal>::InitServerBalanceData() {
    ReadIntParameter("value_1", m_requiredNumber);
    FD_LOG(LoggingChannel::Debug, GoalLogText() + std::to_string(m_requiredNumber));
}

// The template member is defined in this source file, so a further signal type needs its own line
// here, or the linker finds no InitServerBalanceData for it.
template class CurrencyBalanceCondition<SignalOnSoftCurrencyStateChanged>;
template class CurrencyBalanceCondition<SignalOnHardCurrencyStateChanged>;

void MGoldGainedCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IGoldGainedCondition*>(&prototype)) {
        m_requiredNumber = same->CountGoldToAchieve();
    }
}

void MGoldGainedCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IGoldGainedCondition*>(&target)) {
        same->CountGoldToAchieve(m_requiredNumber);
    }
}

void MPremiumGoldGainedCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IPremiumGoldGainedCondition*>(&prototype)) {
        m_requiredNumber = same->CountPremiumGoldToAchieve();
    }
}

void MPremiumGoldGainedCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IPremiumGoldGainedCondition*>(&target)) {
        same->CountPremiumGoldToAchieve(m_requiredNumber);
    }
}

}  // namespace fd
