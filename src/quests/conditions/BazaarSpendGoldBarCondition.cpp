/*
 * Sums the prices paid at the bazaar toward a goal. Two listeners feed the same count, one for
 * products and one for loot boxes, so a purchase of either kind moves the condition. The goal
 * comes from the balance data or a prototype, the sum so far from the saved state.
 */
#include "quests/conditions/BazaarSpendGoldBarCondition.h"

#include <array>

#include "city/mapobjects/OrderSignals.h"
#include "city/mapobjects/TradeRecords.h"
#include "core/localization/LocalizationUtils.h"
#include "data/config/GameConfigRecords.h"

namespace fd {

void BazaarSpendGoldBarCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_currentNumber);
}

void BazaarSpendGoldBarCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IBazaarSpendGoldBarCondition*>(&prototype)) {
        m_requiredNumber = same->RequiredSpendGoldBarAmount();
    }
}

void BazaarSpendGoldBarCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IBazaarSpendGoldBarCondition*>(&target)) {
        same->RequiredSpendGoldBarAmount(m_requiredNumber);
    }
}

void BazaarSpendGoldBarCondition::StartEvaluateCondition() {
    if (StartAtGoal()) {
        return;
    }
    if (auto* products = Service<BazaarBuyProductSignal>()) {
        // The slot's Price is added once per purchase and not multiplied by its Count: a slot with
        // Count 5 and Price 20 adds 20.
        Listen(products->AddListener([this](const SoukTopSlot& slot) { Add(slot.Price, false); }));
    }
    // Each signal is looked up on its own, so if one is absent the other kind of purchase still
    // counts.
    if (auto* boxes = Service<BazaarBuyLootBoxSignal>()) {
        Listen(boxes->AddListener([this](const BazaarLootBox& box) { Add(box.BoxPrice, false); }));
    }
}

std::string BazaarSpendGoldBarCondition::Description() const {
    const std::array<FormatArg, 2> args{ShownCount(), m_requiredNumber};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
