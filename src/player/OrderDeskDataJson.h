#pragma once

// The JSON readers of the order desk's slots and the player's order history. A member that is
// null or absent keeps its default; a member of the wrong kind, or a number outside its field's
// range, fails the read of its record. Only .cpp files include this header.

#include <nlohmann/json.hpp>
#include <vector>

#include "contracts/player/OrderDeskRecords.h"

namespace fd {

void from_json(const nlohmann::json& json, OrderScenario& value);
void from_json(const nlohmann::json& json, OrderReward& value);
void from_json(const nlohmann::json& json, OrderRequirement& value);
void from_json(const nlohmann::json& json, OrderDeskSlotData& value);
// A status number without a name is kept as it came.
void from_json(const nlohmann::json& json, OrderStatusData& value);

// The slots of a list answer; a slot that cannot be read is logged (naming `path`) and left out.
std::vector<OrderDeskSlotData> ReadOrderDeskSlots(const nlohmann::json& json, const char* path);
// The entries of the history answer; an entry that cannot be read is logged and left out.
std::vector<OrderStatusData> ReadOrderHistory(const nlohmann::json& json);

}  // namespace fd
