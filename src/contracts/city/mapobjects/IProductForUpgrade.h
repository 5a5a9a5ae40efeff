#pragma once

#include "vocabulary/Id.h"

namespace fd {

class Product;

// A product delivered toward a building's upgrade.
class IProductForUpgrade {
public:
    IProductForUpgrade() = default;
    IProductForUpgrade(const IProductForUpgrade&) = default;
    IProductForUpgrade& operator=(const IProductForUpgrade&) = default;
    virtual ~IProductForUpgrade() = default;

    virtual Id<Product> ProductID() const = 0;
    virtual int ProductsCount() const = 0;
    // The product has been delivered.
    virtual bool IsLoaded() const = 0;
    virtual void IsLoaded(bool value) = 0;
};

}  // namespace fd
