#pragma once

#include <string_view>

#include "contracts/data/conditions/ConditionData.h"

namespace fd {

// What an owner of a trigger sees of it: a configured condition that, while active, watches the
// game's events and dispatches ConditionTriggeredSignal with itself when the condition is met.
// Firing neither deactivates the trigger nor marks it done. The triggers service makes them
// (ITriggersService::CreateConditionTrigger). Main thread only.
class IConditionTrigger {
public:
    IConditionTrigger() = default;
    IConditionTrigger(const IConditionTrigger&) = delete;
    IConditionTrigger& operator=(const IConditionTrigger&) = delete;
    virtual ~IConditionTrigger() = default;

    // Starts watching, then judges the current state (a kind that can fires here at once). Nothing
    // happens when the trigger is active already.
    virtual void Activate() = 0;
    // Stops watching, active or not.
    virtual void Deactivate() = 0;
    // Judges the current state once more, as activation does.
    virtual void IsCompleteOnActivatePub() = 0;
    // Whether the condition holds now. Only the kinds that can tell answer; the others write an
    // error to the engine's log and answer false.
    virtual bool IsCompleted() = 0;
    virtual bool IsActivated() const = 0;

    // The record as the trigger was made from it. A group writes its ids into it, and owners of
    // loose triggers read their cached ids back from it.
    virtual fd::ConditionData& ConditionData() = 0;
    virtual const fd::ConditionData& ConditionData() const = 0;

    // The class name of the trigger's kind (what the logs name).
    virtual std::string_view ClassName() const = 0;
};

}  // namespace fd
