#include "quests/conditions/MGoldGainedCondition.h"

#include <string>

#include "core/logging/Logging.h"

namespace fd {

template <typename BalanceSignal>
void CurrencyBalanceCondition<BalanceSignal>::InitServerBalanceData() {
    ReadIntParameter("value_1", m_goal);
    FD_LOG(LoggingChannel::Debug, GoalLogText() + std::to_string(m_goal));
}

template class CurrencyBalanceCondition<SignalOnSoftCurrencyStateChanged>;
template class CurrencyBalanceCondition<SignalOnHardCurrencyStateChanged>;

void MGoldGainedCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IGoldGainedCondition*>(&prototype)) {
        m_goal = same->CountGoldToAchieve();
    }
}

void MGoldGainedCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IGoldGainedCondition*>(&target)) {
        same->CountGoldToAchieve(m_goal);
    }
}

void MPremiumGoldGainedCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IPremiumGoldGainedCondition*>(&prototype)) {
        m_goal = same->CountPremiumGoldToAchieve();
    }
}

void MPremiumGoldGainedCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IPremiumGoldGainedCondition*>(&target)) {
        same->CountPremiumGoldToAchieve(m_goal);
    }
}

}  // namespace fd
