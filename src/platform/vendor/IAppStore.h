#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fd::vendor {

// Why the app store could not start.
enum class StoreInitializationFailure : int {
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2
};

// Why a purchase failed.
enum class StorePurchaseFailure : int {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

// What the listener does with a paid purchase: closes its transaction at once, or keeps it open
// until it confirms it (ConfirmPendingPurchase).
enum class StorePurchaseProcessing { Complete, Pending };

// A product the game asks the store to sell: its store id and its kind (0 consumable, 1 bought
// once, 2 a subscription).
struct StoreProductDefinition {
    std::string id;
    int type = 0;
};

// A product as the store knows it. The receipt of a paid purchase is a JSON object whose "Payload"
// is a JSON text whose "json" is a JSON text with the "orderId" and "purchaseToken".
struct StoreProduct {
    std::string id;
    int type = 0;
    bool availableToPurchase = true;
    // Of the last purchase; empty before one.
    std::string transactionId;
    std::string localizedPrice;
    std::string receipt;
};

// What the store calls back, on the main thread, frames after the call that caused it.
class IAppStoreListener {
public:
    IAppStoreListener() = default;
    IAppStoreListener(const IAppStoreListener&) = delete;
    IAppStoreListener& operator=(const IAppStoreListener&) = delete;
    virtual ~IAppStoreListener() = default;

    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(StoreInitializationFailure reason,
                                    const std::optional<std::string>& message) = 0;
    // A paid purchase, reported once after payment and again after each later initialisation while
    // its transaction stays open.
    virtual StorePurchaseProcessing ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason,
                                  const std::optional<std::string>& message) = 0;
};

// The device's app store. Main thread only.
class IAppStore {
public:
    IAppStore() = default;
    IAppStore(const IAppStore&) = delete;
    IAppStore& operator=(const IAppStore&) = delete;
    virtual ~IAppStore() = default;

    // Starts (or starts again) with these products; ends in OnInitialized or OnInitializeFailed of
    // the listener, which the store holds weakly: a listener gone by then hears nothing.
    virtual void Initialise(const std::string& storeId, std::vector<StoreProductDefinition> products,
                            std::weak_ptr<IAppStoreListener> listener) = 0;
    // A product of the last initialisation; null when it has none of that id or has not started.
    virtual const StoreProduct* FindProduct(const std::string& id) const = 0;
    // Shows the store's dialog; ends in ProcessPurchase or OnPurchaseFailed.
    virtual void InitiatePurchase(const std::string& id) = 0;
    // Closes the open transaction of the product; none open is no error.
    virtual void ConfirmPendingPurchase(const std::string& id) = 0;
};

}  // namespace fd::vendor
