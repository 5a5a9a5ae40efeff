/*
 * Reads swap rules, building swaps and swapped buildings from JSON. The converters are free
 * functions in the namespace of their types, because nlohmann::json finds from_json by
 * argument-dependent lookup.
 */
#include "player/SwapDataJson.h"

#include <string>

#include "data/conditions/ConditionDataJson.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

void from_json(const nlohmann::json& json, SwapRules& value) {
    RequireJsonObject(json, "a swap rule");
    ReadMember(json, "object_type", value.SwapObjectType);
    ReadMember(json, "rule_type", value.SwapRuleType);
}

// The trigger conditions are read only for this type; their conversion comes from
// ConditionDataJson.h.
void from_json(const nlohmann::json& json, SwapGameBuildingsData& value) {
    RequireJsonObject(json, "a building swap");
    ReadMember(json, "source_building_id", value.SourceBuildingId);
    ReadMember(json, "target_building_id", value.TargetBuildingId);
    ReadMember(json, "swap_rules", value.SwapRules);
    ReadMember(json, "conditions_on", value.TriggerConditions);
}

// Uses the same keys as a building swap for the two ids and the rules, but ignores "conditions_on"
// if present.
void from_json(const nlohmann::json& json, SwappedPlayerBuildingsData& value) {
    RequireJsonObject(json, "a swapped building");
    ReadMember(json, "source_building_id", value.SourceBuildingId);
    ReadMember(json, "target_building_id", value.TargetBuildingId);
    ReadMember(json, "swap_rules", value.SwapRules);
}

}  // namespace fd
