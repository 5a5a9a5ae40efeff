#pragma once

namespace fd {

// A building that hands out rewards on a timer (the castle); whether rewards wait unclaimed is
// the map object's HasUnclaimedRewards.
class ITimedRewards {
public:
    ITimedRewards() = default;
    ITimedRewards(const ITimedRewards&) = delete;
    ITimedRewards& operator=(const ITimedRewards&) = delete;
    virtual ~ITimedRewards() = default;

    // Starts the timer of the next reward (its view calls it when it shows the building).
    virtual void InitTimerForReward() = 0;
};

}  // namespace fd
