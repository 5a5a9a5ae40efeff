#pragma once

#include <functional>
#include <memory>

#include "city/mapobjects/consumers/RepairableBuilding.h"
#include "city/mapobjects/rewards/ClaimableRewards.h"
#include "contracts/city/mapobjects/ICastleBuilding.h"
#include "contracts/city/mapobjects/IRewardAttention.h"
#include "contracts/city/mapobjects/ITimedRewards.h"
#include "platform/signals/Signal.h"

namespace fd {

class ITimer;

// The castle (kind CityHall): broken until it is repaired (see RepairableBuilding), then it pays
// timed rewards: each time its reward timer (BuildingRewardTimer, keyed by its map id) runs out, a
// reward set is drawn from its pool, or restored from its server records, and claimed through the
// reward button over it. Every unit of a set has a server record: a building unit names its
// building, any other reward is a record of building 0, restored from the pool entry it came
// from. Taken from its pool it remembers its level and restores it when it goes back. Main thread
// only.
class CastleBuilding final : public RepairableBuilding,
                             public ICastleBuilding,
                             public IRewardAttention,
                             public ITimedRewards {
public:
    CastleBuilding();
    ~CastleBuilding() override;

    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::CityHall; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}
    int BuildingUnlockLevel() const override { return 0; }
    bool HasUnclaimedRewards() const override { return m_rewards.HasUnclaimedRewards(); }

    void OnInitOnMap(IMapObject& prototype) override;
    void InitFromPrototype(IMapObject* prototype) override;
    // The building's step and the repair state; the requirements, the rewards and Discoverable
    // stay the target's.
    void CopyMembersTo(IMapObject& target) const override;
    using MapBuilding::SyncServerModel;
    // A model of another kind is logged and changes nothing.
    void SyncServerModel(IMapBuilding* model) override;
    void OnPop() override;
    void FreeObject() override;
    std::shared_ptr<IMapObject> Clone() override;

    // IRewardAttention.
    signals::Signal<>& OnRewardsChanged() override { return m_rewards.OnRewardsChanged(); }
    signals::Signal<>& ClickOnRewardButton() override { return m_rewards.ClickOnRewardButton(); }
    const RewardList& RewardsToSpawn() const override { return m_rewards.Rewards(); }
    bool IsRewardAttentionAvailable() const override { return true; }
    bool RewardAvailable() const override { return m_rewards.RewardAvailable(); }
    void RewardAvailable(bool value) override { m_rewards.RewardAvailable(value); }
    bool IncludeSelfPosition() const override { return false; }
    const IAutoClaimBehaviour& AutoClaimBehaviour() const override { return IAutoClaimBehaviour::Default(); }
    // Sends the claim, keeps what was not received; when nothing is left, takes the next reward
    // timer and watches it.
    void OnRewardsClaimed(const ReceivedData* received, std::function<void()> done) override;
    // While rewards wait, a hint asks to claim them first; then RewardIconClicked.
    void OnRewardClickProcessed() override;
    void OnBeforeRewardsSpawned(const ReceivingDataInfo& /*info*/, std::function<void()> done) override {
        if (done) {
            done();
        }
    }
    void TryClaimReward() override { m_rewards.TryClaimReward(); }

    // ITimedRewards.
    void InitTimerForReward() override;
    // Looked up once the castle has a level above 0; the answer then stays for the object's life.
    bool HasTimedReward() override;
    bool AutoCollectRewards() override;
    std::shared_ptr<ITimer> RewardTimer() const override { return m_timer; }
    void OnRewardTimerFinished() override;
    signals::Signal<>& RewardIconClicked() override { return m_rewardIconClicked; }
    signals::Signal<>& TimerIsReady() override { return m_timerIsReady; }

    const ClaimableRewards& Rewards() const { return m_rewards; }
    // The pool entry the pending rewards were drawn from.
    int RewardId() const { return m_rewardId; }

protected:
    void DispatchRepaired() override { DispatchRepairAction(); }

private:
    void TakeDiscoverable(const IMapObject* from, const char* what);
    // Draws a new set, or restores the one the server records hold, and tells the reward button
    // (once the post-loading actions are done).
    void EnableRewardAttention();
    void SetNewRewards();
    void SetUsedRewards();
    RewardList RestoreFromPool(const UsedReward& used);

    ClaimableRewards m_rewards;
    int m_rewardId = 0;
    int m_startLevel = 0;
    std::shared_ptr<ITimer> m_timer;
    bool m_timerConfigChecked = false;
    bool m_hasTimedRewards = false;

    signals::Signal<> m_rewardIconClicked;
    signals::Signal<> m_timerIsReady;
    signals::ScopedConnection m_timerFinished;
    signals::ScopedConnection m_afterLoad;
};

}  // namespace fd
