#pragma once

#include <cstdint>
#include <string>

namespace fd {

class IPlayerResources;

namespace localization {
class TranslationTable;
}

// What the kinds of currencies, products and energy share.

// The name under which their descriptions show a product or currency id: the price kind's text
// ("UICommon/PRICE_TYPE_...") for a currency, the product's text ("Product/OBJECT_PRODUCT_{0}")
// for any other id and whenever there is no wallet to tell them apart.
std::string ResourceItemName(const localization::TranslationTable& table, const IPlayerResources* wallet,
                             int id);

// count + amount, held within the range of int (a counter never wraps).
int AddToCount(int count, std::int64_t amount);

}  // namespace fd
