#pragma once

#include "contracts/data/conditions/ConditionData.h"

namespace fd {

// One configured condition turned into a trigger: it watches the game's events and, once active,
// reports through ConditionTriggeredSignal when its condition is met.
class ConditionTrigger {
public:
    ConditionTrigger() = default;
    ConditionTrigger(const ConditionTrigger&) = delete;
    ConditionTrigger& operator=(const ConditionTrigger&) = delete;
    virtual ~ConditionTrigger() = default;

    // Starts watching; fires at once when the condition already holds. Nothing when active.
    virtual void Activate() = 0;
    // Stops the trigger: it reports nothing more until activated again.
    virtual void Deactivate() = 0;
    // The condition the trigger was made from; its owner writes the cache members into it to know
    // which of its items fired.
    virtual fd::ConditionData& ConditionData() = 0;
};

}  // namespace fd
