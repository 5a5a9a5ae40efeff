#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fd {

class WorthData;
struct SelectRewardData;

// A list of rewards drawn from a pool entry. A list of a stored "rewards" entry is the entry's own
// list: what the swap rules rewrite in it stays in the loaded pools.
using PoolRewardList = std::shared_ptr<std::vector<std::shared_ptr<WorthData>>>;

// One answer of the pools: the id of the pool entry (it becomes the RewardId of the used rewards
// made from it) and its rewards.
struct RewardPoolPick {
    int EntryId = 0;
    PoolRewardList Rewards;
};

// Every entry's random rewards and the largest rewards it could give.
struct RewardFromPoolData {
    std::vector<RewardPoolPick> Rewards;
    std::vector<RewardPoolPick> PotentialRewards;
};

// The pool entries of a building level for the player's level and their weight sum.
struct BuildingRewardEntries {
    int WeightSum = 0;
    std::vector<std::shared_ptr<SelectRewardData>> Entries;
};

// The random reward pools of buildings, loaded once at start-up: every answer is for a building
// type and level, for the player's current level and discoveries. Nothing (an empty optional) means
// no random reward; the cause is logged. Main thread only.
class IRandomRewardService {
public:
    IRandomRewardService() = default;
    IRandomRewardService(const IRandomRewardService&) = delete;
    IRandomRewardService& operator=(const IRandomRewardService&) = delete;
    virtual ~IRandomRewardService() = default;

    virtual std::optional<BuildingRewardEntries> GetAllRewardsByBuilding(int id, int level) = 0;
    // One weighted entry.
    virtual std::optional<RewardPoolPick> GetRandomizerReward(int id, int level) = 0;
    // The rewards of every entry, without a weighted draw.
    virtual std::optional<RewardFromPoolData> GetRandomRewards(int id, int level) = 0;
    // Asks the server for all pools and replaces them; `callback` runs once they are in.
    virtual void UpdateData(std::function<void()> callback) = 0;
    // Runs `callback` once, in the first frame in which the discoveries are known.
    virtual void AddOnceOnInitialized(std::function<void()> callback) = 0;
};

}  // namespace fd
