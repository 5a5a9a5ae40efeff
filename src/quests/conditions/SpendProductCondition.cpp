/*
 * Counts how much of one product leaves the player's stock. The id and the amounts come from the
 * balance record, the saved state or a prototype, and StartEvaluateCondition caches the stock
 * before it listens. OnStock compares each new amount with that cache, counts the drops and
 * achieves the condition at the goal.
 */
#include "quests/conditions/SpendProductCondition.h"

#include <array>
#include <utility>
#include <vector>

#include "core/localization/LocalizationUtils.h"
#include "platform/localization/TranslationTable.h"
#include "player/IPlayerResources.h"
#include "player/PlayerResourceSignals.h"
#include "quests/conditions/ResourceConditionSupport.h"

namespace fd {

void SpendProductCondition::ReadProductId() {
    // The id is held in a wrapper read through Value(), so the parameter is read into a plain int
    // and then assigned back.
    int id = m_productId.Value();
    ReadIntParameter("value_1", id);
    m_productId = id;
}

void SpendProductCondition::InitServerBalanceData() {
    ReadProductId();
    ReadIntParameter("value_2", m_requiredNumber);
}

void SpendProductCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadProductId();
    // "value_2" is the amount already spent here, but the goal in the balance record.
    ReadIntParameter("value_2", m_currentNumber);
}

void SpendProductCondition::InitAchievedStateData() {
    Condition::InitAchievedStateData();
    m_currentNumber = m_requiredNumber;
}

void SpendProductCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const ISpendProductCondition*>(&prototype)) {
        m_productId = same->ProductId();
        m_requiredNumber = same->RequiredNumber();
    }
}

void SpendProductCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<ISpendProductCondition*>(&target)) {
        same->ProductId(m_productId);
        same->RequiredNumber(m_requiredNumber);
    }
}

void SpendProductCondition::StartEvaluateCondition() {
    m_listener.Disconnect();
    const auto* wallet = Service<IPlayerResources>();
    m_cachedStock = wallet != nullptr ? wallet->GetProductCount(m_productId) : 0;
    // A saved count that already meets the goal is settled here, without a listener.
    if (m_currentNumber >= m_requiredNumber) {
        IsAchived(true);
        return;
    }
    if (auto* products = Service<SignalOnProductsStateChanged>()) {
        m_listener = products->AddListener([this](const std::vector<std::pair<int, int>>& stock) {
            // The signal brings pairs of product and amount. The first pair with this id is used
            // and the rest are passed over; a list without the id leaves the count and the cache
            // alone.
            for (const auto& [product, amount] : stock) {
                if (product == m_productId.Value()) {
                    OnStock(amount);
                    return;
                }
            }
        });
    }
}

void SpendProductCondition::OnStock(int count) {
    if (count < m_cachedStock) {
        // A cached 20 followed by 15 adds 5. A rise only moves the cache, so goods gained later
        // and spent again count again.
        m_currentNumber = AddToCount(m_currentNumber, std::int64_t{m_cachedStock} - count);
    }
    m_cachedStock = count;
    if (m_currentNumber < m_requiredNumber) {
        if (auto* update = Service<AchievementConditionUpdateSignal>()) {
            update->Dispatch();
        }
        return;
    }
    m_listener.Disconnect();
    IsAchived(true);
}

std::string SpendProductCondition::Description() const {
    const auto* table = Service<localization::TranslationTable>();
    // The item's name needs the table, so without one the description is empty.
    if (table == nullptr) {
        return {};
    }
    const std::array<FormatArg, 2> args{
        m_requiredNumber, ResourceItemName(*table, Service<IPlayerResources>(), m_productId.Value())};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
