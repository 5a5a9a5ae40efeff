/*
 * Converts conditions and condition groups between JSON and their structs, with the same keys in
 * both directions. A group hands its "unlock_conditions" to the reader and writer of single
 * conditions.
 */
#include "data/conditions/ConditionDataJson.h"

#include "core/collections/SerializebleKeyValuePairJson.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

// Members are filled in place and in this order, so a read that throws midway can leave the
// earlier ones already changed.
void from_json(const nlohmann::json& json, ConditionData& value) {
    if (!json.is_object()) {
        throw JsonSerializationError(std::string("a condition must be a JSON object, not ") +
                                     json.type_name());
    }
    ReadMember(json, "condition_id", value.ConditionId);
    ReadMember(json, "condition_type", value.ConditionType);
    ReadMember(json, "params", value.ServerParams);
}

void to_json(nlohmann::json& json, const ConditionData& value) {
    // Starting from a new object drops whatever the target held before.
    json = nlohmann::json::object();
    json["condition_id"] = value.ConditionId;
    json["condition_type"] = value.ConditionType;
    json["params"] = value.ServerParams;
}

void from_json(const nlohmann::json& json, ConditionGroup& value) {
    if (!json.is_object()) {
        throw JsonSerializationError(std::string("a condition group must be a JSON object, not ") +
                                     json.type_name());
    }
    ReadMember(json, "id", value.Id);
    ReadMember(json, "allow_condition_index", value.AllowConditionIndex);
    // Each element goes through the condition reader above, so one entry that is not an object
    // fails the whole group.
    ReadMember(json, "unlock_conditions", value.ConditionData);
}

void to_json(nlohmann::json& json, const ConditionGroup& value) {
    json = nlohmann::json::object();
    json["id"] = value.Id;
    json["allow_condition_index"] = value.AllowConditionIndex;
    json["unlock_conditions"] = value.ConditionData;
}

}  // namespace fd
