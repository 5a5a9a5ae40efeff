#include "contracts/analytics/IQueltAnalytics.h"

// The price and reward item forms of the analytics contract live in core, below every unit that
// reports a spend or a gain.

#include <optional>
#include <utility>

#include "vocabulary/Price.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace {

// The currencies a price reports, in order: soft, hard, keys. A part the price does not need is
// left out.
template <typename Report>
void ForEachCurrency(const Price& price, Report&& report) {
    if (price.IsNeedSoft()) {
        report(CurencyType::Coins, price.SoftPrice);
    }
    if (price.IsNeedHard()) {
        report(CurencyType::Bucks, price.HardPrice);
    }
    if (price.IsNeedKey()) {
        report(CurencyType::Key, price.KeysPrice);
    }
}

// The currency a reward item's kind stands for; none for products, bricks and the other kinds.
std::optional<CurencyType> CurrencyOf(WorthType type) {
    switch (type) {
        case WorthType::Soft: return CurencyType::Coins;
        case WorthType::Hard: return CurencyType::Bucks;
        case WorthType::Key: return CurencyType::Key;
        case WorthType::Energy: return CurencyType::Energy;
        case WorthType::Workers: return CurencyType::Workers;
        default: return std::nullopt;
    }
}

}  // namespace

void IQueltAnalytics::OnPlayerCurrenciesDecrease(const Price& price, CurrenciesSpendingPlace place,
                                                 const std::string& target) {
    ForEachCurrency(price, [&](CurencyType currency, int amount) {
        OnPlayerCurrenciesDecrease(currency, amount, place, target);
    });
}

void IQueltAnalytics::OnPlayerCurrenciesIncrease(const Price& price, AwardSourcePlace place,
                                                 const std::string& /*target*/) {
    ForEachCurrency(price, [&](CurencyType currency, int amount) {
        OnPlayerCurrenciesIncrease(currency, amount, place);
    });
}

void IQueltAnalytics::OnPlayerCurrenciesDecrease(const WorthData& item, CurrenciesSpendingPlace place,
                                                 const std::string& target) {
    if (const auto currency = CurrencyOf(item.Type)) {
        OnPlayerCurrenciesDecrease(*currency, item.Amount, place, target);
    }
}

void IQueltAnalytics::OnPlayerCurrenciesIncrease(const WorthData& item, AwardSourcePlace place,
                                                 const std::string& /*target*/) {
    if (const auto currency = CurrencyOf(item.Type)) {
        OnPlayerCurrenciesIncrease(*currency, item.Amount, place);
    }
}

}  // namespace fd
