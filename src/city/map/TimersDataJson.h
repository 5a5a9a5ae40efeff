#pragma once

// JSON forms of the timer records. Only .cpp files include this header. A missing or null member
// keeps its default; a member of the wrong kind is a conversion error.

#include <nlohmann/json.hpp>

#include "city/map/TimersData.h"

namespace fd {

namespace timers_json_detail {
template <typename T>
void ReadOptional(const nlohmann::json& json, const char* key, T& target) {
    const auto found = json.find(key);
    if (found != json.end() && !found->is_null()) {
        found->get_to(target);
    }
}
}  // namespace timers_json_detail

inline void from_json(const nlohmann::json& json, TargetData& value) {
    using timers_json_detail::ReadOptional;
    ReadOptional(json, "building_id", value.TypeId);
    ReadOptional(json, "building_level", value.Level);
    ReadOptional(json, "ship_id", value.ShipId);
    ReadOptional(json, "batch_id", value.BatchId);
}

inline void to_json(nlohmann::json& json, const TargetData& value) {
    json = nlohmann::json{{"building_id", value.TypeId},
                          {"building_level", value.Level},
                          {"ship_id", value.ShipId},
                          {"batch_id", value.BatchId}};
}

inline void from_json(const nlohmann::json& json, TimersData& value) {
    using timers_json_detail::ReadOptional;
    ReadOptional(json, "id", value.Id);
    ReadOptional(json, "action", value.TimerType);
    ReadOptional(json, "action_data", value.TargetData);
    ReadOptional(json, "need_worker", value.NeedWorker);
    ReadOptional(json, "value", value.Duration);
}

inline void from_json(const nlohmann::json& json, ActiveTimersData& value) {
    using timers_json_detail::ReadOptional;
    ReadOptional(json, "id", value.Id);
    ReadOptional(json, "timer_id", value.TimerId);
    ReadOptional(json, "action", value.TimerType);
    ReadOptional(json, "map_object_id", value.MapId);
    ReadOptional(json, "time", value.TerminationTime);
}

}  // namespace fd
