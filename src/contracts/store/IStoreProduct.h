#pragma once

#include <string>

namespace fd {

// Something the store sells: a worker lot, an energy lot, an offer. What a purchase's listeners
// read of it. Main thread only.
class IStoreProduct {
public:
    IStoreProduct() = default;
    IStoreProduct(const IStoreProduct&) = default;
    IStoreProduct& operator=(const IStoreProduct&) = default;
    virtual ~IStoreProduct() = default;

    // The game server's id of the product.
    virtual int ProductId() const = 0;
    // The app store's product id; "-" for a product bought with in-game currency or free.
    virtual const std::string& ProductStoreId() const = 0;
};

}  // namespace fd
