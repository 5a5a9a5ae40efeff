/*
 * Tracks one balance, either a warehouse product or a currency, until it reaches the required
 * count. The product id decides the currency type, and that type selects both the getter in
 * ReadStock and the signal in StartEvaluateCondition, so the two switches must agree. The start
 * reads the stock first and connects only when it is short; TestGoal then handles each reported
 * change.
 */
#include "quests/conditions/HaveResourcesCondition.h"

#include <array>
#include <utility>
#include <vector>

#include "contracts/player/PlayerResourceSignals.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/localization/TranslationTable.h"
#include "player/IPlayerResources.h"
#include "quests/conditions/ResourceConditionSupport.h"
#include "vocabulary/Id.h"

namespace fd {

void HaveResourcesCondition::DeriveCurrencyType() {
    // Without the resources service the type stays as it was, initially Unknown, which the
    // switches below treat as a warehouse product.
    if (const auto* wallet = Service<IPlayerResources>()) {
        m_currencyType = wallet->GetCurrencyTypeByProductID(m_productId);
    }
}

void HaveResourcesCondition::InitServerBalanceData() {
    ReadIntParameter("value_1", m_productId);
    ReadIntParameter("value_2", m_requiredCount);
    // This must follow the reading of value_1, because the type is looked up from m_productId.
    DeriveCurrencyType();
}

void HaveResourcesCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_productId);
    ReadIntParameter("value_2", m_currentNumber);
    // The saved state can carry its own product id, so the type is derived again to match it.
    DeriveCurrencyType();
}

void HaveResourcesCondition::InitAchievedStateData() {
    Condition::InitAchievedStateData();
    m_currentNumber = m_requiredCount;
}

void HaveResourcesCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IHaveResourcesCondition*>(&prototype)) {
        m_requiredCount = same->RequiredCount();
        m_productId = same->ProductId();
        // The type is copied along with the id, so a condition made from a prototype needs no
        // lookup. The current count is not taken over.
        m_currencyType = same->CurrencyType();
    }
}

void HaveResourcesCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IHaveResourcesCondition*>(&target)) {
        same->RequiredCount(m_requiredCount);
        same->ProductId(m_productId);
        same->CurrencyType(m_currencyType);
    }
}

int HaveResourcesCondition::ReadStock() const {
    const auto* wallet = Service<IPlayerResources>();
    if (wallet == nullptr) {
        return m_currentNumber;
    }
    switch (m_currencyType) {
        // Unknown means that the id is no currency, so the stock is looked up by product id.
        case fd::CurencyType::Unknown: return wallet->GetProductCount(Id<Product>(m_productId));
        case fd::CurencyType::Coins: return wallet->SoftCurrency();
        case fd::CurencyType::Bucks: return wallet->HardCurrency();
        case fd::CurencyType::Key: return wallet->KeyCurrency();
        case fd::CurencyType::Bricks: return wallet->BrickCurrency();
        // A type without a getter here returns the count already held, so assigning the result
        // changes nothing.
        default: return m_currentNumber;
    }
}

// Connects to a currency signal whose handler takes a single int; S must match the balance
// ReadStock reads for m_currencyType.
template <typename S>
void HaveResourcesCondition::ListenTo() {
    if (auto* signal = Service<S>()) {
        m_listener = signal->AddListener([this](int amount) {
            // The shown count is refreshed before TestGoal, since TestGoal may announce progress
            // and the panel should then find the new number. The goal itself is tested against the
            // signal's amount.
            m_currentNumber = ReadStock();
            TestGoal(amount);
        });
    }
}

void HaveResourcesCondition::StartEvaluateCondition() {
    m_listener.Disconnect();
    m_currentNumber = ReadStock();
    if (m_currentNumber >= m_requiredCount) {
        IsAchived(true);
        return;
    }
    switch (m_currencyType) {
        case fd::CurencyType::Unknown:
            if (auto* products = Service<SignalOnProductsStateChanged>()) {
                m_listener = products->AddListener([this](const std::vector<std::pair<int, int>>& stock) {
                    // One report can list several products. With product 7 watched, a report of 3,
                    // 7 and 9 skips 3, tests at 7 and stops; a report without 7 changes nothing.
                    for (const auto& [product, amount] : stock) {
                        if (product == m_productId) {
                            m_currentNumber = ReadStock();
                            TestGoal(m_currentNumber);
                            return;
                        }
                    }
                });
            }
            break;
        case fd::CurencyType::Coins: ListenTo<SignalOnSoftCurrencyStateChanged>(); break;
        case fd::CurencyType::Bucks: ListenTo<SignalOnHardCurrencyStateChanged>(); break;
        case fd::CurencyType::Key: ListenTo<SignalOnGoldCurrencyStateChanged>(); break;
        case fd::CurencyType::Bricks: ListenTo<SignalOnBricksCurrencyStateChanged>(); break;
        default: break;  // the other currencies never change after the start
    }
}

void HaveResourcesCondition::TestGoal(int value) {
    if (value < m_requiredCount) {
        if (auto* update = Service<AchievementConditionUpdateSignal>()) {
            update->Dispatch();
        }
        return;
    }
    // Listening ends before the condition is achieved, so further changes of the stock no longer
    // reach it.
    m_listener.Disconnect();
    IsAchived(true);
}

std::string HaveResourcesCondition::Description() const {
    const auto* table = Service<localization::TranslationTable>();
    if (table == nullptr) {
        // The item's name comes from the table, so without it the text is empty rather than half
        // filled.
        return {};
    }
    const std::array<FormatArg, 2> args{m_requiredCount,
                                        ResourceItemName(*table, Service<IPlayerResources>(), m_productId)};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
