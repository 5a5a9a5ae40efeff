/*
 * Maps the timer records to and from their JSON members through the from_json and to_json
 * overloads that nlohmann finds by argument type. TargetData converts both ways and hands its
 * optional detail records to two templates in detail, while TimersData and ActiveTimersData are
 * only read. Nothing but the spelling ties the keys of a from_json to those of its to_json, so a
 * renamed key must change in both.
 */
#pragma once

// JSON forms of the timer records. Only .cpp files include this header. A missing or null member
// keeps its default; a member of the wrong kind is a conversion error.

#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

#include "contracts/city/map/TimersData.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

inline void from_json(const nlohmann::json& json, LockedAreaTargetData& value) {
    ReadMember(json, "sector_id", value.SectorID);
}
inline void to_json(nlohmann::json& json, const LockedAreaTargetData& value) {
    // A braced list of pairs that start with a string becomes a JSON object: SectorID 7 gives
    // {"sector_id":7}.
    json = nlohmann::json{{"sector_id", value.SectorID}};
}

inline void from_json(const nlohmann::json& json, BuildingTargetData& value) {
    // In the detail records "building_id" fills MapID, whereas at the top level of TargetData the
    // same key fills TypeId. The two must not be mixed up when a record is built by hand.
    ReadMember(json, "building_id", value.MapID);
    ReadMember(json, "building_level", value.Level);
    ReadMember(json, "source_x", value.SourceX);
    ReadMember(json, "source_y", value.SourceY);
    ReadMember(json, "bss_id", value.BusinessSectorsType);
}
inline void to_json(nlohmann::json& json, const BuildingTargetData& value) {
    json = nlohmann::json{{"building_id", value.MapID},
                          {"building_level", value.Level},
                          {"source_x", value.SourceX},
                          {"source_y", value.SourceY},
                          {"bss_id", value.BusinessSectorsType}};
}

// Reads the same five members as a building record and adds the target cell, so a merge has both a
// source and a target position.
inline void from_json(const nlohmann::json& json, MergeTargetData& value) {
    ReadMember(json, "building_id", value.MapID);
    ReadMember(json, "building_level", value.Level);
    ReadMember(json, "source_x", value.SourceX);
    ReadMember(json, "source_y", value.SourceY);
    ReadMember(json, "target_x", value.TargetX);
    ReadMember(json, "target_y", value.TargetY);
    ReadMember(json, "bss_id", value.BusinessSectorsType);
}
inline void to_json(nlohmann::json& json, const MergeTargetData& value) {
    json = nlohmann::json{{"building_id", value.MapID},         {"building_level", value.Level},
                          {"source_x", value.SourceX},          {"source_y", value.SourceY},
                          {"target_x", value.TargetX},          {"target_y", value.TargetY},
                          {"bss_id", value.BusinessSectorsType}};
}

// A partition is named by its own id next to the building's; it has neither a level nor a "bss_id"
// member.
inline void from_json(const nlohmann::json& json, PartitionTargetData& value) {
    ReadMember(json, "building_id", value.MapID);
    ReadMember(json, "partition_id", value.PartitionID);
    ReadMember(json, "source_x", value.SourceX);
    ReadMember(json, "source_y", value.SourceY);
}
inline void to_json(nlohmann::json& json, const PartitionTargetData& value) {
    json = nlohmann::json{{"building_id", value.MapID},
                          {"partition_id", value.PartitionID},
                          {"source_x", value.SourceX},
                          {"source_y", value.SourceY}};
}

inline void from_json(const nlohmann::json& json, OrbTargetData& value) {
    ReadMember(json, "orb_id", value.OrbID);
}
inline void to_json(nlohmann::json& json, const OrbTargetData& value) {
    json = nlohmann::json{{"orb_id", value.OrbID}};
}

