/*
 * Measures the rise in stock of one product or currency by comparing each new stock with a cached
 * one. StartEvaluateCondition takes the cache and the currency kind, then connects a warehouse and
 * a wallet listener. Both end in Check, which adds any rise to the count, moves the cache and
 * either announces progress or disconnects and achieves.
 */
#include "quests/conditions/ObtainSourceCondition.h"

#include <array>
#include <utility>
#include <vector>

#include "core/localization/LocalizationUtils.h"
#include "platform/localization/TranslationTable.h"
#include "player/IPlayerResources.h"
#include "player/PlayerResourceSignals.h"
#include "quests/conditions/ResourceConditionSupport.h"

namespace fd {

void ObtainSourceCondition::ReadProductId() {
    // The id passes through a plain int because ReadIntParameter fills an int; seeding it with the
    // current id keeps that id if nothing is written.
    int id = m_productId.Value();
    ReadIntParameter("value_1", id);
    m_productId = id;
}

void ObtainSourceCondition::InitServerBalanceData() {
    ReadProductId();
    ReadIntParameter("value_2", m_requiredNumber);
}

void ObtainSourceCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadProductId();
    // The same key holds the goal in the balance data but the obtained amount in a saved state.
    ReadIntParameter("value_2", m_currentNumber);
}

void ObtainSourceCondition::InitAchievedStateData() {
    Condition::InitAchievedStateData();
    m_currentNumber = m_requiredNumber;
}

void ObtainSourceCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IObtainSourceCondition*>(&prototype)) {
        m_productId = same->ProductId();
        m_requiredNumber = same->RequiredNumber();
    }
}

void ObtainSourceCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IObtainSourceCondition*>(&target)) {
        same->ProductId(m_productId);
        same->RequiredNumber(m_requiredNumber);
    }
}

void ObtainSourceCondition::StartEvaluateCondition() {
    // Drops listeners of an earlier start, which would otherwise count each change twice.
    Dispose();
    const auto* wallet = Service<IPlayerResources>();
    m_cachedStock = wallet != nullptr ? wallet->GetProductCount(m_productId) : 0;
    m_currencyKind =
        wallet != nullptr ? wallet->GetCurrencyPriceTypeByProductID(m_productId.Value()) : PriceType::None;
    if (m_currentNumber >= m_requiredNumber) {
        IsAchived(true);
        return;
    }
    if (auto* products = Service<SignalOnProductsStateChanged>()) {
        m_products = products->AddListener([this](const std::vector<std::pair<int, int>>& stock) {
            for (const auto& [product, amount] : stock) {
                if (product == m_productId.Value()) {
                    Check(amount);
                    return;
                }
            }
        });
    }
    if (auto* currency = Service<SignalOnCurrencyStateChanged>()) {
        m_currency = currency->AddListener([this](int amount, PriceType type) {
            // A product without a currency has kind None, so the first test keeps it from matching
            // a signal of that kind.
            if (m_currencyKind != PriceType::None && type == m_currencyKind) {
                // The wallet reports a change while Check expects a whole stock: cache 50 and
                // amount 20 give Check(70).
                Check(AddToCount(m_cachedStock, amount));
            }
        });
    }
}

void ObtainSourceCondition::Check(int stock) {
    if (stock > m_cachedStock) {
        // With cache 10, a stock of 15 adds 5; a fall to 8 adds nothing, and 12 then adds 4.
        // Subtracting in 64 bits avoids int overflow.
        m_currentNumber = AddToCount(m_currentNumber, std::int64_t{stock} - m_cachedStock);
    }
    m_cachedStock = stock;
    if (m_currentNumber < m_requiredNumber) {
        if (auto* update = Service<AchievementConditionUpdateSignal>()) {
            update->Dispatch();
        }
        return;
    }
    Dispose();
    IsAchived(true);
}

std::string ObtainSourceCondition::Description() const {
    const auto* table = Service<localization::TranslationTable>();
    if (table == nullptr) {
        return {};
    }
    const std::array<FormatArg, 2> args{
        m_requiredNumber, ResourceItemName(*table, Service<IPlayerResources>(), m_productId.Value())};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

void ObtainSourceCondition::Dispose() {
    m_products.Disconnect();
    m_currency.Disconnect();
}

}  // namespace fd
