#pragma once

#include "quests/conditions/StockChangeCondition.h"

namespace fd {

// Achieved when the stock of ProductId ("value_1": a warehouse product or a currency) has grown by
// RequiredNumber ("value_2") from the start on; a saved state carries the id and the amount
// obtained. The stock is cached at the start; a warehouse change carrying the product, or a wallet
// change of the id's currency (cache + amount), counts what lies above the cache, and the cache
// always takes the new value, so a fall is not counted and a later rise counts again. Workers (571)
// are neither in the warehouse nor a currency kind, and never advance. Requirement (ProductId,
// required, obtained).
class ObtainSourceCondition final
    : public StockChangeCondition<IObtainSourceCondition, StockDirection::Rise> {};

}  // namespace fd
