/*
 * Counts completed orders towards a goal, optionally only those of one desk type. The type and the
 * goal come from the balance data or a prototype, the progress from the saved state. Once started,
 * the condition hears every completed order and adds one for each whose type matches.
 */
#include "quests/conditions/CompleteOrderByDeskCondition.h"

#include <array>

#include "city/mapobjects/OrderSignals.h"
#include "city/mapobjects/TradeRecords.h"
#include "core/localization/LocalizationUtils.h"

namespace fd {

void CompleteOrderByDeskCondition::ReadType() {
    // The reader fills an int, so the enum passes through a local that starts with the present
    // type.
    auto type = static_cast<int>(m_type);
    ReadIntParameter("value_1", type);
    m_type = static_cast<OrderDeskType>(type);
}

void CompleteOrderByDeskCondition::InitServerBalanceData() {
    ReadType();
    ReadIntParameter("value_2", m_requiredNumber);
}

void CompleteOrderByDeskCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadType();
    // The same key holds the goal in the balance data and the progress in the saved state.
    ReadIntParameter("value_2", m_currentNumber);
}

void CompleteOrderByDeskCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const ICompleteOrderByDeskTypeCondition*>(&prototype)) {
        m_requiredNumber = same->RequiredNumber();
        m_type = same->Type();
    }
}

void CompleteOrderByDeskCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<ICompleteOrderByDeskTypeCondition*>(&target)) {
        same->RequiredNumber(m_requiredNumber);
        same->Type(m_type);
    }
}

void CompleteOrderByDeskCondition::StartEvaluateCondition() {
    if (StartAtGoal()) {
        return;
    }
    if (auto* completed = Service<SignalOrderCompleted>()) {
        Listen(completed->AddListener([this](const std::shared_ptr<OrderDeskSlotData>& slot) {
            // A missing slot is treated as type None, so it counts only when the condition itself
            // accepts every desk.
            const OrderDeskType type = slot != nullptr ? slot->OrderType : OrderDeskType::None;
            if (m_type != OrderDeskType::None && m_type != type) {
                return;
            }
            Add(1, true);
        }));
    }
}

std::string CompleteOrderByDeskCondition::Description() const {
    // The text receives the goal alone, not the progress.
    const std::array<FormatArg, 1> args{m_requiredNumber};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
