/*
 * Gives resource conditions a display name for an item id and an addition that stays within int.
 */
#include "quests/conditions/ResourceConditionSupport.h"

#include <algorithm>
#include <limits>

#include "core/localization/LocalizationUtils.h"
#include "player/IPlayerResources.h"

namespace fd {

std::string ResourceItemName(const localization::TranslationTable& table, const IPlayerResources* wallet,
                             int id) {
    // Without a wallet the id is taken for a product.
    const PriceType kind = wallet != nullptr ? wallet->GetCurrencyPriceTypeByProductID(id) : PriceType::None;
    return kind != PriceType::None ? LocalizationUtils::GetPriceTypeKey(table, kind)
                                   : LocalizationUtils::GetProductText(table, id);
}

int AddToCount(int count, std::int64_t amount) {
    // The sum is made in 64 bits and then limited, so 2147483640 plus 100 gives 2147483647 instead
    // of wrapping to a negative count.
    return static_cast<int>(std::clamp<std::int64_t>(
        std::int64_t{count} + amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace fd
