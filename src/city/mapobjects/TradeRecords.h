#pragma once

#include "contracts/player/OrderDeskRecords.h"

namespace fd {

// The records of orders and trade, as far as the code built so far reads them. The order desk's
// slot records, statuses and exchange records are contracts (contracts/player/OrderDeskRecords.h).

// A loot box of the bazaar: its price in the key currency.
struct BazaarLootBox {
    int BoxPrice = 0;
};

}  // namespace fd
