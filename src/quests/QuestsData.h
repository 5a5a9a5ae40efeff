#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "contracts/data/conditions/ConditionData.h"

namespace fd {

class IQuest;
class WorthData;

// One step of a daily or weekly reward chain.
struct ChainReward {
    int RequiredPoints = 0;                          // "required_points"
    int Index = 0;                                   // "index"
    std::vector<std::shared_ptr<WorthData>> Reward;  // "reward"
};

// The daily or the weekly quests' balance record.
struct QuestsData {
    // "unlock": the trigger conditions that unlock the kind's quests once all have fired.
    std::vector<ConditionData> UnlockConditions;
    std::vector<ChainReward> ChainRewards;  // "chain_reward"
    // "reset": the next reset in Unix seconds, read as 64 bits so that it does not wrap in 2038.
    std::int64_t ResetTime = 0;
    std::vector<std::shared_ptr<IQuest>> Quests;  // "quests": the balance quests of the period
};

// The level quests of one player level.
struct LevelQuests {
    int Level = 0;                                         // "level"
    std::vector<std::shared_ptr<WorthData>> ChestRewards;  // "reward": the level's chest
    std::vector<std::shared_ptr<IQuest>> Quests;           // "quests"
    bool IsChestCollected = false;                         // "is_collected"
};

// The level quests' balance record.
struct LevelsData {
    std::vector<ConditionData> UnlockConditions;  // "unlock"
    std::vector<LevelQuests> Levels;              // "quests"
};

// The story quests' balance record.
struct StoryQuestsData {
    std::vector<std::shared_ptr<IQuest>> StoryQuests;  // "quests"
};

// The player's quest records: the quests the player has ("available": state, saved condition
// states, creation time) and the story quests partly unlocked ("part_available": their own
// remaining unlock conditions).
struct UserQuestRecords {
    std::vector<std::shared_ptr<IQuest>> Available;      // "available"
    std::vector<std::shared_ptr<IQuest>> PartAvailable;  // "part_available"
};

}  // namespace fd
