#pragma once

#include <memory>
#include <optional>
#include <string>

#include "contracts/quests/awards/IAwardAction.h"
#include "platform/engine/Vector2Int.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"

namespace fd {

class IMapObject;
class Product;

// The interfaces of the award kinds: each exposes the kind's own fields, which InitServerData
// fills from the record's parameters and the reward service sets from a reward record.

class ILevelUpAward : public virtual IAwardAction {
public:
    virtual int LevelUpCount() const = 0;
    virtual void LevelUpCount(int value) = 0;
};

class ISoftCurrencyAward : public virtual IAwardAction {
public:
    virtual int SoftCurrencyCount() const = 0;
    virtual void SoftCurrencyCount(int value) = 0;
};

// The kinds whose one field is a currency count.
class ICurrencyCountAward : public virtual IAwardAction {
public:
    virtual int CurrencyCount() const = 0;
    virtual void CurrencyCount(int value) = 0;
};

class IPremiumCurrencyAwardAction : public virtual ICurrencyCountAward {};
class IGoldBarAwardAction : public virtual ICurrencyCountAward {};
class IBricksAwardAction : public virtual ICurrencyCountAward {};
class IEnergyCurrencyAwardAction : public virtual ICurrencyCountAward {};
class IWorkersCurrencyAwardAction : public virtual ICurrencyCountAward {};

class IExperienceAward : public virtual IAwardAction {
public:
    virtual int Experience() const = 0;
    virtual void Experience(int value) = 0;
};

class IGiveProductAward : public virtual IAwardAction {
public:
    // None until a product is given; an award without one grants nothing.
    virtual std::optional<Id<fd::Product>> Product() const = 0;
    virtual void Product(std::optional<Id<fd::Product>> value) = 0;
    virtual int Amount() const = 0;
    virtual void Amount(int value) = 0;
};

class IGiveRandomProductAward : public virtual IGiveProductAward {};

class IQueltGemsAward : public virtual IAwardAction {
public:
    virtual int QueltGemsCount() const = 0;
    virtual void QueltGemsCount(int value) = 0;
};

class IBuildingAwardAction : public virtual IAwardAction {
public:
    virtual int BuildingAmount() const = 0;
    virtual void BuildingAmount(int value) = 0;
    virtual int BuildingLevel() const = 0;
    virtual void BuildingLevel(int value) = 0;
    virtual int BuildingID() const = 0;
    virtual void BuildingID(int value) = 0;
    virtual BusinessSectorsTypes Sector() const = 0;
    virtual void Sector(BusinessSectorsTypes value) = 0;
    virtual std::optional<engine::Vector2Int> StartPosition() const = 0;
    virtual void StartPosition(std::optional<engine::Vector2Int> value) = 0;
    // The catalogue prototype read by InitServerData; null before it or without one.
    virtual std::shared_ptr<IMapObject> MapObject() const = 0;
};

class IBoosterAwardAction : public virtual IAwardAction {
public:
    virtual int BoosterAmount() const = 0;
    virtual void BoosterAmount(int value) = 0;
    virtual int BoosterId() const = 0;
    virtual void BoosterId(int value) = 0;
    virtual const std::optional<std::string>& ArtId() const = 0;
    virtual void ArtId(std::optional<std::string> value) = 0;
};

class IUnlockBuildingLevelAwardAction : public virtual IAwardAction {
public:
    virtual int BuildingLevel() const = 0;
    virtual void BuildingLevel(int value) = 0;
    virtual int BuildingID() const = 0;
    virtual void BuildingID(int value) = 0;
    virtual std::shared_ptr<IMapObject> MapObject() const = 0;
};

class IWeeklyPointsAwardAction : public virtual IAwardAction {
public:
    virtual int WeeklyPoints() const = 0;
    virtual void WeeklyPoints(int value) = 0;
};

class IEnergyBonusCapacityAwardAction : public virtual IAwardAction {
public:
    virtual int Capacity() const = 0;
    virtual void Capacity(int value) = 0;
};

// A kind without a record type and without a binding: nothing creates it.
class IUnlockNewBuildingsAward : public virtual IAwardAction {
public:
    virtual int BuildingID() const = 0;
    virtual void BuildingID(int value) = 0;
};

}  // namespace fd
