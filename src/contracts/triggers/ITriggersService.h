#pragma once

#include <memory>

#include "contracts/data/conditions/ConditionData.h"

namespace fd {

class ConditionTrigger;
class IConditionsGroup;

// Makes triggers from configured conditions and keeps them grouped by their source.
class ITriggersService {
public:
    ITriggersService() = default;
    ITriggersService(const ITriggersService&) = delete;
    ITriggersService& operator=(const ITriggersService&) = delete;
    virtual ~ITriggersService() = default;

    // Activates every trigger recorded for `source`; logs "Can't activate {0} triggers" on the
    // Core channel when there is none.
    virtual void ActivateHintTriggers(ConditionSource source) = 0;
    // Sets `data.ConditionSource` to `source`, makes the trigger of the data's condition type with a
    // copy of the data as it is now (the owner writes what it needs into the data first) and records
    // it under `source`, inactive. Null when no trigger can be made from the data.
    virtual std::shared_ptr<ConditionTrigger> CreateConditionTrigger(fd::ConditionData& data,
                                                                     ConditionSource source) = 0;
    // A new group of triggers for `source`; -1 as source id or group id takes the next automatic
    // number. Null from a service that makes no groups yet.
    virtual std::shared_ptr<IConditionsGroup> CreateGroup(ConditionSource /*source*/, int /*sourceId*/,
                                                          int /*groupId*/) {
        return nullptr;
    }
};

}  // namespace fd
