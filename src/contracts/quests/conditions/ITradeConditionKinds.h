#pragma once

#include <cstdint>

#include "contracts/quests/conditions/ICondition.h"

namespace fd {

enum class OrderDeskType : std::int32_t;  // contracts/player/OrderDeskRecords.h

// The interfaces of the condition kinds of orders, the seaport, the bazaar and the auction.

// Reached after a number of orders completed at a desk type (None: at any desk).
class ICompleteOrderByDeskTypeCondition : public virtual ICondition {
public:
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
    virtual OrderDeskType Type() const = 0;
    virtual void Type(OrderDeskType value) = 0;
};

// Reached after a number of completions of one order id (0: of any order).
class ICompleteOrderDeskOrdersCondition : public virtual ICondition {
public:
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
    virtual int OrderId() const = 0;
    virtual void OrderId(int value) = 0;
};

// Reached after a number of completed orders, ship orders and desk orders alike.
class ICompleteSeaportOrderCondition : public virtual ICondition {
public:
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
};

// Reached after a number of map characters' orders handed in.
class ICompleteOrdersCondition : public virtual ICondition {
public:
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
};

// Reached after a number of loot boxes bought at the bazaar.
class IBazaarPurchaseLootBoxCondition : public virtual ICondition {
public:
    virtual int RequiredLootBoxesCount() const = 0;
    virtual void RequiredLootBoxesCount(int value) = 0;
};

// Reached after an amount of one product bought at the bazaar's top line.
class IBazaarPurchaseProductCondition : public virtual ICondition {
public:
    virtual int RequiredProductAmount() const = 0;
    virtual void RequiredProductAmount(int value) = 0;
    virtual int RequiredProductId() const = 0;
    virtual void RequiredProductId(int value) = 0;
};

// Reached after an amount of the key currency (gold bars) spent at the bazaar.
class IBazaarSpendGoldBarCondition : public virtual ICondition {
public:
    virtual int RequiredSpendGoldBarAmount() const = 0;
    virtual void RequiredSpendGoldBarAmount(int value) = 0;
};

// The auction kinds: reached by the city statistics of the auction, read with the local state.
class IAuctionSalesCondition : public virtual ICondition {
public:
    virtual int SalesCount() const = 0;
    virtual void SalesCount(int value) = 0;
};

class IAuctionPurchaseCondition : public virtual ICondition {
public:
    virtual int PurchaseCount() const = 0;
    virtual void PurchaseCount(int value) = 0;
};

class IAuctionGetCoinsCondition : public virtual ICondition {
public:
    virtual int GetCoinsCount() const = 0;
    virtual void GetCoinsCount(int value) = 0;
};

class IAuctionSpendCoinsCondition : public virtual ICondition {
public:
    virtual int SpendCoinsCount() const = 0;
    virtual void SpendCoinsCount(int value) = 0;
};

}  // namespace fd
