#pragma once

#include <memory>
#include <vector>

#include "contracts/player/IRandomRewardService.h"

namespace fd {

class IRewardRandomSource;

// Whether a pool entry gives its own list of rewards or draws buildings from its groups.
enum class SelectRewardType : int {
    Rewards = 1,
    Groups = 2,
};

// One entry of a building's reward pool, whichever its kind. The lists are new for a group entry
// on every call (its building count is drawn each time) and the entry's own stored list for a
// "rewards" entry.
class IRewardData {
public:
    IRewardData() = default;
    IRewardData(const IRewardData&) = default;
    IRewardData& operator=(const IRewardData&) = default;
    virtual ~IRewardData() = default;

    virtual int RewardId() const = 0;
    virtual int RewardWeight() const = 0;
    // 0 for a pool entry.
    virtual int RewardGroupId() const = 0;
    // The rewards this entry gives now (its RewardCollectable); `random` draws a group entry's
    // count.
    virtual PoolRewardList DrawRewardCollectable(IRewardRandomSource& random) = 0;
    // The most this entry can give.
    virtual PoolRewardList MaxRewardCollectable() const = 0;
};

// One group entry of a "groups" pool entry: between MinRange and MaxRange buildings of type
// BuildingId at Level. Entries with the same GroupId are alternatives to each other.
struct SelectGroupData final : IRewardData {
    int Id = 0;
    int BuildingId = 0;
    int Level = 0;
    // The player level range, both bounds included.
    int LevelRewardUnlockedFrom = 0;
    int LevelRewardUnlockedTo = 0;
    int GroupId = 0;
    int Weight = 0;
    // The entry needs its building type to be discovered.
    bool OnDiscovery = false;
    int MinRange = 0;
    int MaxRange = 0;

    int RewardId() const override { return Id; }
    int RewardWeight() const override { return Weight; }
    int RewardGroupId() const override { return GroupId; }
    // A new list of N building rewards (amount 1 each), N uniform in [MinRange, MaxRange]; none
    // when the range lies below 1.
    PoolRewardList DrawRewardCollectable(IRewardRandomSource& random) override;
    // A new list of MaxRange building rewards.
    PoolRewardList MaxRewardCollectable() const override;

    // Copies every field of `other` into this entry.
    void Clone(const SelectGroupData& other) { *this = other; }
};

// One entry of a building level's reward pool as the server lists it.
struct SelectRewardData final : IRewardData {
    int Id = 0;
    int Weight = 0;
    // The rewards of a "rewards" entry. Shared with what the service hands out, so the swap rules
    // rewrite the stored list itself.
    PoolRewardList RewardCollectable = std::make_shared<std::vector<std::shared_ptr<WorthData>>>();
    int BuildingId = 0;
    // The player level range, both bounds included.
    int PlayerLevelFrom = 0;
    int PlayerLevelTo = 0;
    int BuildingLevel = 0;
    SelectRewardType RewardType = SelectRewardType::Rewards;
    std::vector<std::shared_ptr<SelectGroupData>> RewardGroups;

    int RewardId() const override { return Id; }
    int RewardWeight() const override { return Weight; }
    int RewardGroupId() const override { return 0; }
    PoolRewardList DrawRewardCollectable(IRewardRandomSource& /*random*/) override {
        return RewardCollectable;
    }
    PoolRewardList MaxRewardCollectable() const override { return RewardCollectable; }
};

}  // namespace fd
