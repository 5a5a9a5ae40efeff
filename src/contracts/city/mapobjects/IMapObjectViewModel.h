#pragma once

#include "contracts/city/mapobjects/IMapObjectConstruction.h"
#include "contracts/city/mapobjects/IMapObjectEvents.h"
#include "contracts/city/mapobjects/IMapObjectKey.h"
#include "contracts/city/mapobjects/IMapObjectPlacement.h"

namespace fd {

// What a map object view reads of the model it shows: its key (type id, level, art id), its
// placement on the grid, its construction state and its events. Every map object is one; so is
// the placeholder model of scenery that no map holds. The view asks for any other facet (As) and
// treats a model without it as having nothing of it.
class IMapObjectViewModel : public virtual IMapObjectKey,
                            public virtual IMapObjectPlacement,
                            public virtual IMapObjectConstruction,
                            public virtual IMapObjectEvents {};

}  // namespace fd
