/*
 * Counts how far the stock of one product moves in a single direction, chosen at compile time:
 * Rise for obtaining, Fall for spending. StartEvaluateCondition caches the stock and then listens;
 * Check turns each new stock into a movement against the cache, adds it if it goes the right way
 * and passes the result to Progressed. A Rise condition also follows currency changes when its id
 * stands for a currency.
 */
#include "quests/conditions/StockChangeCondition.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "contracts/player/PlayerResourceSignals.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/localization/TranslationTable.h"
#include "player/IPlayerResources.h"
#include "quests/conditions/ResourceConditionSupport.h"

namespace fd {

template <typename Kind, StockDirection Direction>
void StockChangeCondition<Kind, Direction>::ReadProductId() {
    int id = m_productId.Value();
    ReadIntParameter("value_1", id);
    m_productId = id;
}

template <typename Kind, StockDirection Direction>
void StockChangeCondition<Kind, Direction>::InitServerBalanceData() {
    ReadProductId();
    ReadIntParameter("value_2", m_requiredNumber);
}

template <typename Kind, StockDirection Direction>
void StockChangeCondition<Kind, Direction>::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadProductId();
    // The saved "value_2" is the progress, while the balance record's "value_2" is the goal.
    ReadIntParameter("value_2", m_currentNumber);
}

template <typename Kind, StockDirection Direction>
void StockChangeCondition<Kind, Direction>::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const Kind*>(&prototype)) {
        // The id and the goal are taken over, but not the progress.
        m_productId = same->ProductId();
        m_requiredNumber = same->RequiredNumber();
    }
}

template <typename Kind, StockDirection Direction>
void StockChangeCondition<Kind, Direction>::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<Kind*>(&target)) {
        same->ProductId(m_productId);
        same->RequiredNumber(m_requiredNumber);
    }
}

template <typename Kind, StockDirection Direction>
void StockChangeCondition<Kind, Direction>::StartEvaluateCondition() {
    StopListening();
    const auto* wallet = Service<IPlayerResources>();
    // The cache must be set before the listeners, since Check measures the first change against
    // it. Without a wallet it starts at 0, so a Rise condition counts the whole first stock
    // reported.
    m_cachedStock = wallet != nullptr ? wallet->GetProductCount(m_productId) : 0;
    if constexpr (Direction == StockDirection::Rise) {
        m_currencyKind = wallet != nullptr ? wallet->GetCurrencyPriceTypeByProductID(m_productId.Value())
                                           : PriceType::None;
    }
    StartCounting([this] {
        ListenTo<SignalOnProductsStateChanged>([this](const std::vector<std::pair<int, int>>& stock) {
            for (const auto& [product, amount] : stock) {
                // Only the first pair with this id is used; a change that does not list the
                // product calls no Check.
                if (product == m_productId.Value()) {
                    Check(amount);
                    return;
                }
            }
        });
        if constexpr (Direction == StockDirection::Rise) {
            ListenTo<SignalOnCurrencyStateChanged>([this](int amount, PriceType type) {
                // An id without a currency has the kind None, and the first test keeps it from
                // matching a signal of type None.
                if (m_currencyKind != PriceType::None && type == m_currencyKind) {
                    // The signal's amount is treated as a change, so it is added to the cache to
                    // give Check a new total: 10 cached and an amount of 5 make 15, which counts
                    // as a rise of 5. A negative amount lowers the cache and adds no progress.
                    Check(AddToCount(m_cachedStock, amount));
                }
            });
        }
    });
}

template <typename Kind, StockDirection Direction>
void StockChangeCondition<Kind, Direction>::Check(int stock) {
    // From 10 to 4, Fall moves 6 and Rise moves -6, which is not counted. The subtraction is done
    // in 64 bits so that it cannot overflow.
    const std::int64_t moved = Direction == StockDirection::Rise ? std::int64_t{stock} - m_cachedStock
                                                                 : std::int64_t{m_cachedStock} - stock;
    if (moved > 0) {
        m_currentNumber = AddToCount(m_currentNumber, moved);
    }
    // The cache follows moves in the other direction too: after 10 and 4, a stock of 6 is a rise
    // of 2 for Rise, although it is still below 10.
    m_cachedStock = stock;
    Progressed(true);
}

template <typename Kind, StockDirection Direction>
std::string StockChangeCondition<Kind, Direction>::Description() const {
    const auto* table = Service<localization::TranslationTable>();
    if (table == nullptr) {
        return {};
    }
    const std::array<FormatArg, 2> args{
        m_requiredNumber, ResourceItemName(*table, Service<IPlayerResources>(), m_productId.Value())};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

// The template's members are defined in this source file, so each pair of kind and direction used
// elsewhere must be instantiated here, or its methods are missing at link time.
template class StockChangeCondition<IObtainSourceCondition, StockDirection::Rise>;
template class StockChangeCondition<ISpendProductCondition, StockDirection::Fall>;

}  // namespace fd
