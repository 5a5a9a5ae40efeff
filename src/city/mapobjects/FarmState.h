#pragma once

#include "platform/rx/ReactiveProperty.h"

namespace fd {

// Whether the farm sector is still locked for the player and from which level it opens; panels
// follow it. One instance in the context. Main thread only.
class FarmState {
public:
    // Goes from true to false once, never back.
    rx::ReactiveProperty<bool> FarmLocked{true};
    // The lowest unlock level among the farm's buildings plus 1; 0 until a city map load finds
    // farm buildings.
    rx::ReactiveProperty<int> UnlockLevel{0};
};

}  // namespace fd
