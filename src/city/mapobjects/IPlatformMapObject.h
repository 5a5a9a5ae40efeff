#pragma once

#include <memory>
#include <vector>

#include "contracts/city/mapobjects/IMapBuilding.h"
#include "platform/engine/Vector2Int.h"

namespace fd {

class CityMapView;
class PlatformRequirement;

// A platform: a building whose slots take other buildings; it takes only some cells of its
// rectangle. The platform model also implements IRequirementsProvider, IFulfillable and
// IPopulationProvider; the members with bodies answer "none" for the doubles that are platforms by
// kind only.
class IPlatformMapObject : public virtual IMapBuilding {
public:
    // The cells it takes, relative to its map position; none without its view.
    virtual std::vector<engine::Vector2Int> Points() const = 0;
    // Whether the cell lies in its rectangle and is one of its points.
    virtual bool ContainsPoint(engine::Vector2Int cell) const = 0;

    // Its slots, in the order of its data (a new list on every call).
    virtual std::vector<std::shared_ptr<PlatformRequirement>> PlatformRequirements() const { return {}; }
    // Takes the buildings of its filled slots in again once the city map of its sector is built
    // (after a restart); a slot whose building is not loaded still shows it and is registered.
    virtual void InitRequirementsAfterMap(CityMapView& /*mapView*/) {}
    // Whether a slot of the building's type and level is open and the building may go there (not
    // blocked; a house not busy with its own upgrade).
    virtual bool IsRequirementValid(const IMapObject& /*building*/) const { return false; }
    // Whether every open slot of the building's type and level waits for its parent slot.
    virtual bool IsRequirementHaveLockedParent(const IMapObject& /*building*/) const { return false; }
    // Whether a reward still to be claimed holds the last drop back.
    virtual bool IsAnyRewardAttentionPending(const IMapObject& /*building*/) const { return false; }
};

}  // namespace fd
