#pragma once

#include <string>

#include "contracts/quests/conditions/ICondition.h"

namespace fd {

// The interfaces of the condition kinds of orbs, characters, population and food supply.

// Reached after a number of orbs caught, of one art id or (empty) of any.
class ICatchOrbCondition : public virtual ICondition {
public:
    virtual const std::string& OrbsType() const = 0;
    virtual void OrbsType(std::string value) = 0;
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
};

// Reached when a map character becomes visible.
class IFindCharacterCondition : public virtual ICondition {
public:
    virtual int IdCharacter() const = 0;
    virtual void IdCharacter(int value) = 0;
};

// Reached by a tap on a map character's attention, or a claim at it when it is a generator.
class IOnClickCharacterCondition : public virtual ICondition {
public:
    virtual int IdCharacter() const = 0;
    virtual void IdCharacter(int value) = 0;
};

// Reached when the city's population is at least a count.
class IPopulationAchivedCondition : public virtual ICondition {
public:
    virtual int PopulationCountToAchive() const = 0;
    virtual void PopulationCountToAchive(int value) = 0;
};

// Reached when the city's happiness percent is at least a level.
class IPopulationSatisfactionCondition : public virtual ICondition {
public:
    virtual int SatisfyLevel() const = 0;
    virtual void SatisfyLevel(int value) = 0;
};

// Reached after the food supply bar was filled completely a number of times.
class IFoodSupplyFillingBarCondition : public virtual ICondition {
public:
    virtual int TargetFilledBarCount() const = 0;
    virtual void TargetFilledBarCount(int value) = 0;
};

// Reached after a number of meals cooked at the food supply, of any recipe.
class IFoodSupplyCookMealsCondition : public virtual ICondition {
public:
    virtual int RequiredCookMealsAmount() const = 0;
    virtual void RequiredCookMealsAmount(int value) = 0;
};

// Reached when the food supply bar was filled to a percentage.
class IFoodSupplyFillBarCondition : public virtual ICondition {
public:
    virtual int RequiredFillBarProgress() const = 0;
    virtual void RequiredFillBarProgress(int value) = 0;
};

}  // namespace fd
