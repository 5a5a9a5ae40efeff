#pragma once

#include "contracts/quests/conditions/ICondition.h"
#include "vocabulary/BuildingSubCategories.h"

namespace fd {

// The interfaces of the condition kinds of the buildings that stand on the player's maps.

// Reached while the maps hold RequiredNumber unblocked buildings of BuildingId (of at least Level).
class IBuildingHaveByIdCondition : public virtual ICondition {
public:
    virtual int BuildingId() const = 0;
    virtual void BuildingId(int value) = 0;
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
};

// Reached when RequiredCount buildings of BuildingId at exactly Level were built.
class IBuildingConstructByIdCondition : public virtual ICondition {
public:
    virtual int BuildingId() const = 0;
    virtual void BuildingId(int value) = 0;
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

// Reached when RequiredNumber buildings of the kind BuildingType at exactly Level were built.
class IBuildingConstructByTypeCondition : public virtual ICondition {
public:
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
};

// Reached while the maps hold RequiredNumber unblocked objects of the kind BuildingType.
class IBuildingHaveByTypeCondition : public virtual ICondition {
public:
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
};

// Reached when RequiredCount buildings of a subcategory at exactly Level were built.
class IConstructBuildingWithSubCategoryCondition : public virtual ICondition {
public:
    virtual BuildingSubCategories BuildingSubCategory() const = 0;
    virtual void BuildingSubCategory(BuildingSubCategories value) = 0;
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

// Reached while the maps hold RequiredCount buildings of a subcategory.
class IBuildingHaveWithSubCategoryCondition : public virtual ICondition {
public:
    virtual BuildingSubCategories BuildingSubCategory() const = 0;
    virtual void BuildingSubCategory(BuildingSubCategories value) = 0;
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

// Reached while the maps hold RequiredCount pieces of BuildingId.
class IHaveAdornmentByIdCondition : public virtual ICondition {
public:
    virtual int BuildingId() const = 0;
    virtual void BuildingId(int value) = 0;
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

// Reached while the maps hold RequiredCount pieces of the kind BuildingType.
class IHaveAdornmentByTypeCondition : public virtual ICondition {
public:
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

// Reached when RequiredCount new pieces of BuildingId were laid.
class IConstructAdornmentByIdCondition : public virtual ICondition {
public:
    virtual int BuildingId() const = 0;
    virtual void BuildingId(int value) = 0;
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

// Reached when RequiredCount new pieces of the kind BuildingType were laid.
class IConstructAdornmentByTypeCondition : public virtual ICondition {
public:
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

// Reached when RequiredCount paid map objects of BuildingId were bought.
class IBuyMapObjectByIdCondition : public virtual ICondition {
public:
    virtual int BuildingId() const = 0;
    virtual void BuildingId(int value) = 0;
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

// Reached when RequiredCount paid map objects of the kind BuildingType were bought.
class IBuyMapObjectByTypeCondition : public virtual ICondition {
public:
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

// Reached after RequiredCount complete reward claims of map objects of Id (0 any) at Level (0 any).
class ICollectBuildingRewardCondition : public virtual ICondition {
public:
    virtual int Id() const = 0;
    virtual void Id(int value) = 0;
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

// Reached when a building of BuildingTypeId stands on a map at Level; in progress while one is
// being built.
class IBuildingBuildCondition : public virtual ICondition, public IConditionWithProgress {
public:
    virtual int BuildingTypeId() const = 0;
    virtual void BuildingTypeId(int value) = 0;
};

// Reached when Amount buildings of BuildingId of at least Level stand on the maps.
class IBuildBuildingsCondition : public virtual ICondition {
public:
    virtual int BuildingId() const = 0;
    virtual void BuildingId(int value) = 0;
    virtual int Amount() const = 0;
    virtual void Amount(int value) = 0;
};

// Reached when Amout buildings of the kind BuildingType were built.
class IBuildBuildingByTypeCondition : public virtual ICondition {
public:
    virtual int Amout() const = 0;
    virtual void Amout(int value) = 0;
    virtual int CurrentCount() const = 0;
    virtual void CurrentCount(int value) = 0;
};

// Reached when the building id is reported unlocked.
class IBuildingUnlockedCondition : public virtual ICondition {
public:
    virtual int UnlockedBuildingID() const = 0;
    virtual void UnlockedBuildingID(int value) = 0;
};

// Reached when a building of BuildingTypeId reports a connection to the general road.
class IConnectBuildingToRoadCondition : public virtual ICondition {
public:
    virtual int BuildingTypeId() const = 0;
    virtual void BuildingTypeId(int value) = 0;
};

}  // namespace fd
