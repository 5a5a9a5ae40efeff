#pragma once

#include <string>

#include "contracts/city/mapobjects/IMapObjectFacet.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"

namespace fd {

// The object's state on its map: its road connection, the locked area and blocked cells that
// veil it, discovery, removal and where it came from, and what a tap on it may do.
class IMapObjectStatus : public virtual IMapObjectFacet {
public:
    virtual bool IsConnectedToGeneralRoad() const = 0;  // "exit_to_main_road"
    // Dispatches the road-connection signal and event unless the value was true and stays true.
    virtual void IsConnectedToGeneralRoad(bool value) = 0;
    virtual bool IsNeedRoad() const = 0;
    // The id of the locked area that still veils the object; empty when open.
    virtual std::string LockedSectorId() const = 0;  // "locked_sector_id"
    virtual void LockedSectorId(std::string value) = 0;
    virtual VeiledType GetVeiledType() const = 0;
    // Every cell of the object's rectangle is blocked in its sector's grid blocker.
    virtual bool IsBlocked() const = 0;
    virtual void SetBlockedState(BlockReason reason, bool value) = 0;
    virtual bool WasDiscovered() const = 0;
    virtual void WasDiscovered(bool value) = 0;
    virtual bool Removed() const = 0;
    virtual void Removed(bool value) = 0;
    virtual BuildingSource Source() const = 0;
    virtual void Source(BuildingSource value) = 0;
    virtual bool RestoredBuilding() const = 0;
    virtual void RestoredBuilding(bool value) = 0;
    virtual bool IsRemovedBuilding() const = 0;
    virtual void IsRemovedBuilding(bool value) = 0;
    virtual bool IsLanding() const = 0;
    virtual void IsLanding(bool value) = 0;
    virtual bool IsClaiming() const = 0;
    virtual void IsClaiming(bool value) = 0;
    virtual bool EnableCameraFocusOnTap() const = 0;
    virtual bool HasUnclaimedRewards() const = 0;
};

}  // namespace fd
