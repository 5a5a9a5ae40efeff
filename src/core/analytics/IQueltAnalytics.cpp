#include "contracts/analytics/IQueltAnalytics.h"

// The price form of the analytics contract lives in core, below every unit that reports a spend.

#include <utility>

#include "vocabulary/Price.h"

namespace fd {

void IQueltAnalytics::OnPlayerCurrenciesDecrease(const Price& price, CurrenciesSpendingPlace place,
                                                 const std::string& target) {
    const std::pair<bool, std::pair<CurencyType, int>> parts[] = {
        {price.IsNeedSoft(), {CurencyType::Coins, price.SoftPrice}},
        {price.IsNeedHard(), {CurencyType::Bucks, price.HardPrice}},
        {price.IsNeedKey(), {CurencyType::Key, price.KeysPrice}},
        {price.IsNeedBrick(), {CurencyType::Bricks, price.BrickPrice}},
        {price.IsNeedEnergy(), {CurencyType::Energy, price.EnergyPrice}}};
    for (const auto& [needed, part] : parts) {
        if (needed && part.second != 0) {
            OnPlayerCurrenciesDecrease(part.first, part.second, place, target);
        }
    }
}

}  // namespace fd
