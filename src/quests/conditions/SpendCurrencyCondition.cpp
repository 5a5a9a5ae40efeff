/*
 * Adds the price type and the required count to what CurrencyFlowCondition takes from a prototype
 * or copies to a target. The base part runs first, and an object of another kind gets only that
 * part.
 */
#include "quests/conditions/SpendCurrencyCondition.h"

namespace fd {

void SpendCurrencyCondition::InitFromPrototype(const ICondition& prototype) {
    CurrencyFlowCondition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const ISpendCurrencyCondition*>(&prototype)) {
        m_priceType = same->PriceType();
        m_requiredNumber = same->RequiredCount();
    }
}

void SpendCurrencyCondition::CopyMembers(ICondition& target) const {
    CurrencyFlowCondition::CopyMembers(target);
    if (auto* same = dynamic_cast<ISpendCurrencyCondition*>(&target)) {
        same->PriceType(m_priceType);
        same->RequiredCount(m_requiredNumber);
    }
}

}  // namespace fd
