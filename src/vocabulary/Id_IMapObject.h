#pragma once

#include "vocabulary/Id.h"

namespace fd {

class IMapObject;
class IMapObjectType;

// Instance id of a map object (its map id).
using Id_IMapObject = Id<IMapObject>;
// Type id of a building.
using Id_IMapObjectType = Id<IMapObjectType>;

}  // namespace fd
