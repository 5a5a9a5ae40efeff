#pragma once

#include <functional>
#include <memory>

#include "city/mapobjects/rewards/ClaimableRewards.h"
#include "platform/signals/Signal.h"

namespace fd {

class IBuildingEndpoints;
class IBuildingService;
class IMapObject;
class IMapObjectsData;
class IRandomRewardService;
class ITimer;
class ITimerService;
class SignalSwappedBuildingData;
struct SwappedPlayerBuildingsData;

// The timed reward of a building (a house, a platform): the reward timer (BuildingRewardTimer of its
// map id, configured per type id and level), the rewards it fills from the building's reward pool
// (or restores from the server's records), and the claim through the shared bookkeeping
// (ClaimableRewards). The owner forwards its ITimedRewards and IRewardAttention members here.
// Cycle: no timer and no rewards -> filled (unclaimed, attention shown) -> claimed in part or in
// full -> reward icon clicked with nothing unclaimed -> cleared, an empty claim sent, a new timer
// -> the timer's end fills the rewards again. Main thread only.
class TimedRewardCycle {
public:
    struct Services {
        ITimerService* Timers = nullptr;
        IRandomRewardService* Pools = nullptr;
        IBuildingEndpoints* Endpoints = nullptr;
        IBuildingService* Buildings = nullptr;
        IMapObjectsData* Catalogue = nullptr;
        SignalSwappedBuildingData* Swaps = nullptr;
    };
    using ServicesProvider = std::function<Services()>;

    // What the owner decides, each called with the owner: plain functions, since a city holds a
    // cycle in every house and each would otherwise carry its own copies of the same calls.
    struct Options {
        // The timer's end is held back (the house while its upgrade runs or it is fulfilled).
        bool (*HoldsBack)(IMapObject& owner) = nullptr;
        // A swap of building types applies to the restored rewards too (the house).
        bool SwapRestored = true;
        // Listens to building swaps while it holds drawn rewards (the house).
        bool ListenToSwaps = true;
        // Shown at the building while rewards are unclaimed and the icon is clicked.
        void (*ShowClaimFirstHint)(IMapObject& owner) = nullptr;
        // Shows or hides the reward button when the cycle fills or finds rewards (the house waits
        // first); without it the cycle shows it at once (ShowRewardAttention).
        void (*ShowAttention)(IMapObject& owner, bool show) = nullptr;
    };

    // `owner` outlives the cycle (it is the owner's member).
    TimedRewardCycle(IMapObject& owner, ServicesProvider services, Options options);
    ~TimedRewardCycle();
    TimedRewardCycle(const TimedRewardCycle&) = delete;
    TimedRewardCycle& operator=(const TimedRewardCycle&) = delete;

    ClaimableRewards& Rewards() { return m_rewards; }
    const ClaimableRewards& Rewards() const { return m_rewards; }

    bool HasTimedReward();
    void InitTimerForReward();
    void OnRewardTimerFinished();
    // Fills the rewards: a draw from the pool of the owner's type and level, or the owner's saved
    // records when it has any. A missing draw is logged and leaves no reward.
    void InitRewards();
    void OnRewardsClaimed(const ReceivedData* received, std::function<void()> done);
    void OnRewardClickProcessed();
    bool AutoCollectRewards();
    // Shows or hides the reward button and raises OnRewardsChanged.
    void ShowRewardAttention(bool value);
    // Forgets the whole cycle (the owner leaves the map or is replaced by another level): the
    // registered reward timer is removed, the rewards cleared, the cached answer forgotten.
    void Reset();
    // Stops listening to the timer and to swaps (the owner leaves the map).
    void Detach();

    std::shared_ptr<ITimer> RewardTimer() const { return m_timer; }
    signals::Signal<>& RewardIconClicked() { return m_rewardIconClicked; }
    signals::Signal<>& TimerIsReady() { return m_timerIsReady; }

private:
    // Marks rewards unclaimed, fills them and shows the button; nothing stays unclaimed when
    // nothing was drawn.
    void FillRewards();
    void OnSwapped(const SwappedPlayerBuildingsData& swap);

    IMapObject& m_owner;
    ServicesProvider m_services;
    Options m_options;
    ClaimableRewards m_rewards;
    std::shared_ptr<ITimer> m_timer;
    bool m_timedRewardLookedUp = false;
    bool m_hasTimedReward = false;
    int m_rewardId = 0;
    signals::Signal<> m_rewardIconClicked;
    signals::Signal<> m_timerIsReady;
    signals::ScopedConnection m_timerFinished;
    signals::ScopedConnection m_swaps;
};

}  // namespace fd
