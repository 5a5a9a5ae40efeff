/*
 * Adds up the units of one product bought at the bazaar until a goal amount is reached. Product id
 * and goal come from the balance data or a prototype, the amount so far from the saved state; the
 * purchase listener compares each bought slot with the id and adds the slot's units.
 */
#include "quests/conditions/BazaarPurchaseProductCondition.h"

#include <array>

#include "city/mapobjects/OrderSignals.h"
#include "core/localization/LocalizationUtils.h"
#include "data/config/GameConfigRecords.h"
#include "platform/localization/TranslationTable.h"

namespace fd {

void BazaarPurchaseProductCondition::InitServerBalanceData() {
    ReadIntParameter("value_1", m_productId);
    ReadIntParameter("value_2", m_requiredNumber);
}

void BazaarPurchaseProductCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_productId);
    // The saved state names the product too, so the amount sits under the key that holds the goal
    // in the balance data.
    ReadIntParameter("value_2", m_currentNumber);
}

void BazaarPurchaseProductCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IBazaarPurchaseProductCondition*>(&prototype)) {
        m_requiredNumber = same->RequiredProductAmount();
        m_productId = same->RequiredProductId();
    }
}

void BazaarPurchaseProductCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IBazaarPurchaseProductCondition*>(&target)) {
        same->RequiredProductAmount(m_requiredNumber);
        same->RequiredProductId(m_productId);
    }
}

void BazaarPurchaseProductCondition::StartEvaluateCondition() {
    if (StartAtGoal()) {
        return;
    }
    if (auto* bought = Service<BazaarBuyProductSignal>()) {
        Listen(bought->AddListener([this](const SoukTopSlot& slot) {
            if (slot.ProductId == m_productId) {
                // Units count, not purchases: one slot with a Count of 5 adds 5.
                Add(slot.Count, false);
            }
        }));
    }
}

std::string BazaarPurchaseProductCondition::Description() const {
    // Without a translation table the product name becomes an empty string and the numbers are
    // still formatted.
    const auto* table = Service<localization::TranslationTable>();
    const std::array<FormatArg, 3> args{
        ShownCount(), m_requiredNumber,
        table != nullptr ? LocalizationUtils::GetProductText(*table, m_productId) : std::string()};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
