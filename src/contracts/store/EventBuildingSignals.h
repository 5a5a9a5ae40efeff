#pragma once

#include "contracts/city/mapobjects/IMapBuilding.h"
#include "platform/signals/Signal.h"

namespace fd {

// The live event's building and the signals between its view and the live event service, which
// answers them when it lands (until then they are bound with no listener).

// The event building as its view reads it. The defaults serve the doubles that are of the kind only.
class IEventBuilding : public virtual IMapBuilding {
public:
    // Whether the building waits for its next stage's upgrade.
    virtual bool ReadyToUpgrade() const { return false; }
};
// The reward building of the live event.
class IEventBuildingReward : public virtual IMapBuilding {};

// Asks the event building's view to open its upgrade panel.
class SignalOpenUpgradeWindowEventBuilding : public signals::Signal<> {};
// A tap on the event building asks the live event for the stage rewards not yet claimed.
class SignalCheckUnclaimedStageRewards : public signals::Signal<> {};
// A tap on the event building while it cannot be upgraded yet.
class SignalClickOnTheEventBuildingWhenCannotUpgrade : public signals::Signal<> {};
// True hides the event building's attention, false shows it again.
class SignalDisableAttentionViewOnEventBuilding : public signals::Signal<bool> {};

}  // namespace fd
