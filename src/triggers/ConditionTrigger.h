#pragma once

#include "data/conditions/ConditionData.h"

namespace fd {

// A trigger that watches one configured condition and raises ConditionTriggeredSignal when it is
// met, while active.
class ConditionTrigger {
public:
    ConditionTrigger() = default;
    ConditionTrigger(const ConditionTrigger&) = delete;
    ConditionTrigger& operator=(const ConditionTrigger&) = delete;
    virtual ~ConditionTrigger() = default;

    // The trigger's data; its owner writes the cache members to know which item fired.
    virtual fd::ConditionData& ConditionData() = 0;
    // Starts watching; fires at once when the condition already holds. Nothing when active.
    virtual void Activate() = 0;
    // Stops watching.
    virtual void Deactivate() = 0;
};

}  // namespace fd
