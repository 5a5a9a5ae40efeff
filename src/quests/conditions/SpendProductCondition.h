#pragma once

#include "quests/conditions/StockChangeCondition.h"

namespace fd {

// Achieved when the warehouse stock of ProductId ("value_1") has fallen by RequiredNumber
// ("value_2") in total; a saved state carries the id and the amount spent. The stock is cached at
// the start; each warehouse change carrying the product adds what lies below the cache, and the
// cache always takes the new count, so a rise is not counted. Currencies are not in the
// warehouse and never advance. Requirement (ProductId, required, spent).
class SpendProductCondition final
    : public StockChangeCondition<ISpendProductCondition, StockDirection::Fall> {};

}  // namespace fd
