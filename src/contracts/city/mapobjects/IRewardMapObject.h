#pragma once

#include "contracts/city/mapobjects/IMapBuilding.h"

namespace fd {

// A reward chest on the map. Declared as far as the code built so far uses it. Main thread only.
class IRewardMapObject : public virtual IMapBuilding {
public:
    // Gives the chest's view the animation of the chest's present state.
    virtual void UpdateAnimationState() = 0;
};

}  // namespace fd
