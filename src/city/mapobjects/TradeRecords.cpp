#include "city/mapobjects/TradeRecords.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

namespace fd {
namespace {

int IntMember(const OrderDeskSlotData& slot, std::string_view key) {
    if (!slot.is_object()) {
        return 0;
    }
    const auto member = slot.find(key);
    if (member == slot.end() || !member->is_number_integer()) {
        return 0;
    }
    const auto value = member->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(value);
}

}  // namespace

int OrderDeskSlotId(const OrderDeskSlotData& slot) {
    return IntMember(slot, "id");
}

OrderDeskType OrderDeskSlotType(const OrderDeskSlotData& slot) {
    return static_cast<OrderDeskType>(IntMember(slot, "order_type"));
}

}  // namespace fd
