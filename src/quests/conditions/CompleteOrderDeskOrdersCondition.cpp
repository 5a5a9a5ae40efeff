/*
 * Counts completions of one order, or of every order when the id is 0. The id and the goal are
 * loaded first, the saved state may restore the progress, and StartEvaluateCondition then
 * subscribes to the order signal unless StartAtGoal reports that nothing is left to do.
 */
#include "quests/conditions/CompleteOrderDeskOrdersCondition.h"

#include <array>

#include "city/mapobjects/OrderSignals.h"
#include "city/mapobjects/TradeRecords.h"
#include "core/localization/LocalizationUtils.h"

namespace fd {

void CompleteOrderDeskOrdersCondition::InitServerBalanceData() {
    ReadIntParameter("value_1", m_orderId);
    ReadIntParameter("value_2", m_requiredNumber);
}

void CompleteOrderDeskOrdersCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_orderId);
    // Restores the progress from the key that carries the goal in the balance data.
    ReadIntParameter("value_2", m_currentNumber);
}

void CompleteOrderDeskOrdersCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const ICompleteOrderDeskOrdersCondition*>(&prototype)) {
        m_requiredNumber = same->RequiredNumber();
        m_orderId = same->OrderId();
    }
}

void CompleteOrderDeskOrdersCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<ICompleteOrderDeskOrdersCondition*>(&target)) {
        same->RequiredNumber(m_requiredNumber);
        same->OrderId(m_orderId);
    }
}

void CompleteOrderDeskOrdersCondition::StartEvaluateCondition() {
    if (StartAtGoal()) {
        return;
    }
    if (auto* completed = Service<SignalOrderCompleted>()) {
        Listen(completed->AddListener([this](const std::shared_ptr<OrderDeskSlotData>& slot) {
            // With order id 5 only a slot whose Id is 5 passes, and a null slot is skipped. With
            // id 0 the slot is not looked at, so even a null one counts.
            if (m_orderId != 0 && (slot == nullptr || slot->Id != m_orderId)) {
                return;
            }
            Add(1, true);
        }));
    }
}

std::string CompleteOrderDeskOrdersCondition::Description() const {
    const std::array<FormatArg, 1> args{m_requiredNumber};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
