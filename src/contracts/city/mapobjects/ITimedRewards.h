#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

class ITimer;

// A building whose reward fills on a server-time reward timer (TimerType BuildingRewardTimer, keyed
// by its map id, configured per type id and level): the dwelling house, the platform and the castle.
// Whether rewards wait unclaimed is the map object's HasUnclaimedRewards. Main thread only.
class ITimedRewards {
public:
    ITimedRewards() = default;
    ITimedRewards(const ITimedRewards&) = delete;
    ITimedRewards& operator=(const ITimedRewards&) = delete;
    virtual ~ITimedRewards() = default;

    // Takes up the running reward timer, or fills the rewards when none runs (its view calls it
    // when it shows the building). Nothing without a timed reward.
    virtual void InitTimerForReward() = 0;
    // Whether a reward timer is configured for its type and level (looked up once at a level
    // above 0, then kept).
    virtual bool HasTimedReward() = 0;
    // With unclaimed rewards and a claim handler, asks for the claim and answers false; with
    // unclaimed rewards and none, raises RewardIconClicked and answers true; without, raises it and
    // answers false.
    virtual bool AutoCollectRewards() = 0;
    // The reward timer it holds; null while none runs.
    virtual std::shared_ptr<ITimer> RewardTimer() const = 0;
    // The reward timer ran out: the rewards fill.
    virtual void OnRewardTimerFinished() = 0;
    // Raised when the reward icon was clicked, and when a running reward timer was taken up.
    virtual signals::Signal<>& RewardIconClicked() = 0;
    virtual signals::Signal<>& TimerIsReady() = 0;
};

}  // namespace fd
