#pragma once

// The small value types and records of map objects: what a building grants per experience source,
// its merge rewards, its art, its split configuration and the rewards already used from it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vocabulary/BlockReason.h"
#include "vocabulary/BuildingSource.h"
#include "vocabulary/WorthData.h"

namespace fd {

// What an experience grant of a map object is for.
enum class ExperienceType : std::int32_t {
    None = 0,
    Placing = 1,
    Discovery = 2,
    Merging = 3,
    Collecting = 4,
    UnlockSector = 5,
    Upgrade = 6,
};

// How far a locked area still hides a map object.
enum class VeiledType : std::int32_t { Open = 0, Unveiled = 1, Veiled = 2 };

// The claim state of a reward of a claimable map object.
enum class RewardPartitionState : std::int32_t { NotClaimed = 0, Claimed = 1, Completed = 2 };

// One experience entry of a building: "source_id", "source_name", "value".
struct ExperienceData {
    ExperienceType SourceId = ExperienceType::None;
    std::string SourceName;
    int Value = 0;
};

// The rewards a merge grants: "id", "reward".
struct MergeRewardData {
    // "type", "id", "amount", "level".
    struct Reward {
        int Type = 0;
        int Id = 0;
        int Amount = 0;
        int Level = 0;
    };

    int Id = 0;
    std::vector<Reward> Rewards;
};

// The art that picks a building's visual: "id", "level". Text form "5[2]".
struct ArtLevelData {
    int ArtId = 0;
    int ArtLevel = 0;

    ArtLevelData() = default;
    ArtLevelData(int artId, int artLevel) : ArtId(artId), ArtLevel(artLevel) {}

    friend bool operator==(const ArtLevelData&, const ArtLevelData&) = default;
    std::string ToString() const { return std::to_string(ArtId) + "[" + std::to_string(ArtLevel) + "]"; }
};

// What splitting a building yields and costs ("split_config"): "object_type", "object_id", "price".
struct SplitConfig {
    enum class ObjectType : std::int32_t { None = 0, Building = 1, Character = 2 };

    ObjectType SplitObjectType = ObjectType::None;
    int SplitObjectId = 0;
    std::vector<std::shared_ptr<WorthData>> SplitPrices;
};

// The server's record of one reward of a claimable map object ("used_rewards" of the object).
struct UsedReward {
    int RewardId = 0;                                                 // "reward_id"
    int Level = 0;                                                    // "building_level"
    int Id = 0;                                                       // "building_id"
    int SectorId = 0;                                                 // "bss_id"
    RewardPartitionState Claimed = RewardPartitionState::NotClaimed;  // "claimed"
    int X = 0;                                                        // "x"
    int Y = 0;                                                        // "y"

    // "UsedReward (Id: 1, Level: 2, Claimed: 0, X: 3, Y: 4, RewardId: 5)".
    std::string ToString() const {
        return "UsedReward (Id: " + std::to_string(Id) + ", Level: " + std::to_string(Level) +
               ", Claimed: " + std::to_string(static_cast<int>(Claimed)) + ", X: " + std::to_string(X) +
               ", Y: " + std::to_string(Y) + ", RewardId: " + std::to_string(RewardId) + ")";
    }
};

}  // namespace fd
