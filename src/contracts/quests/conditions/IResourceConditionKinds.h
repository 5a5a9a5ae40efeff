#pragma once

#include <cstdint>

#include "contracts/quests/conditions/ICondition.h"
#include "vocabulary/Id.h"

namespace fd {

class Product;
enum class CurencyType : int;         // player/PlayerRecords.h
enum class PriceType : std::int32_t;  // vocabulary/PriceType.h
enum class ProductSourceEnum : int;   // vocabulary/ProductSourceEnum.h

// The interfaces of the condition kinds of currencies, warehouse products and energy. Their
// members are the balance parameters, which a saved state takes from its balance condition.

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

// Reached when the player has spent an amount of one currency. The quest UI leads the player by
// its PriceType.
class ISpendCurrencyCondition : public virtual ICondition {
public:
    virtual fd::PriceType PriceType() const = 0;
    virtual void PriceType(fd::PriceType value) = 0;
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

// Reached when the player has obtained an amount of one currency.
class IObtainSpecificCurrencyCondition : public virtual ICondition {
public:
    virtual fd::PriceType PriceType() const = 0;
    virtual void PriceType(fd::PriceType value) = 0;
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

// Reached when the stock of a product or currency has grown by a number, from any source.
class IObtainSourceCondition : public virtual ICondition {
public:
    virtual Id<Product> ProductId() const = 0;
    virtual void ProductId(Id<Product> value) = 0;
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
};

// Reached when rewards of one source have brought a number of a product or currency.
class IObtainProductFromSourceCondition : public virtual ICondition {
public:
    virtual int RewardID() const = 0;
    virtual void RewardID(int value) = 0;
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
    virtual ProductSourceEnum Source() const = 0;
    virtual void Source(ProductSourceEnum value) = 0;
};

// Reached when the warehouse stock of a product has fallen by a number in total.
class ISpendProductCondition : public virtual ICondition {
public:
    virtual Id<Product> ProductId() const = 0;
    virtual void ProductId(Id<Product> value) = 0;
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
};

// Reached when the warehouse holds a number of product units in all.
class IHaveAnyProductWarehouseCondition : public virtual ICondition {
public:
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

// Reached when the player has spent an amount of energy. The quest UI tests for this interface.
class ISpendEnergyCondition : public virtual ICondition {
public:
    virtual int RequiredNumber() const = 0;
    virtual void RequiredNumber(int value) = 0;
};

// Reached when the player holds an amount of energy.
class IHaveEnergyCondition : public virtual ICondition {
public:
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

// Reached when the energy capacity reaches a value.
class IReachEnergyCapacityCondition : public virtual ICondition {
public:
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
};

// Reached when the player has used a number of workers.
class IConsumeWorkerCondition : public virtual ICondition {
public:
    virtual int RequiredCount() const = 0;
    virtual void RequiredCount(int value) = 0;
    virtual int CurrentNumber() const = 0;
    virtual void CurrentNumber(int value) = 0;
};

}  // namespace fd
