#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

namespace fd {

class IAwardAction;
class WorthData;

// Part of a quest answer handed over as its JSON (the quest, condition and achievement records
// that the quest models read); none for JSON null.
using QuestJson = std::shared_ptr<const nlohmann::json>;

// The award actions of a claim answer; none when the answer is empty, JSON null or no list.
using AwardActionList = std::optional<std::vector<std::shared_ptr<IAwardAction>>>;

// One step of a daily or weekly reward chain.
struct ChainReward {
    int RequiredPoints = 0;                          // "required_points"
    int Index = 0;                                   // "index"
    std::vector<std::shared_ptr<WorthData>> Reward;  // "reward"
};

// The daily or the weekly quests' balance record.
struct QuestsDataRecord {
    QuestJson UnlockConditions;             // "unlock": trigger condition records
    std::vector<ChainReward> ChainRewards;  // "chain_reward"
    // "reset": the next reset in Unix seconds, read as 64 bits so that it does not wrap in 2038.
    std::int64_t ResetTime = 0;
    QuestJson Quests;  // "quests": quest records
};

// The level quests of one player level.
struct LevelQuestsRecord {
    int Level = 0;                                         // "level"
    std::vector<std::shared_ptr<WorthData>> ChestRewards;  // "reward": the level's chest
    QuestJson Quests;                                      // "quests": quest records
    bool IsChestCollected = false;                         // "is_collected"
};

// The level quests' balance record.
struct LevelsDataRecord {
    QuestJson UnlockConditions;             // "unlock"
    std::vector<LevelQuestsRecord> Levels;  // "quests"
};

}  // namespace fd
