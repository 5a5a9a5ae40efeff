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

}  // namespace fd
