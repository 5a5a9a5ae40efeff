/*
 * Counts every completed order towards a goal. It hears the same signal as the conditions that
 * filter by desk type or order id, but ignores the slot it delivers. The goal and the restored
 * progress are in place before StartEvaluateCondition subscribes.
 */
#include "quests/conditions/CompleteSeaportOrderCondition.h"

#include <array>

#include "city/mapobjects/OrderSignals.h"
#include "core/localization/LocalizationUtils.h"

namespace fd {

void CompleteSeaportOrderCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    // Writes the progress only, so the goal must come from the balance data or a prototype.
    ReadIntParameter("value_1", m_currentNumber);
}

void CompleteSeaportOrderCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const ICompleteSeaportOrderCondition*>(&prototype)) {
        m_requiredNumber = same->RequiredNumber();
    }
}

void CompleteSeaportOrderCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<ICompleteSeaportOrderCondition*>(&target)) {
        same->RequiredNumber(m_requiredNumber);
    }
}

void CompleteSeaportOrderCondition::StartEvaluateCondition() {
    if (StartAtGoal()) {
        return;
    }
    if (auto* signal = Service<SignalOrderCompleted>()) {
        // The slot parameter is unnamed because it is not read; a null slot counts too.
        Listen(signal->AddListener([this](const std::shared_ptr<OrderDeskSlotData>&) { Add(1, true); }));
    }
}

std::string CompleteSeaportOrderCondition::Description() const {
    const std::array<FormatArg, 1> args{m_requiredNumber};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
