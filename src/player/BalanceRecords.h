#pragma once

#include <nlohmann/json_fwd.hpp>

namespace fd {

// The records of the three small balance holders beside the profile, kept as the server wrote
// them until the services that read them arrive (one JSON object each):
// a business sector ("bss_id") and its cliff cells ("cliffs": [{"x", "y"}]);
using CliffSectorData = nlohmann::json;
// one order desk slot ("id", "level_from", "level_to", "order_type", "position", "bss_id", ...);
using OrderDeskSlotData = nlohmann::json;
// one building swap ("source_building_id", "target_building_id", "swap_rules", "conditions_on").
using SwapGameBuildingsData = nlohmann::json;

}  // namespace fd
