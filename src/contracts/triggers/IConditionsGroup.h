#pragma once

#include <vector>

#include "contracts/data/conditions/ConditionData.h"
#include "platform/signals/Signal.h"

namespace fd {

class IConditionsGroup;

// Raised with the group once every trigger of the group has fired.
class ConditionsGroupTriggeredSignal : public signals::Signal<IConditionsGroup*> {};

// Several triggers joined into one condition that holds once every one of them has fired. Declared
// as far as the quests service uses it. Main thread only.
class IConditionsGroup {
public:
    IConditionsGroup() = default;
    IConditionsGroup(const IConditionsGroup&) = delete;
    IConditionsGroup& operator=(const IConditionsGroup&) = delete;
    virtual ~IConditionsGroup() = default;

    // One trigger per record, for the group's source, not yet triggered.
    virtual void Add(const std::vector<ConditionData>& conditions) = 0;
    // Activates the triggers; a group without any is triggered at once.
    virtual void Activate() = 0;
    // True once the group has fired.
    virtual bool Triggered() const = 0;
    virtual ConditionsGroupTriggeredSignal& OnTriggered() = 0;
};

}  // namespace fd
