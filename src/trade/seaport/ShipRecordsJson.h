#pragma once

// The JSON readers of the seaport's ship balance and the player's last ship orders. A member that
// is null or absent keeps its default; a member of the wrong kind fails the read of its record.
// Only .cpp files include this header.

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "contracts/player/OrderDeskRecords.h"
#include "trade/seaport/ShipRecords.h"

namespace fd {

void from_json(const nlohmann::json& json, ShipRequirements& value);
void from_json(const nlohmann::json& json, ShipOrder& value);
void from_json(const nlohmann::json& json, ShipData& value);
void from_json(const nlohmann::json& json, ShipLastOrderData& value);

// The ships of the "/v1/game/ship" answer; a ship that cannot be read is logged and left out.
std::vector<std::shared_ptr<ShipData>> ReadShips(const nlohmann::json& json);
// The entries of the "/v1/user/ship" answer; an entry that cannot be read is logged and left out.
std::vector<ShipLastOrderData> ReadShipLastOrders(const nlohmann::json& json);

}  // namespace fd
