/*
 * Counts loot boxes bought at the bazaar toward a goal. The goal comes from the balance data or a
 * prototype and the count so far from the saved state; once evaluation starts below the goal, a
 * purchase listener raises that count.
 */
#include "quests/conditions/BazaarPurchaseLootBoxCondition.h"

#include <array>

#include "city/mapobjects/OrderSignals.h"
#include "city/mapobjects/TradeRecords.h"
#include "core/localization/LocalizationUtils.h"

namespace fd {

void BazaarPurchaseLootBoxCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    // The same key holds the goal in the balance data and the count here, so the two reads must
    // keep their separate targets.
    ReadIntParameter("value_1", m_currentNumber);
}

void BazaarPurchaseLootBoxCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IBazaarPurchaseLootBoxCondition*>(&prototype)) {
        m_requiredNumber = same->RequiredLootBoxesCount();
    }
}

void BazaarPurchaseLootBoxCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IBazaarPurchaseLootBoxCondition*>(&target)) {
        same->RequiredLootBoxesCount(m_requiredNumber);
    }
}

void BazaarPurchaseLootBoxCondition::StartEvaluateCondition() {
    if (StartAtGoal()) {
        return;
    }
    if (auto* bought = Service<BazaarBuyLootBoxSignal>()) {
        // The box itself is ignored: a purchase counts as one whatever the box costs.
        Listen(bought->AddListener([this](const BazaarLootBox&) { Add(1, false); }));
    }
}

std::string BazaarPurchaseLootBoxCondition::Description() const {
    const std::array<FormatArg, 2> args{ShownCount(), m_requiredNumber};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
