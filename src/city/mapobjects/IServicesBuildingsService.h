#pragma once

#include <memory>
#include <utility>

#include "vocabulary/IGameService.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

class IMapObject;

// The city's population cap by public services: every capped service kind has a base limit from
// the game configuration plus what its constructed, road-connected service buildings add; the
// smallest is the city's current limit. Main thread only.
class IServicesBuildingsService : public IGameService {
public:
    // The limit that caps nothing.
    static constexpr int NoLimit = -1;

    // The limiting kind and its limit; (None, NoLimit) when nothing is capped.
    virtual std::pair<MapObjectintTypes, int> CurrentPopulationLimit() const = 0;
    // Adds up the limits of the capped kinds again and chooses the current one.
    virtual void RecalculateLimits() = 0;
    // The limit of `kind`; NoLimit, logged, for a kind that is not capped.
    virtual int GetLimitCountOfType(MapObjectintTypes kind) const = 0;
    // A building of the limiting kind for the player to finish, connect or upgrade, else one the
    // player can buy (the catalogue's prototype, to be shown only); null when there is neither.
    virtual std::shared_ptr<IMapObject> FindServiceToInteract() = 0;
};

}  // namespace fd
