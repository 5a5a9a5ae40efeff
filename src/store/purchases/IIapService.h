#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vocabulary/IGameService.h"

namespace fd {

class IStoreProduct;
class InAppShopOffer;
class InAppShopProduct;

// The one class that talks to the app store: it loads the packs and special offers, registers every
// product for sale, runs one store purchase at a time, keeps it in the local data file until the
// game server has confirmed it, and dispatches PurchaseFinishedSignal once at every end of a purchase
// (the product it bought, or null, and whether it was bought). A purchase counts only once the server
// answers its confirmation "success"; each order is granted once. Main thread only.
class IIapService : public IGameService {
public:
    // The packs of this platform's store; null until the first answer.
    virtual const std::vector<std::shared_ptr<InAppShopProduct>>* InAppShopProducts() const = 0;
    // The special offers; null until loaded, replaced whole by each reload.
    virtual const std::vector<std::shared_ptr<InAppShopOffer>>* InAppShopOffers() const = 0;
    // From the start of a refresh until its special offers arrived.
    virtual bool OffersUpdating() const = 0;
    // Every product registered with the store, in registration order.
    virtual const std::vector<std::shared_ptr<IStoreProduct>>& AllProducts() const = 0;

    // Starts a store purchase of the product with that store id and returns at once; the end comes
    // as PurchaseFinishedSignal. A purchase refused before the store starts it also ends so.
    virtual void BuyProductAsync(const std::string& productId) = 0;
    // Registers one more product (the live event's); it stays registered across refreshes.
    virtual void AddProduct(std::shared_ptr<IStoreProduct> product) = 0;
    // Refreshes the offers and both shops' lots and registers the products again; a refresh asked
    // for while one runs is the running one.
    virtual void UpdateOffers() = 0;
    // Loads the special offers and calls `onComplete`; dispatches nothing and registers nothing.
    virtual void InitOffersData(std::function<void()> onComplete) = 0;
    // Rebuilds the product list and starts the store with it again.
    virtual void InitializeProducts() = 0;
};

}  // namespace fd
