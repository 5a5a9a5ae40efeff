#pragma once

#include <cstdint>
#include <optional>

#include "contracts/city/map/TimerType.h"

namespace fd {

// The locked sector a timer runs for.
struct LockedAreaTargetData {
    int SectorID = 0;  // "sector_id"
};

// The building a timer runs for (a building's reward, a ruin's, a dwelling's upgrade).
struct BuildingTargetData {
    int MapID = 0;                // "building_id"
    int Level = 0;                // "building_level"
    int SourceX = 0;              // "source_x"
    int SourceY = 0;              // "source_y"
    int BusinessSectorsType = 0;  // "bss_id"
};
struct RuinTargetData : BuildingTargetData {};
struct DwellingTargetData : BuildingTargetData {};

// The building a merge timer runs for, and the cell it merges on.
struct MergeTargetData {
    int MapID = 0;                // "building_id"
    int Level = 0;                // "building_level"
    int SourceX = 0;              // "source_x"
    int SourceY = 0;              // "source_y"
    int TargetX = 0;              // "target_x"
    int TargetY = 0;              // "target_y"
    int BusinessSectorsType = 0;  // "bss_id"
};

// The rock partition a mine timer runs for.
struct PartitionTargetData {
    int MapID = 0;        // "building_id"
    int PartitionID = 0;  // "partition_id"
    int SourceX = 0;      // "source_x"
    int SourceY = 0;      // "source_y"
};

// The orb batch a timer runs for.
struct OrbTargetData {
    int OrbID = 0;  // "orb_id"
};

// What a timer configuration applies to, and the target record a start request carries: at most
// one of the records is set.
struct TargetData {
    int TypeId = 0;                                                // "building_id"
    int Level = 0;                                                 // "building_level"
    int ShipId = 0;                                                // "ship_id"
    int BatchId = 0;                                               // "batch_id"
    std::optional<fd::LockedAreaTargetData> LockedAreaTargetData;  // "sector_action_data"
    std::optional<fd::BuildingTargetData> BuildingTargetData;      // "building_action_data"
    std::optional<fd::RuinTargetData> RuinTargetData;              // "upgrade_action_data"
    std::optional<fd::DwellingTargetData> DwellingTargetData;      // "dwelling_action_data"
    std::optional<fd::MergeTargetData> MergeTargetData;            // "merge_action_data"
    std::optional<fd::PartitionTargetData> PartitionTargetData;    // "partition_action_data"
    std::optional<fd::OrbTargetData> OrbTargetData;                // "orb_action_data"

    // The id of what the timer runs for: the record's map, sector or orb id, else TypeId.
    int GetId() const {
        if (LockedAreaTargetData)
            return LockedAreaTargetData->SectorID;
        if (BuildingTargetData)
            return BuildingTargetData->MapID;
        if (MergeTargetData)
            return MergeTargetData->MapID;
        if (RuinTargetData)
            return RuinTargetData->MapID;
        if (PartitionTargetData)
            return PartitionTargetData->MapID;
        if (OrbTargetData)
            return OrbTargetData->OrbID;
        return TypeId;
    }
    // The same target naming `mapId` where GetId reads it (a building's committed id).
    TargetData WithMapId(int mapId) const {
        TargetData copy = *this;
        if (copy.LockedAreaTargetData) {
            copy.LockedAreaTargetData->SectorID = mapId;
        } else if (copy.BuildingTargetData) {
            copy.BuildingTargetData->MapID = mapId;
        } else if (copy.MergeTargetData) {
            copy.MergeTargetData->MapID = mapId;
        } else if (copy.RuinTargetData) {
            copy.RuinTargetData->MapID = mapId;
        } else if (copy.PartitionTargetData) {
            copy.PartitionTargetData->MapID = mapId;
        } else if (copy.OrbTargetData) {
            copy.OrbTargetData->OrbID = mapId;
        } else {
            copy.TypeId = mapId;
        }
        return copy;
    }
    // The level the configuration is looked up by (a partition's index; none for a sector).
    int GetLevel() const {
        if (LockedAreaTargetData)
            return 0;
        if (BuildingTargetData)
            return BuildingTargetData->Level;
        if (MergeTargetData)
            return MergeTargetData->Level;
        if (RuinTargetData)
            return RuinTargetData->Level;
        if (PartitionTargetData)
            return PartitionTargetData->PartitionID;
        return Level;
    }

    // The target of a locked sector's timer: TypeId and the sector record name the sector.
    static TargetData NewLockedAreaData(int sectorId) {
        TargetData data;
        data.TypeId = sectorId;
        data.LockedAreaTargetData = fd::LockedAreaTargetData{sectorId};
        return data;
    }
    static TargetData NewBuildingData(int typeId, int level, int mapId, int x, int y) {
        TargetData data = TypeAndLevel(typeId, level);
        data.BuildingTargetData = fd::BuildingTargetData{mapId, level, x, y, 0};
        return data;
    }
    static TargetData NewRuinTargetData(int typeId, int mapId, int level) {
        TargetData data = TypeAndLevel(typeId, level);
        data.RuinTargetData = fd::RuinTargetData{{mapId, level, 0, 0, 0}};
        return data;
    }
    static TargetData NewDwellingTargetData(int typeId, int mapId, int level) {
        TargetData data = TypeAndLevel(typeId, level);
        data.DwellingTargetData = fd::DwellingTargetData{{mapId, level, 0, 0, 0}};
        return data;
    }
    static TargetData NewMergeData(int typeId, int level, int mapId, int targetX, int targetY, int bss) {
        TargetData data = TypeAndLevel(typeId, level);
        data.MergeTargetData = fd::MergeTargetData{mapId, level, 0, 0, targetX, targetY, bss};
        return data;
    }
    static TargetData NewPartitionData(int typeId, int partitionId, int mapId, int x, int y) {
        TargetData data = TypeAndLevel(typeId, partitionId);
        data.PartitionTargetData = fd::PartitionTargetData{mapId, partitionId, x, y};
        return data;
    }
    static TargetData NewOrbData(int batchId) {
        TargetData data;
        data.BatchId = batchId;
        data.OrbTargetData = fd::OrbTargetData{batchId};
        return data;
    }

private:
    static TargetData TypeAndLevel(int typeId, int level) {
        TargetData data;
        data.TypeId = typeId;
        data.Level = level;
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
