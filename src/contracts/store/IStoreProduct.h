#pragma once

#include <string>

namespace fd {

// How the app store sells a product: used up when bought (the game's packs and offers), bought
// once, or renewed.
enum class StoreProductType : int { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// Something the store sells: a pack, an offer, a worker or energy lot, the live event's product.
// What the purchase service registers with the app store and confirms with the game server, and
// what a purchase's listeners read of it. Main thread only.
class IStoreProduct {
public:
    IStoreProduct() = default;
    IStoreProduct(const IStoreProduct&) = default;
    IStoreProduct& operator=(const IStoreProduct&) = default;
    virtual ~IStoreProduct() = default;

    // The game server's id of the product, sent when its purchase is confirmed.
    virtual int ProductId() const = 0;
    // The app store's product id; "-" for a product bought with in-game currency or free.
    virtual const std::string& ProductStoreId() const = 0;
    virtual StoreProductType ProductType() const { return StoreProductType::Consumable; }
    // The real-money price as the game shows it; empty when the product has none.
    virtual std::string PriceText() const { return {}; }
};

}  // namespace fd
