/*
 * Counts warehouse capacity upgrades by adding one for each signal heard, with the goal taken from
 * the balance data or a prototype and the count from the saved state.
 */
#include "quests/conditions/UpgradeWarehouseTimesCondition.h"

#include "contracts/ui/hud/SignalWarehouseCapacityUpgrade.h"

namespace fd {

void UpgradeWarehouseTimesCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    // The saved "value_1" is the count, whereas the same key in the balance data is the goal;
    // reading it into m_requiredNumber would overwrite the goal.
    ReadIntParameter("value_1", m_currentNumber);
}

void UpgradeWarehouseTimesCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IUpgradeWarehouseTimesCondition*>(&prototype)) {
        m_requiredNumber = same->RequiredNumber();
    }
}

void UpgradeWarehouseTimesCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IUpgradeWarehouseTimesCondition*>(&target)) {
        same->RequiredNumber(m_requiredNumber);
    }
}

void UpgradeWarehouseTimesCondition::StartEvaluateCondition() {
    StartCounting([this] { ListenTo<SignalWarehouseCapacityUpgrade>([this] { CountOne(); }); });
}

}  // namespace fd
