#pragma once

// Readers of the slot configuration ("/v1/game/factory-slots"). Only .cpp files include this
// header. Numbers are read with their range checked; "slots" must be a list (null or absent is
// none).

#include <nlohmann/json.hpp>

#include "contracts/data/shop/BuildingSlotData.h"

namespace fd {

void from_json(const nlohmann::json& json, SlotData& value);
void from_json(const nlohmann::json& json, BuildingSlotData& value);

}  // namespace fd
