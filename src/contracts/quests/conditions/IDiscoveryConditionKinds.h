#pragma once

#include "contracts/quests/conditions/ICondition.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

// The interfaces of the condition kinds of discovered buildings and filled platforms.

// Reached when any level of BuildingId is discovered.
class IDiscoveryByIdCondition : public virtual ICondition {
public:
    virtual int BuildingId() const = 0;
    virtual void BuildingId(int value) = 0;
};

// Reached after a number of building ids of one map object kind (BuildingType) discovered.
class IDiscoveryByTypeCondition : public virtual ICondition {};

// Reached when BuildingId is discovered at exactly Level.
class IDiscoverBuildingByIdLevelCondition : public virtual ICondition {
public:
    virtual int BuildingId() const = 0;
    virtual void BuildingId(int value) = 0;
};

// Reached when the building shop makes the key's building id available at the key's level or
// above (any level for level 0).
class IDiscoveryInBuildingShopCondition : public virtual ICondition {
public:
    virtual fd::MapObjectId MapObjectId() const = 0;
    virtual void MapObjectId(const fd::MapObjectId& value) = 0;
};

// Reached after a number of buildings (of RequirementId, 0 any) accepted by platforms (of
// PlatformId, 0 any).
class IAddRequirementToPlatformCondition : public virtual ICondition {
public:
    virtual int PlatformId() const = 0;
    virtual void PlatformId(int value) = 0;
    virtual int RequirementId() const = 0;
    virtual void RequirementId(int value) = 0;
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
};

// Reached after a number of platforms (of PlatformId, 0 any) fulfilled by a drop.
class ICompletePlatformCondition : public virtual ICondition {
public:
    virtual int PlatformId() const = 0;
    virtual void PlatformId(int value) = 0;
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
};

}  // namespace fd
