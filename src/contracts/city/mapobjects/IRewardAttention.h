#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "platform/signals/Signal.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

class IMapBuilding;
class WorthData;

// The rewards of a claimable map object, in the order they are claimed. Entries compare by
// identity: two equal rewards are two entries.
using RewardList = std::vector<std::shared_ptr<WorthData>>;

// A free place found for one building reward.
struct SpawnData {
    engine::Vector2Int Position;
    engine::Vector2Int Size;
    BusinessSectorsTypes BusinessSector = BusinessSectorsTypes::Town;
    std::shared_ptr<IMapBuilding> MapBuilding;
    std::shared_ptr<WorthData> Worth;
};

// What a claim is about to receive: the places found for the building rewards, and whether every
// building reward got one.
struct ReceivingDataInfo {
    std::vector<SpawnData> SpawnDatas;
    bool AllRewardsWillBeReceived = false;
};

// A building placed for a building reward.
struct SpawnedBuildingData {
    std::shared_ptr<WorthData> Worth;
    std::shared_ptr<IMapBuilding> MapBuilding;
};

// What a claim received: the rewards granted (buildings included), taken from the object's
// RewardsToSpawn, and the buildings placed for them.
struct ReceivedData {
    RewardList ReceivedRewards;
    std::vector<SpawnedBuildingData> SpawnedBuildings;
};

// Decides from a reward list whether the reward button claims by itself.
class IAutoClaimBehaviour {
public:
    IAutoClaimBehaviour() = default;
    IAutoClaimBehaviour(const IAutoClaimBehaviour&) = delete;
    IAutoClaimBehaviour& operator=(const IAutoClaimBehaviour&) = delete;
    virtual ~IAutoClaimBehaviour() = default;

    virtual bool CanAutoClaim(const RewardList& rewards) const = 0;

    // The shared behaviour that never claims without a tap.
    static const IAutoClaimBehaviour& Default();
};

// A map object whose rewards are claimed on the map through the reward button over it (a reward
// box, debris and gems, a decoration, a rock, the highway, the castle). The button's calling order,
// which the objects rely on: whenever OnRewardsChanged fires or free cells change, it checks the
// rewards and sets RewardAvailable. A claim runs OnBeforeRewardsSpawned (the button waits for its
// completion, or 2000 ms), then the button grants the other rewards and places the buildings, then
// OnRewardsClaimed with what was received, then SignalOnClaimReward, then OnRewardClickProcessed.
// When the rewards cannot be received only OnRewardClickProcessed is called. The asynchronous
// members complete by calling `done` on the main thread, exactly once. Main thread only.
class IRewardAttention {
public:
    IRewardAttention() = default;
    IRewardAttention(const IRewardAttention&) = delete;
    IRewardAttention& operator=(const IRewardAttention&) = delete;
    virtual ~IRewardAttention() = default;

    // The reward list or its availability changed; the button recalculates.
    virtual signals::Signal<>& OnRewardsChanged() = 0;
    // Asks the button to claim now.
    virtual signals::Signal<>& ClickOnRewardButton() = 0;
    // The rewards still to claim.
    virtual const RewardList& RewardsToSpawn() const = 0;
    // The reward button may be shown.
    virtual bool IsRewardAttentionAvailable() const = 0;
    // Written by the button once it knows whether the rewards can be received.
    virtual bool RewardAvailable() const = 0;
    virtual void RewardAvailable(bool value) = 0;
    // Whether the object's own cells are offered as places for reward buildings.
    virtual bool IncludeSelfPosition() const = 0;
    virtual const IAutoClaimBehaviour& AutoClaimBehaviour() const = 0;
    // `received` is none when the button has no list to report (then all count as claimed).
    virtual void OnRewardsClaimed(const ReceivedData* received, std::function<void()> done) = 0;
    // The button has finished handling a claim click.
    virtual void OnRewardClickProcessed() = 0;
    virtual void OnBeforeRewardsSpawned(const ReceivingDataInfo& info, std::function<void()> done) = 0;
    // Raises ClickOnRewardButton when RewardAvailable is set.
    virtual void TryClaimReward() = 0;
};

}  // namespace fd
