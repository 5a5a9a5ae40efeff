#pragma once

#include "contracts/quests/conditions/ICondition.h"
#include "vocabulary/BuildingSubCategories.h"
#include "vocabulary/Id_IMapObject.h"

namespace fd {

// The interfaces of the condition kinds of merges, upgrades and repairs of standing buildings.

// Merges whose resulting building has a building id (0: any building).
class IMergedByIdCondition : public virtual ICondition {
public:
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
    virtual int BuildingId() const = 0;
    virtual void BuildingId(int value) = 0;
};

// Merges whose resulting building is of the map object kind BuildingType (None: any kind).
class IMergedByTypeCondition : public virtual ICondition {
public:
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
};

// Merges whose resulting building has a catalogue subcategory and stands at Level.
class IMergeBuildingBySubcategoryCondition : public virtual ICondition {
public:
    virtual BuildingSubCategories BuildingSubCategory() const = 0;
    virtual void BuildingSubCategory(BuildingSubCategories value) = 0;
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

// Upgrades of buildings of the map object kind BuildingType (None: any) to Level (0: any level
// from 2 on).
class IUpgradeBuildingByTypeCondition : public virtual ICondition {
public:
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
};

// Buildings of a subcategory that reach the last level of the catalogue.
class IReachLevelMaxByCategoryCondition : public virtual ICondition {
public:
    virtual BuildingSubCategories BuildingSubCategory() const = 0;
    virtual void BuildingSubCategory(BuildingSubCategories value) = 0;
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

// Upgrades of the warehouse's capacity.
class IUpgradeWarehouseTimesCondition : public virtual ICondition {
public:
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
};

// A power station that finishes building at Level or above.
class IUpgradePowerStationCondition : public virtual ICondition {};

// The repair of a locked building (the seaport, the castle) of a building id.
class IRepairBuildingCondition : public virtual ICondition {
public:
    virtual Id_IMapObjectType BuildingToRepairID() const = 0;
    virtual void BuildingToRepairID(Id_IMapObjectType value) = 0;
};

// Ruins of a building id (0: any ruin) repaired completely.
class ICompletelyRepairRuinsCondition : public virtual ICondition {
public:
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
    virtual int IdRuins() const = 0;
    virtual void IdRuins(int value) = 0;
};

// Requirement buildings dropped onto ruins of a building id (0: any) and level (ViewLevel, 0: any).
class IDragRuinRequirementsCondition : public virtual ICondition {
public:
    virtual int IdRuin() const = 0;
    virtual void IdRuin(int value) = 0;
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

}  // namespace fd