namespace detail {
// A target record: read when present and not null; written as null when unset.
template <typename Record>
void ReadTargetRecord(const nlohmann::json& json, const char* key, std::optional<Record>& record) {
    // An absent key and an explicit null both leave the record as it was. On a JSON value that is
    // no object, find returns end, so that case ends here too.
    if (const auto it = json.find(key); it != json.end() && !it->is_null()) {
        Record value;
        // A record type derived from BuildingTargetData is passed as its base, so it needs no
        // overload of its own and only the base's five members are read. BuildingTargetData itself
        // takes the same branch, because is_base_of holds for a class and itself. Other types go
        // to their own overload.
        from_json(*it, static_cast<std::conditional_t<std::is_base_of_v<BuildingTargetData, Record>,
                                                      BuildingTargetData&, Record&>>(value));
        // Assigned only after the conversion went through: if from_json throws, the caller's
        // record keeps its former state.
        record = value;
    }
}
template <typename Record>
nlohmann::json WriteTargetRecord(const std::optional<Record>& record) {
    if (!record) {
        // Turns into a JSON null, which ReadTargetRecord skips, so an unset record is still unset
        // after writing and reading back.
        return nullptr;
    }
    nlohmann::json json;
    // The same choice of overload as in ReadTargetRecord. Both casts must follow one rule, or a
    // derived record would be written with other members than are read.
    to_json(json, static_cast<std::conditional_t<std::is_base_of_v<BuildingTargetData, Record>,
                                                 const BuildingTargetData&, const Record&>>(*record));
    return json;
}
}  // namespace detail

inline void from_json(const nlohmann::json& json, TargetData& value) {
    ReadMember(json, "building_id", value.TypeId);
    ReadMember(json, "building_level", value.Level);
    ReadMember(json, "ship_id", value.ShipId);
    ReadMember(json, "batch_id", value.BatchId);
    // Each detail record has its own key and is read independently of the others; a target may
    // carry none, one or several.
    detail::ReadTargetRecord(json, "sector_action_data", value.LockedAreaTargetData);
    detail::ReadTargetRecord(json, "building_action_data", value.BuildingTargetData);
    detail::ReadTargetRecord(json, "upgrade_action_data", value.RuinTargetData);
    detail::ReadTargetRecord(json, "dwelling_action_data", value.DwellingTargetData);
    detail::ReadTargetRecord(json, "merge_action_data", value.MergeTargetData);
    detail::ReadTargetRecord(json, "partition_action_data", value.PartitionTargetData);
    detail::ReadTargetRecord(json, "orb_action_data", value.OrbTargetData);
}

// Every field; unset records as null, unset integers as 0.
inline void to_json(nlohmann::json& json, const TargetData& value) {
    // Starts from an empty object, so whatever json held before is gone and the result has exactly
    // the keys set below.
    json = nlohmann::json::object();
    json["building_id"] = value.TypeId;
    json["building_level"] = value.Level;
    json["ship_id"] = value.ShipId;
    json["batch_id"] = value.BatchId;
    json["sector_action_data"] = detail::WriteTargetRecord(value.LockedAreaTargetData);
    json["building_action_data"] = detail::WriteTargetRecord(value.BuildingTargetData);
    json["upgrade_action_data"] = detail::WriteTargetRecord(value.RuinTargetData);
    json["dwelling_action_data"] = detail::WriteTargetRecord(value.DwellingTargetData);
    json["merge_action_data"] = detail::WriteTargetRecord(value.MergeTargetData);
    json["partition_action_data"] = detail::WriteTargetRecord(value.PartitionTargetData);
    json["orb_action_data"] = detail::WriteTargetRecord(value.OrbTargetData);
}

inline void from_json(const nlohmann::json& json, TimersData& value) {
    ReadMember(json, "id", value.Id);
    ReadMember(json, "action", value.TimerType);
    // The nested object goes through the TargetData overload above, which is why that one is
    // declared first.
    ReadMember(json, "action_data", value.TargetData);
    ReadMember(json, "need_worker", value.NeedWorker);
    ReadMember(json, "value", value.Duration);
}

inline void from_json(const nlohmann::json& json, ActiveTimersData& value) {
    ReadMember(json, "id", value.Id);
    // "timer_id" leads to the configuration and "id" to this running record, so a look-up in the
    // catalogue has to use TimerId.
    ReadMember(json, "timer_id", value.TimerId);
    ReadMember(json, "action", value.TimerType);
    ReadMember(json, "map_object_id", value.MapId);
    ReadMember(json, "time", value.TerminationTime);
}

}  // namespace fd
