#pragma once

#include <memory>
#include <vector>

#include "core/types/Vector2F.h"
#include "platform/signals/Signal.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

class CityLockedSector;
class ILockedSector;
class IMapObject;

// The signals of sectors and the city map.

// The player's business sectors changed.
class SignalOnUserBusinessSectorsUpdate : public signals::Signal<std::vector<BusinessSectorsTypes>> {};
// A locked sub-sector was unlocked.
class SignalOnSubSectorUnlocked : public signals::Signal<std::shared_ptr<CityLockedSector>> {};
// These sub-sectors started unlocking.
class SignalOnSubSectorStartedUnlocking
    : public signals::Signal<std::vector<std::shared_ptr<CityLockedSector>>> {};
// The map objects freed by a finished unlock.
class SignalOnSubSectorUnlockedFinal : public signals::Signal<std::vector<std::shared_ptr<IMapObject>>> {};
// The server confirmed a sub-sector unlock.
class SignalOnSubSectorUnlockedVerified : public signals::Signal<std::shared_ptr<ILockedSector>> {};
// The sub-sectors changed.
class SignalOnSubSectorsUpdated : public signals::Signal<> {};
// The blocked cells have been recalculated.
class SignalOnRecaclutationExecuted : public signals::Signal<> {};
// A crop field was built or moved: old position, new position.
class SignalOnBuildOrMoveAgroField : public signals::Signal<Vector2F, Vector2F> {};
// Show the sector grid for this object.
class SignalEnableGrid : public signals::Signal<std::shared_ptr<IMapObject>> {};
// Hide the sector grid.
class SignalDisableGrid : public signals::Signal<> {};
// Semi-transparency of the terrain on or off.
class SignalOnChangeSemiTransparency : public signals::Signal<bool> {};
// A decoration was rotated.
class SignalOnRotateBuilding : public signals::Signal<> {};
// Orbs were spawned.
class SignalOnSpawnOrbs : public signals::Signal<> {};

}  // namespace fd
