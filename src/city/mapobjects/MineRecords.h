#pragma once

// The partitions and rewards of mines (rock buildings) as the server describes them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "platform/engine/Vector2Int.h"
#include "vocabulary/WorthData.h"

namespace fd {

class IMapBuilding;

// How the rewards of a partition are drawn.
enum class RockScenario : std::int32_t { None = 0, ByRange = 1, ByWeight = 2 };

// One reward of a partition, or one reward building on the map. A reward is eligible when the
// player's level lies within [LevelRewardUnlockedFrom, LevelRewardUnlockedTo] and, if OnDiscovery,
// its building type is discovered; a negative weight never wins a draw.
class MineRewardData {
public:
    // Takes a new local id.
    MineRewardData();
    // The reward standing for `building` in `state`: its map id, type id, level and cell.
    MineRewardData(const IMapBuilding& building, RewardPartitionState state);

    // Copies the ids, level, level range, group, weight, discovery flag and state of `source`; the
    // ranges, the cell and the local id stay.
    void Clone(const MineRewardData& source);
    // A new record (with a new local id) cloned from `source`.
    static std::shared_ptr<MineRewardData> FromData(const MineRewardData& source);
    // "MineRewardData localId: 3 buildingId: 45: level: 2 state: 1".
    std::string ToString() const;

    int Id = 0;                       // "id"; the map id when made from a building
    int BuildingId = 0;               // "building_id"
    int Level = 0;                    // "building_level"
    int LevelRewardUnlockedFrom = 0;  // "level_from"
    int LevelRewardUnlockedTo = 0;    // "level_to"
    int GroupId = 0;                  // "group_id"
    int Weight = 0;                   // "weight"
    bool OnDiscovery = false;         // "on_discovery"
    RewardPartitionState SubPartitionState = RewardPartitionState::NotClaimed;  // "claimed"
    int MinRange = 0;                                                           // "min_range"
    int MaxRange = 0;                                                           // "max_range"
    // Client-side.
    engine::Vector2Int Position;
    int LocalId = 0;
};

// One partition of a mine.
class MinePartitionData {
public:
    int ID = 0;                                            // "id"
    int Index = 0;                                         // "index"
    int BuildingId = 0;                                    // "building_id"
    int ClaimAmount = 0;                                   // "claim_amount"
    std::vector<std::shared_ptr<WorthData>> PricesData;    // "price"
    std::vector<std::shared_ptr<MineRewardData>> Rewards;  // "reward"
    // Client-side: the rewards by group id, filled by the mine; empty when made.
    std::map<int, std::vector<std::shared_ptr<MineRewardData>>> RewardGroups;
    RockScenario Scenario = RockScenario::None;  // "scenario"
};

}  // namespace fd
