#pragma once

#include "contracts/quests/conditions/ICondition.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"

namespace fd {

class IBusinessSector;

// The interfaces of the condition kinds of clouds, locked sectors, locked areas and deposits.

// Reached when the cloud of CloudId is gone.
class IUnlockCloudCondition : public virtual ICondition {
public:
    virtual int CloudId() const = 0;
    virtual void CloudId(int value) = 0;
};

// Reached after a number of clouds unlocked.
class IAmountUnlockCloudsCondition : public virtual ICondition {
public:
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

// Reached after a number of locked sub-sectors of one business sector unlocked, or when one area
// (AreaId, 0 none) is unlocked.
class IUnlockSectorForConstruction : public virtual ICondition {
public:
    virtual int Amount() const = 0;
    virtual void Amount(int value) = 0;
    virtual Id<IBusinessSector> BusinessSectorId() const = 0;
    virtual void BusinessSectorId(Id<IBusinessSector> value) = 0;
    virtual int AreaId() const = 0;
    virtual void AreaId(int value) = 0;
};

// Reached when the player's business sectors include BusinessSectorId.
class IBusinessSectorOpendCondition : public virtual ICondition {
public:
    virtual BusinessSectorsTypes BusinessSectorId() const = 0;
    virtual void BusinessSectorId(BusinessSectorsTypes value) = 0;
};

// Reached after a number of deposits dropped anywhere.
class IDragLockedAreaRequirementsCondition : public virtual ICondition {
public:
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

// Reached when the deposit points of one locked area (or building) reach RequiredCount.
class IReachValueDepositsPointConditions : public virtual ICondition {
public:
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
    virtual int Id() const = 0;
    virtual void Id(int value) = 0;
    virtual BusinessSectorsTypes Sector() const = 0;
    virtual void Sector(BusinessSectorsTypes value) = 0;
};

}  // namespace fd
