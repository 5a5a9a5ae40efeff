#pragma once

#include "contracts/quests/conditions/ICondition.h"

namespace fd {

// The interfaces of the condition kinds of the buildings that stand on the player's maps.

// Reached while the maps hold RequiredNumber unblocked buildings of BuildingId (of at least Level).
class IBuildingHaveByIdCondition : public virtual ICondition {
public:
    virtual int BuildingId() const = 0;
    virtual void BuildingId(int value) = 0;
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
};

}  // namespace fd
