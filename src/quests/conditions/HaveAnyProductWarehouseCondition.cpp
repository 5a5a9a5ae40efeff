/*
 * Achieves the condition once the player's total of warehouse products reaches the required count.
 * No current count is stored here: UnitsHeld asks the player's resources each time, for the start
 * test, the listener and the requirement alike. Listening begins only when the start test fails.
 */
#include "quests/conditions/HaveAnyProductWarehouseCondition.h"

#include <array>

#include "contracts/player/PlayerResourceSignals.h"
#include "core/localization/LocalizationUtils.h"
#include "player/IPlayerResources.h"

namespace fd {

void HaveAnyProductWarehouseCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IHaveAnyProductWarehouseCondition*>(&prototype)) {
        m_requiredCount = same->RequiredCount();
    }
}

void HaveAnyProductWarehouseCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IHaveAnyProductWarehouseCondition*>(&target)) {
        same->RequiredCount(m_requiredCount);
    }
}

int HaveAnyProductWarehouseCondition::UnitsHeld() const {
    const auto* wallet = Service<IPlayerResources>();
    // Without the resources service the total counts as 0, so a positive goal stays unmet.
    return wallet != nullptr ? wallet->ProductsCount() : 0;
}

void HaveAnyProductWarehouseCondition::StartEvaluateCondition() {
    m_listener.Disconnect();
    if (UnitsHeld() >= m_requiredCount) {
        IsAchived(true);
        return;
    }
    if (auto* changed = Service<SignalWarehouseProductsAmountChanged>()) {
        m_listener = changed->AddListener([this] {
            if (UnitsHeld() < m_requiredCount) {
                // Still short, so the listener stays: with a goal of 10, 9 units announce progress
                // and 10 finish.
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

Requirement HaveAnyProductWarehouseCondition::GetConditionRequirement() const {
    // Once achieved, the goal stands in for the live total, so spending products cannot lower it:
    // goal 20 with 5 left still gives (0, 20, 20).
    return {0, m_requiredCount, IsAchived() ? m_requiredCount : UnitsHeld()};
}

std::string HaveAnyProductWarehouseCondition::Description() const {
    const std::array<FormatArg, 1> args{m_requiredCount};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
