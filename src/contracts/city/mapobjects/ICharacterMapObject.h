#pragma once

#include "contracts/city/mapobjects/IMapBuilding.h"

namespace fd {

// A character that stands on the map (the seaport's captain, quest givers, generator and wish
// characters) with the order it brings (CharacterOrderData) and its id (CharacterId). The
// container makes it (CharacterMapObject); a map character view asks for one when it wakes.
class ICharacterMapObject : public virtual IMapBuilding {};

// A car of the city's traffic: a character of kind Car (MapObjectintTypes::Car). Declared as far
// as the attention policies read it.
class ICarMapObject : public virtual ICharacterMapObject {};

}  // namespace fd
