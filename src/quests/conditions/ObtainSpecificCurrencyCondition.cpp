/*
 * Copies the currency kind and the goal after the base class has copied its part; a prototype or
 * target without the matching interface leaves these two values out of the copy.
 */
#include "quests/conditions/ObtainSpecificCurrencyCondition.h"

namespace fd {

void ObtainSpecificCurrencyCondition::InitFromPrototype(const ICondition& prototype) {
    CurrencyFlowCondition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IObtainSpecificCurrencyCondition*>(&prototype)) {
        m_priceType = same->PriceType();
        m_requiredNumber = same->RequiredCount();
    }
}

void ObtainSpecificCurrencyCondition::CopyMembers(ICondition& target) const {
    CurrencyFlowCondition::CopyMembers(target);
    if (auto* same = dynamic_cast<IObtainSpecificCurrencyCondition*>(&target)) {
        same->PriceType(m_priceType);
        same->RequiredCount(m_requiredNumber);
    }
}

}  // namespace fd
