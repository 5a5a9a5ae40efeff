#pragma once

#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

class ICityMap;
class IGameManager;
class IUserCity;

// The loaded map of `sector`: the game manager's when there is one, else the first map of that
// sector in the player's city; null when neither has it. Either source may be null.
ICityMap* FindSectorMap(const IGameManager* gameManager, const IUserCity* city, BusinessSectorsTypes sector);

}  // namespace fd
