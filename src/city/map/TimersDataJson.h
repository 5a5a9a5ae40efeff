#pragma once

// JSON forms of the timer records. Only .cpp files include this header. A missing or null member
// keeps its default; a member of the wrong kind is a conversion error.

#include <nlohmann/json.hpp>

#include "city/map/TimersData.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

inline void from_json(const nlohmann::json& json, TargetData& value) {
    ReadMember(json, "building_id", value.TypeId);
    ReadMember(json, "building_level", value.Level);
    ReadMember(json, "ship_id", value.ShipId);
    ReadMember(json, "batch_id", value.BatchId);
    if (const auto it = json.find("sector_action_data"); it != json.end() && !it->is_null()) {
        LockedAreaTargetData sector;
        ReadMember(*it, "sector_id", sector.SectorID);
        value.LockedAreaTargetData = sector;
    }
}

inline void to_json(nlohmann::json& json, const TargetData& value) {
    json = nlohmann::json{{"building_id", value.TypeId},
                          {"building_level", value.Level},
                          {"ship_id", value.ShipId},
                          {"batch_id", value.BatchId},
                          {"sector_action_data", nullptr}};
    if (value.LockedAreaTargetData) {
        json["sector_action_data"] = nlohmann::json{{"sector_id", value.LockedAreaTargetData->SectorID}};
    }
}

inline void from_json(const nlohmann::json& json, TimersData& value) {
    ReadMember(json, "id", value.Id);
    ReadMember(json, "action", value.TimerType);
    ReadMember(json, "action_data", value.TargetData);
    ReadMember(json, "need_worker", value.NeedWorker);
    ReadMember(json, "value", value.Duration);
}

inline void from_json(const nlohmann::json& json, ActiveTimersData& value) {
    ReadMember(json, "id", value.Id);
    ReadMember(json, "timer_id", value.TimerId);
    ReadMember(json, "action", value.TimerType);
    ReadMember(json, "map_object_id", value.MapId);
    ReadMember(json, "time", value.TerminationTime);
}

}  // namespace fd
