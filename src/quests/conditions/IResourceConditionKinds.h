#pragma once

#include "quests/conditions/ICondition.h"

namespace fd {

enum class CurencyType : int;  // player/PlayerRecords.h

// The interfaces of the condition kinds of currencies, warehouse products and energy.

// Reached when the player holds a number of a currency or of a warehouse product.
class IHaveResourcesCondition : public virtual ICondition {
public:
    virtual CurencyType CurrencyType() const = 0;
    virtual void CurrencyType(CurencyType value) = 0;
    virtual int ProductId() const = 0;
    virtual void ProductId(int value) = 0;
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
    virtual int CurrentNumber() const = 0;
    virtual void CurrentNumber(int value) = 0;
};

}  // namespace fd
