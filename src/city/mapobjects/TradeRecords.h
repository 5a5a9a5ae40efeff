#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace fd {

// The records of orders and trade, as far as the code built so far reads them.

// An order desk slot as the server wrote it (player/BalanceRecords.h).
using OrderDeskSlotData = nlohmann::json;

// The desk an order belongs to ("order_type" of an order desk slot); None stands for any desk and
// is what a seaport ship order carries.
enum class OrderDeskType : std::int32_t { None = 0, City = 1, Farm = 2 };

// The order id ("id") of an order desk slot; 0 when the slot has none that fits in an int.
int OrderDeskSlotId(const OrderDeskSlotData& slot);
// The desk type ("order_type") of an order desk slot; None when the slot has none.
OrderDeskType OrderDeskSlotType(const OrderDeskSlotData& slot);

// A loot box of the bazaar: its price in the key currency.
struct BazaarLootBox {
    int BoxPrice = 0;
};

}  // namespace fd
