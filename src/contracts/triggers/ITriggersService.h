#pragma once

#include <memory>
#include <vector>

#include "contracts/data/conditions/ConditionData.h"
#include "vocabulary/IGameService.h"

namespace fd {

class IConditionTrigger;
class IConditionsGroup;

// Makes triggers from configured conditions and files them by their owner (ConditionSource), so
// that an owner can activate or deactivate all of its triggers at once. A game service; triggers
// and groups can be made before its Init. Main thread only.
class ITriggersService : public IGameService {
public:
    using TriggerList = std::vector<std::shared_ptr<IConditionTrigger>>;

    // Sets `data.ConditionSource` to `source`, makes the trigger of the data's condition type with a
    // copy of the data as it is now (the owner writes what it needs into the data first) and files
    // it under `source`, inactive. Null, and nothing filed, when no trigger can be made from the data
    // (logged: "conditionType {0} is not exist" on the Core channel for a kind without a trigger).
    virtual std::shared_ptr<IConditionTrigger> CreateConditionTrigger(fd::ConditionData& data,
                                                                      ConditionSource source) = 0;
    // A new, empty group for `source`; -1 as source id or group id takes the next automatic id
    // (-1, -2, ..., each sequence on its own). The service does not keep the group.
    virtual std::shared_ptr<IConditionsGroup> CreateGroup(ConditionSource source, int sourceId,
                                                          int groupId) = 0;
    // The service's own list of the triggers filed under `source` (live, not a copy: an owner that
    // deactivates them and empties it has done what DeactivateHintTriggers does); null when nothing
    // was ever filed under it.
    virtual TriggerList* GetConditionsList(ConditionSource source) = 0;
    // Activates every trigger filed under `source` (a copy of the list: triggers made meanwhile wait
    // for the next call); logs "Can't activate {0} triggers" on the Core channel when nothing was
    // ever filed under it.
    virtual void ActivateHintTriggers(ConditionSource source) = 0;
    // Deactivates every trigger filed under `source` and empties its list; logs "Can't deactivate
    // {0} triggers" on the Core channel when nothing was ever filed under it.
    virtual void DeactivateHintTriggers(ConditionSource source) = 0;
};

}  // namespace fd
