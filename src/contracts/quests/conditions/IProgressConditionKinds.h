#pragma once

#include "contracts/quests/conditions/ICondition.h"
#include "vocabulary/Id_IMapObject.h"

namespace fd {

// The interfaces of the condition kinds of production, income and the player's progress. Each
// exposes the kind's parameters, which a saved state takes from its balance condition.

// Reached at a player level.
class IUserLevelAchievedCondition : public virtual ICondition {
public:
    virtual int TargetUserLevel() const = 0;
    virtual void TargetUserLevel(int value) = 0;
};

// Reached when Amount of one product were collected from production buildings.
class IProductsProducedCondition : public virtual ICondition {
public:
    virtual int ProductType() const = 0;
    virtual void ProductType(int value) = 0;
    virtual int Amount() const = 0;
    virtual void Amount(int value) = 0;
};

// Reached when a number of products of any kind were collected.
class IProductsTotalProducedCondition : public virtual ICondition {
public:
    virtual int CountProducedProducts() const = 0;
    virtual void CountProducedProducts(int value) = 0;
};

// Reached when a number of products were collected (every unit counts, as with the total).
class IUniqueProductsAmountProducedCondition : public virtual ICondition {
public:
    virtual int UniqueProductsCountToAchieve() const = 0;
    virtual void UniqueProductsCountToAchieve(int value) = 0;
};

// Reached when the soft currency balance reaches a number.
class IGoldGainedCondition : public virtual ICondition {
public:
    virtual int CountGoldToAchieve() const = 0;
    virtual void CountGoldToAchieve(int value) = 0;
};

// Reached when the hard currency balance reaches a number.
class IPremiumGoldGainedCondition : public virtual ICondition {
public:
    virtual int CountPremiumGoldToAchieve() const = 0;
    virtual void CountPremiumGoldToAchieve(int value) = 0;
};

// Reached when a number of coins were collected from commercial buildings (of one building type,
// or of any when BuildingTypeId is below 1).
class ICollectCoinsFormCommercialBuildingsCondition : public virtual ICondition {
public:
    virtual Id_IMapObjectType BuildingTypeId() const = 0;
    virtual void BuildingTypeId(Id_IMapObjectType value) = 0;
    virtual int CoinsAmount() const = 0;
    virtual void CoinsAmount(int value) = 0;
};

// Reached when a number of coins of city-hall taxes were collected.
class ICollectTaxesCondition : public virtual ICondition {
public:
    virtual int CollectTaxesNeed() const = 0;
    virtual void CollectTaxesNeed(int value) = 0;
};

// Reached when a number of chests were opened (of one building type and level, or of any where
// IdChest or Level is 0).
class IOpenChestCondition : public virtual ICondition {
public:
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
    virtual int IdChest() const = 0;
    virtual void IdChest(int value) = 0;
};

}  // namespace fd
