#pragma once

#include <memory>

#include "contracts/city/mapobjects/IMapObjectCatalogue.h"
#include "contracts/city/mapobjects/IMapObjectConstruction.h"
#include "contracts/city/mapobjects/IMapObjectEvents.h"
#include "contracts/city/mapobjects/IMapObjectKey.h"
#include "contracts/city/mapobjects/IMapObjectLife.h"
#include "contracts/city/mapobjects/IMapObjectPlacement.h"
#include "contracts/city/mapobjects/IMapObjectStatus.h"
#include "contracts/city/mapobjects/IMapObjectViewModel.h"
#include "vocabulary/IPullableObject.h"

namespace fd {

class IBusinessSector;
class ITimer;
struct SyncBuildingResponse;
struct MoveMapObjectResponce;

// An object on a city map (a building of any kind, a road, a tile, a ground block, a reward box,
// a rock, a ruin, a platform), or the catalogue's entry of one building type at one level. One
// class serves three roles and each instance is in one of them: a catalogue prototype, a pooled
// clone of a prototype, or a placed object of the player's city.
//
// The whole object is the union of its facets (IMapObjectFacet.h): its key, catalogue data,
// placement, status, construction, life and events. A caller that reads one facet takes that
// facet; the callers here use the whole object.
//
// The events are owned by the instance and carry it. Main thread only, except that an object may
// be made and filled from JSON on a worker while an answer is read. Every instance is owned by
// shared_ptr (the container makes them so), so an object can hand itself to signals and pools
// (shared_from_this).
class IMapObject : public virtual IPullableObject,
                   public virtual IMapObjectViewModel,
                   public virtual IMapObjectCatalogue,
                   public virtual IMapObjectStatus,
                   public virtual IMapObjectLife,
                   public std::enable_shared_from_this<IMapObject> {
public:
    IMapObject() = default;
    IMapObject(const IMapObject&) = delete;
    IMapObject& operator=(const IMapObject&) = delete;
    ~IMapObject() override = default;
};

}  // namespace fd
