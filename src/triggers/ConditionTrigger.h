#pragma once

#include "data/conditions/ConditionData.h"

namespace fd {

// One configured condition turned into a trigger: it watches the game's events and, once active,
// reports through ConditionTriggeredSignal when its condition is met.
class ConditionTrigger {
public:
    ConditionTrigger() = default;
    ConditionTrigger(const ConditionTrigger&) = delete;
    ConditionTrigger& operator=(const ConditionTrigger&) = delete;
    virtual ~ConditionTrigger() = default;

    // Stops the trigger: it reports nothing more until activated again.
    virtual void Deactivate() = 0;
    // The condition the trigger was made from, with the members its owner wrote into it.
    virtual const fd::ConditionData& ConditionData() const = 0;
};

}  // namespace fd
