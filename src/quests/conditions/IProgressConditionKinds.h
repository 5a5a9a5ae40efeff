#pragma once

#include "quests/conditions/ICondition.h"

namespace fd {

// The interfaces of the condition kinds of production, income and the player's progress.

// Reached at a player level.
class IUserLevelAchievedCondition : public virtual ICondition {
public:
    virtual int TargetUserLevel() const = 0;
    virtual void TargetUserLevel(int value) = 0;
};

}  // namespace fd
