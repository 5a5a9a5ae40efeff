#pragma once

#include "contracts/quests/conditions/ICondition.h"

namespace fd {

// The interfaces of the condition kinds of rocks, debris, huts, generators and their boosters.

// Reached after a number of rock partitions of one rock id extracted (0: of any rock).
class IClickOnRocksCondition : public virtual ICondition {
public:
    virtual int IdRock() const = 0;
    virtual void IdRock(int value) = 0;
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

// Reached after a number of boosters of one id applied to generators (0: of any booster).
class IUseCoffeeTimesCondition : public virtual ICondition {
public:
    virtual int IdBooster() const = 0;
    virtual void IdBooster(int value) = 0;
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
};

// Reached after a number of rocks of one rock id cleared from the map (0: of any rock).
class IClearRocksCondition : public virtual ICondition {
public:
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
    virtual int IdRock() const = 0;
    virtual void IdRock(int value) = 0;
};

// Reached after a number of buildings yielded by rock partitions (of one building id and one rock
// id; 0 any) were claimed.
class IRocksSpawnAmountCondition : public virtual ICondition {
public:
    virtual int IdBuildingReward() const = 0;
    virtual void IdBuildingReward(int value) = 0;
    virtual int IdRock() const = 0;
    virtual void IdRock(int value) = 0;
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

// Reached after a number of collectables of one type id (0 any) at one level collected.
class ICollectDebrisTimesCondition : public virtual ICondition {
public:
    virtual int IdDebris() const = 0;
    virtual void IdDebris(int value) = 0;
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
};

// Reached when no hut sector is locked any more.
class IRemoveAllHutsCondition : public virtual ICondition {};

// Reached after a number of answered claims at one generator character.
class IGeneratorClickTimesCondition : public virtual ICondition {
public:
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
    virtual int CharacterId() const = 0;
    virtual void CharacterId(int value) = 0;
};

// Reached after a number of objects spawned by the answered claims at one generator character.
class IGeneratorSpawnAmountCondition : public virtual ICondition {
public:
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
    virtual int CharacterId() const = 0;
    virtual void CharacterId(int value) = 0;
};

}  // namespace fd
