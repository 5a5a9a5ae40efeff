#pragma once

#include <cstdint>
#include <vector>

#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/production/CityServiceRecords.h"
#include "platform/signals/Signal.h"

namespace fd {

// The live event's building and the signals between its view and the live event service.

// The event building as its view reads it. The defaults serve the doubles that are of the kind only.
class IEventBuilding : public virtual IMapBuilding {
public:
    // Whether the building waits for its next stage's upgrade (the day's stage is open).
    virtual bool ReadyToUpgrade() const { return false; }
    virtual void ReadyToUpgrade(bool /*value*/) {}
    // The price in bricks the upgrade panel offers for the next stage's missing products.
    virtual int BricksPrice() const { return 0; }
    virtual void BricksPrice(int /*value*/) {}
    // Set by the live event before the next-day panel opens: seconds to the next event day.
    virtual float SecondsToNextEventDay() const { return 0.0f; }
    virtual void SecondsToNextEventDay(float /*value*/) {}
};

// One status effect of the live event's reward building ("id", "effect_type", "influence_type",
// "value"; the tax bonus's value is a percentage).
struct EventStatusEffect {
    int Id = 0;
    StatusEffect Effect = StatusEffect::None;
    StatusEffectInfluence Influence = StatusEffectInfluence::None;
    int Value = 0;
};

// The reward building of the live event: its effects and the Unix time of its next citizen gift.
class IEventBuildingReward : public virtual IMapBuilding {
public:
    virtual std::int64_t NextRewardTime() const = 0;
    virtual void NextRewardTime(std::int64_t value) = 0;
    // The value of the first effect that increases, 0 without one.
    virtual int TaxBonus() const = 0;
    virtual const std::vector<EventStatusEffect>& Effects() const = 0;
    virtual void Effects(std::vector<EventStatusEffect> value) = 0;
};

// Asks the event building's view to open its upgrade panel.
class SignalOpenUpgradeWindowEventBuilding : public signals::Signal<> {};
// A tap on the event building asks the live event for the stage rewards not yet claimed.
class SignalCheckUnclaimedStageRewards : public signals::Signal<> {};
// A tap on the event building while it cannot be upgraded yet.
class SignalClickOnTheEventBuildingWhenCannotUpgrade : public signals::Signal<> {};
// True hides the event building's attention, false shows it again.
class SignalDisableAttentionViewOnEventBuilding : public signals::Signal<bool> {};

}  // namespace fd
