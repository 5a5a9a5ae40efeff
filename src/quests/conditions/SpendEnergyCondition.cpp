/*
 * Counts the energy a player spends by watching the balance fall. StartEvaluateCondition caches
 * the balance and listens; each new balance goes to OnBalance, which adds a drop to the count,
 * moves the cache and either announces progress or achieves the condition.
 */
#include "quests/conditions/SpendEnergyCondition.h"

#include <array>
#include <cstdint>

#include "contracts/player/PlayerResourceSignals.h"
#include "core/localization/LocalizationUtils.h"
#include "player/IPlayerResources.h"
#include "quests/conditions/ResourceConditionSupport.h"

namespace fd {

void SpendEnergyCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_currentNumber);
}

void SpendEnergyCondition::InitAchievedStateData() {
    Condition::InitAchievedStateData();
    // A condition already achieved shows its full goal as spent.
    m_currentNumber = m_requiredNumber;
}

void SpendEnergyCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const ISpendEnergyCondition*>(&prototype)) {
        m_requiredNumber = same->RequiredNumber();
    }
}

void SpendEnergyCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<ISpendEnergyCondition*>(&target)) {
        same->RequiredNumber(m_requiredNumber);
    }
}

void SpendEnergyCondition::StartEvaluateCondition() {
    m_listener.Disconnect();
    const auto* wallet = Service<IPlayerResources>();
    // The cache is read anew at each start, so a change made while nothing listened is not
    // counted.
    m_cachedEnergy = wallet != nullptr ? wallet->EnergyCurrency() : 0;
    if (m_currentNumber >= m_requiredNumber) {
        IsAchived(true);
        return;
    }
    if (auto* energy = Service<SignalOnEnergyCurrencyStateChanged>()) {
        m_listener = energy->AddListener([this](int balance) { OnBalance(balance); });
    }
}

void SpendEnergyCondition::OnBalance(int balance) {
    if (balance < m_cachedEnergy) {
        // With 50 cached, a balance of 42 adds 8; a rise to 47 adds nothing, and 45 then adds 2.
        // The 64-bit difference cannot overflow.
        m_currentNumber = AddToCount(m_currentNumber, std::int64_t{m_cachedEnergy} - balance);
    }
    m_cachedEnergy = balance;
    if (m_currentNumber < m_requiredNumber) {
        if (auto* update = Service<AchievementConditionUpdateSignal>()) {
            update->Dispatch();
        }
        return;
    }
    // Stop listening before announcing, so that no later balance adds to a finished count.
    m_listener.Disconnect();
    IsAchived(true);
}

std::string SpendEnergyCondition::Description() const {
    const std::array<FormatArg, 1> args{m_requiredNumber};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
