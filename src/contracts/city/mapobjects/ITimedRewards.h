#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

class ITimer;

// A building that hands out rewards on a server-time reward timer (kind BuildingRewardTimer, keyed
// by its map id, configured by its type id and level); whether rewards wait unclaimed is the map
// object's HasUnclaimedRewards. Main thread only.
class ITimedRewards {
public:
    ITimedRewards() = default;
    ITimedRewards(const ITimedRewards&) = delete;
    ITimedRewards& operator=(const ITimedRewards&) = delete;
    virtual ~ITimedRewards() = default;

    // Starts watching the timer of the next reward (its view calls it when it shows the building);
    // without a running timer the rewards are due at once.
    virtual void InitTimerForReward() = 0;
    // Whether a reward timer is configured for the building's type id and level. Buildings whose
    // rewards come from no timer keep this default.
    virtual bool HasTimedReward() { return false; }
    // The claim the panel's reward piece asks for; true when the piece may hide.
    virtual bool AutoCollectRewards() { return false; }
    // The reward timer being watched; null when none.
    virtual std::shared_ptr<ITimer> RewardTimer() const { return nullptr; }
    // The reward timer ended (or was skipped): the rewards become due.
    virtual void OnRewardTimerFinished() {}
    // Raised when the reward icon was tapped and when a running timer is being watched; null when
    // the building raises none.
    virtual signals::Signal<>* RewardIconClicked() { return nullptr; }
    virtual signals::Signal<>* TimerIsReady() { return nullptr; }
};

}  // namespace fd
