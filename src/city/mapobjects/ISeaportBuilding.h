#pragma once

#include "contracts/city/mapobjects/ICastleBuilding.h"

namespace fd {

// The seaport (kind Seaport): repaired once like the castle (its repair state, requirements and
// timer are read through the roles it implements), then the home of the ship's orders.
class ISeaportBuilding : public virtual IMapBuilding, public virtual IRepairableBuilding {};

}  // namespace fd
