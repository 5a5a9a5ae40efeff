#pragma once

#include <memory>
#include <vector>

#include "contracts/data/conditions/ConditionData.h"
#include "platform/signals/Signal.h"

namespace fd {

class IConditionTrigger;
class IConditionsGroup;

// Raised with the group once every trigger of the group has fired.
class ConditionsGroupTriggeredSignal : public signals::Signal<IConditionsGroup*> {};

// Several triggers joined into one condition that holds once every one of them has fired (AND):
// a member counts once per activation, at its first firing, when the group deactivates it. Made
// by ITriggersService::CreateGroup. Main thread only.
class IConditionsGroup {
public:
    IConditionsGroup() = default;
    IConditionsGroup(const IConditionsGroup&) = delete;
    IConditionsGroup& operator=(const IConditionsGroup&) = delete;
    virtual ~IConditionsGroup() = default;

    // One trigger for the record, made for the group's source and filed under it, with the group's
    // ids written into the trigger's copy of the record. A record no trigger can be made from is
    // left out (logged), so it never holds the group back.
    virtual void Add(const ConditionData& condition) = 0;
    // Add for each record, in order.
    virtual void Add(const std::vector<ConditionData>& conditions) = 0;
    // Listens, then activates every member: members that hold already count at once, so a group
    // whose members all hold (or that has none) is triggered before this returns. Logs "Conditions
    // group is already activated" (Debug) and changes nothing when it is active already.
    virtual void Activate() = 0;
    // Stops listening, deactivates the members and forgets their firings; the next Activate judges
    // every member afresh. Logs and changes nothing when the group is not active.
    virtual void Deactivate() = 0;
    // True once every member has fired during this activation.
    virtual bool Triggered() const = 0;
    virtual ConditionsGroupTriggeredSignal& OnTriggered() = 0;
    virtual int SourceId() const = 0;
    virtual int GroupId() const = 0;
    // The members in the order they were added.
    virtual std::vector<std::shared_ptr<IConditionTrigger>> Triggers() const = 0;
};

}  // namespace fd
