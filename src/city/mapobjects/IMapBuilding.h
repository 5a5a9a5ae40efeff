#pragma once

#include "city/mapobjects/IMapObject.h"

namespace fd {

// A map building; also the model of every map object kind without a class of its own.
class IMapBuilding : public virtual IMapObject {};

}  // namespace fd
