#pragma once

#include <memory>

#include "data/conditions/ConditionData.h"

namespace fd {

class ConditionTrigger;

// Makes and keeps the condition triggers of the game, by owner.
class ITriggersService {
public:
    ITriggersService() = default;
    ITriggersService(const ITriggersService&) = delete;
    ITriggersService& operator=(const ITriggersService&) = delete;
    virtual ~ITriggersService() = default;

    // Sets the data's source, makes the trigger of its condition kind and records it under the
    // source; the trigger is not active yet.
    virtual std::shared_ptr<ConditionTrigger> CreateConditionTrigger(const ConditionData& data,
                                                                     ConditionSource source) = 0;
};

}  // namespace fd
