/*
 * Compares the capacity reported by the energy service with a required amount. The start tests it
 * once and subscribes only if it falls short; each later signal then either sends a progress
 * update or ends the listening and marks the condition achieved.
 */
#include "quests/conditions/ReachEnergyCapacityCondition.h"

#include <array>

#include "contracts/player/PlayerResourceSignals.h"
#include "core/localization/LocalizationUtils.h"
#include "player/IEnergyService.h"

namespace fd {

void ReachEnergyCapacityCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IReachEnergyCapacityCondition*>(&prototype)) {
        m_requiredCount = same->RequiredCount();
    }
}

void ReachEnergyCapacityCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IReachEnergyCapacityCondition*>(&target)) {
        same->RequiredCount(m_requiredCount);
    }
}

int ReachEnergyCapacityCondition::Capacity() const {
    // A missing service reads as 0, so a positive requirement keeps waiting.
    const auto* energy = Service<IEnergyService>();
    return energy != nullptr ? energy->Capacity() : 0;
}

void ReachEnergyCapacityCondition::StartEvaluateCondition() {
    m_listener.Disconnect();
    if (Capacity() >= m_requiredCount) {
        IsAchived(true);
        return;
    }
    if (auto* capacity = Service<SignalEnergyCapacityUpdate>()) {
        m_listener = capacity->AddListener([this] {
            // The signal carries no value, so the capacity is read again. With 120 required, 100
            // sends an update and keeps listening, while 120 achieves.
            if (Capacity() < m_requiredCount) {
                if (auto* update = Service<AchievementConditionUpdateSignal>()) {
                    update->Dispatch();
                }
                return;
            }
            m_listener.Disconnect();
            IsAchived(true);
        });
    }
}

Requirement ReachEnergyCapacityCondition::GetConditionRequirement() const {
    // Once achieved, the progress stays full even if the capacity drops later: with 120 required
    // and 100 now, it still shows 120.
    return {0, m_requiredCount, IsAchived() ? m_requiredCount : Capacity()};
}

std::string ReachEnergyCapacityCondition::Description() const {
    const std::array<FormatArg, 1> args{m_requiredCount};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
