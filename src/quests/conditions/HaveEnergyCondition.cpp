/*
 * Achieves the condition when the player's energy reaches the required count. Reached does the
 * work for both the start test and the listener: it refreshes m_currentCount, compares it and ends
 * the listening, while its callers set the achieved flag.
 */
#include "quests/conditions/HaveEnergyCondition.h"

#include <array>

#include "contracts/player/PlayerResourceSignals.h"
#include "core/localization/LocalizationUtils.h"
#include "player/IPlayerResources.h"

namespace fd {

void HaveEnergyCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_currentCount);
}

void HaveEnergyCondition::InitAchievedStateData() {
    Condition::InitAchievedStateData();
    m_currentCount = m_requiredCount;
}

void HaveEnergyCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IHaveEnergyCondition*>(&prototype)) {
        m_requiredCount = same->RequiredCount();
    }
}

void HaveEnergyCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IHaveEnergyCondition*>(&target)) {
        same->RequiredCount(m_requiredCount);
    }
}

bool HaveEnergyCondition::Reached() {
    // Without the resources service the count keeps its last value, such as the saved one, and
    // that value is tested.
    if (const auto* wallet = Service<IPlayerResources>()) {
        m_currentCount = wallet->EnergyCurrency();
    }
    if (m_currentCount < m_requiredCount) {
        return false;
    }
    // The surplus is dropped for display: holding 70 with 50 required shows 50 of 50.
    m_currentCount = m_requiredCount;
    m_listener.Disconnect();
    return true;
}

void HaveEnergyCondition::StartEvaluateCondition() {
    m_listener.Disconnect();
    if (Reached()) {
        IsAchived(true);
        return;
    }
    if (auto* energy = Service<SignalEnergyCurrencyUpdate>()) {
        m_listener = energy->AddListener([this] {
            // Reached has already cut the connection when it returns true, so later energy changes
            // do not run this handler again.
            if (Reached()) {
                IsAchived(true);
            } else if (auto* update = Service<AchievementConditionUpdateSignal>()) {
                update->Dispatch();
            }
        });
    }
}

std::string HaveEnergyCondition::Description() const {
    const std::array<FormatArg, 1> args{m_requiredCount};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
