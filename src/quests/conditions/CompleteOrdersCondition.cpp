/*
 * Counts completed character orders towards a goal, with no filter. The progress comes from the
 * saved state and the goal can be taken from a prototype; after the start each signal adds one.
 */
#include "quests/conditions/CompleteOrdersCondition.h"

#include <array>

#include "contracts/citylife/CityLifeSignals.h"
#include "core/localization/LocalizationUtils.h"

namespace fd {

void CompleteOrdersCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_currentNumber);
}

void CompleteOrdersCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const ICompleteOrdersCondition*>(&prototype)) {
        // Only the goal is taken over here, not the count the prototype has reached.
        m_requiredNumber = same->RequiredNumber();
    }
}

void CompleteOrdersCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<ICompleteOrdersCondition*>(&target)) {
        same->RequiredNumber(m_requiredNumber);
    }
}

void CompleteOrdersCondition::StartEvaluateCondition() {
    if (StartAtGoal()) {
        return;
    }
    if (auto* signal = Service<SignalCharacterOrderComplete>()) {
        // The signal carries no order, so there is nothing to filter by and each dispatch counts
        // one.
        Listen(signal->AddListener([this] { Add(1, true); }));
    }
}

std::string CompleteOrdersCondition::Description() const {
    const std::array<FormatArg, 1> args{m_requiredNumber};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
