#pragma once

#include <cstdint>
#include <optional>

#include "city/map/TimerType.h"

namespace fd {

// The locked sector a timer runs for.
struct LockedAreaTargetData {
    int SectorID = 0;  // "sector_id"
};

// What a timer configuration applies to. The per-kind detail records of the start request are
// added with the timer service that writes them; those of a locked sector are here.
struct TargetData {
    int TypeId = 0;                                                // "building_id"
    int Level = 0;                                                 // "building_level"
    int ShipId = 0;                                                // "ship_id"
    int BatchId = 0;                                               // "batch_id"
    std::optional<fd::LockedAreaTargetData> LockedAreaTargetData;  // "sector_action_data"

    // The target of a locked sector's timer: TypeId and the sector record name the sector.
    static TargetData NewLockedAreaData(int sectorId) {
        TargetData data;
        data.TypeId = sectorId;
        data.LockedAreaTargetData = fd::LockedAreaTargetData{sectorId};
        return data;
    }
};

// One timer configuration of the server's catalogue.
struct TimersData {
    int Id = 0;                                // "id": also the id in the start, skip and finish paths
    fd::TimerType TimerType = TimerType::Non;  // "action"
    fd::TargetData TargetData;                 // "action_data"
    bool NeedWorker = false;                   // "need_worker"
    std::int64_t Duration = 0;                 // "value": seconds
};

// One running timer of the player, as the server knows it.
struct ActiveTimersData {
    int Id = 0;                                // "id": the server's record id
    int TimerId = 0;                           // "timer_id": the TimersData id
    fd::TimerType TimerType = TimerType::Non;  // "action"
    int MapId = 0;                             // "map_object_id"
    std::int64_t TerminationTime = 0;          // "time": server seconds at which it ends
};

}  // namespace fd
