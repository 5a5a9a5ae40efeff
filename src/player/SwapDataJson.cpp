#include "player/SwapDataJson.h"

#include <string>

#include "data/conditions/ConditionDataJson.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

namespace {

void RequireObject(const nlohmann::json& json, const char* what) {
    if (!json.is_object()) {
        throw JsonSerializationError(std::string(what) + " is not a JSON object");
    }
}

}  // namespace

void from_json(const nlohmann::json& json, SwapRules& value) {
    RequireObject(json, "a swap rule");
    ReadMember(json, "object_type", value.SwapObjectType);
    ReadMember(json, "rule_type", value.SwapRuleType);
}

void from_json(const nlohmann::json& json, SwapGameBuildingsData& value) {
    RequireObject(json, "a building swap");
    ReadMember(json, "source_building_id", value.SourceBuildingId);
    ReadMember(json, "target_building_id", value.TargetBuildingId);
    ReadMember(json, "swap_rules", value.SwapRules);
    ReadMember(json, "conditions_on", value.TriggerConditions);
}

void from_json(const nlohmann::json& json, SwappedPlayerBuildingsData& value) {
    RequireObject(json, "a swapped building");
    ReadMember(json, "source_building_id", value.SourceBuildingId);
    ReadMember(json, "target_building_id", value.TargetBuildingId);
    ReadMember(json, "swap_rules", value.SwapRules);
}

}  // namespace fd
