/*
 * Sells products through the app store and has each payment confirmed by the game server. Packs,
 * offers and lots are gathered into one list and registered with the store; a payment comes back
 * as a receipt, is saved to the local data file, sent to the server, and settled in
 * FinishPurchase. m_pending holds the one payment being confirmed, and m_starter the store id a
 * buyer of this run waits for; together they decide whether the buyer or this service grants the
 * goods. Inject has to run before Init, and store callbacks and server answers that arrive after
 * Dispose are dropped.
 */
#include "store/purchases/IapService.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <utility>

#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/map/WorkerRecords.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/server/IStoreEndpoints.h"
#include "contracts/store/PurchaseFinishedSignal.h"
#include "contracts/store/StoreProducts.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "data/localdata/ILocalDataManager.h"
#include "data/localdata/PendingPurchase.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/serialization/JsonParse.h"
#include "platform/vendor/IAppStore.h"
#include "player/EnergyShopData.h"
#include "player/IEnergyService.h"
#include "store/StoreSignals.h"
#include "store/purchases/PurchaseRewardGranter.h"

namespace fd {

namespace {

constexpr LoggingChannel kPurchasesChannel = LoggingChannel::Purchases;
// The store this platform buys through.
constexpr const char* kStoreName = "google";
// How long a purchase waits for the store to start before the player gets the game back.
constexpr float kStoreWaitSeconds = 10.0F;

// What a refused purchase names when no registered product has its store id, so that its buyer
// still recognises its own end.
class UnknownProduct final : public IStoreProduct {
public:
    // Takes the id by value and keeps its own copy, because ProductStoreId returns a reference
    // that must stay valid for as long as a listener holds the product.
    explicit UnknownProduct(std::string storeId) : m_storeId(std::move(storeId)) {}
    int ProductId() const override { return -1; }
    const std::string& ProductStoreId() const override { return m_storeId; }

private:
    std::string m_storeId;
};

// The order id and token of a store receipt: "Payload" → "json" → "orderId", "purchaseToken".
std::optional<std::pair<std::string, std::string>> ReadReceipt(const std::string& receipt) {
    // The receipt is JSON nested in strings, so each layer is parsed by itself. Text that does not
    // parse comes back as a value that is not an object and ends in nullopt, like a missing or
    // wrongly typed field.
    const nlohmann::json outer = serialization::ParseJsonOrDiscarded(receipt);
    if (!outer.is_object() || !outer.contains("Payload") || !outer["Payload"].is_string()) {
        return std::nullopt;
    }
    const nlohmann::json payload = serialization::ParseJsonOrDiscarded(outer["Payload"].get<std::string>());
    if (!payload.is_object() || !payload.contains("json") || !payload["json"].is_string()) {
        return std::nullopt;
    }
    const nlohmann::json data = serialization::ParseJsonOrDiscarded(payload["json"].get<std::string>());
    if (!data.is_object()) {
        return std::nullopt;
    }
    const auto orderId = data.find("orderId");
    const auto token = data.find("purchaseToken");
    // An empty order id is refused as well: the order id is what matches repeated store reports
    // and server answers to the pending purchase.
    if (orderId == data.end() || token == data.end() || !orderId->is_string() || !token->is_string() ||
        orderId->get<std::string>().empty()) {
        return std::nullopt;
    }
    return std::pair(orderId->get<std::string>(), token->get<std::string>());
}

// `fn` for a callback that may come after its service was disposed: then it does nothing.
template <typename F>
auto WhileAlive(const std::shared_ptr<bool>& alive, F fn) {
    // The callback holds the flag weakly and checks it twice over: the lock fails once the service
    // is gone, and the value is false once it was detached. `fn` may therefore capture a bare
    // `this`.
    return [weak = std::weak_ptr<bool>(alive), fn = std::move(fn)](auto&&... args) {
        if (const auto live = weak.lock(); live && *live) {
            fn(std::forward<decltype(args)>(args)...);
        }
    };
}

class IapService;

// The store's listener: the store holds it weakly, and the service cuts it off when it goes, so a
// callback still on its way to a disposed service is dropped.
class StoreListener final : public vendor::IAppStoreListener {
public:
    explicit StoreListener(IapService* service) : m_service(service) {}
    void Detach() { m_service = nullptr; }

    void OnInitialized() override;
    void OnInitializeFailed(vendor::StoreInitializationFailure reason,
                            const std::optional<std::string>& message) override;
    vendor::StorePurchaseProcessing ProcessPurchase(const vendor::StoreProduct& product) override;
    void OnPurchaseFailed(const vendor::StoreProduct& product, vendor::StorePurchaseFailure reason,
                          const std::optional<std::string>& message) override;

private:
    // Not owned, and null after Detach; each callback tests it before use.
    IapService* m_service;
};

class IapService final : public IIapService {
public:
    IapService() = default;
    IapService(const IapService&) = delete;
    IapService& operator=(const IapService&) = delete;
    // Covers a service destroyed without Dispose: the listener and the waiting callbacks hold a
    // bare pointer to it and must be cut off first.
    ~IapService() override { Detach(); }

    // The energy and worker services may be unbound; their pointers then stay null, and each use
    // below checks for that.
    void Inject(ioc::Injector& in) {
        in(jServerCommunicator)(jLocalDataManager)(jAppStore)(jPurchaseFinishedSignal)(jSignalLoadingSpinner);
        in(jSignalOffersUpdated)(jUserLevelUpSignal)(jSignalHudIsInitialized)(jTimerManager)(jGranter);
        in.IfBound(jEnergyService).IfBound(jWorkersService);
    }

    void Init() override {
        *m_alive = false;
        // A fresh flag instead of switching the old one back on: callbacks handed out before this
        // Init still refer to the old flag, so their late answers cannot reach the new run.
        m_alive = std::make_shared<bool>(true);
        m_listener = std::make_shared<StoreListener>(this);
        m_connections += jUserLevelUpSignal->AddListener([this] { UpdateOffers(); });
        m_connections += jSignalHudIsInitialized->AddOnce([this] { UpdateOffers(); });
        // Only the packs are requested here; OnPacks goes on to the offers and then starts the
        // store.
        Store().LoadInAppShopData(
            WhileAlive(m_alive, [this](InAppShopData data) { OnPacks(std::move(data)); }));
    }

    void PostInit() override {}

    // Drops the pending purchase from memory only. Its record stays in the local data file, where
    // OnInitialized of a later run finds it and confirms it again.
    void Dispose() override {
        Detach();
        m_connections = signals::ConnectionGroup();
        m_packs.reset();
        m_offers.reset();
        m_connected = false;
        m_pending.reset();
        m_pendingProduct.reset();
        if (m_waitTimer != nullptr) {
            m_waitTimer->CancelTimer(false);
            m_waitTimer.reset();
        }
    }

    const std::vector<std::shared_ptr<InAppShopProduct>>* InAppShopProducts() const override {
        return m_packs ? &*m_packs : nullptr;
    }
    // The pointer leads to the list held here, whose contents KeepOffers replaces. Copy the shared
    // pointer of an offer to keep it across a reload; references and iterators into the list do
    // not survive one.
    const std::vector<std::shared_ptr<InAppShopOffer>>* InAppShopOffers() const override {
        return m_offers ? &*m_offers : nullptr;
    }
    bool OffersUpdating() const override { return m_updating; }
    const std::vector<std::shared_ptr<IStoreProduct>>& AllProducts() const override { return m_all; }

    // Either refuses the purchase, parks it until the store has started, or starts it. The spinner
    // goes on first, so each refusal has to turn it off itself: RefuseBeforeStore sends only the
    // finish signal.
    void BuyProductAsync(const std::string& productId) override {
        jSignalLoadingSpinner->Dispatch(true);
        if (m_pending != nullptr) {
            jSignalLoadingSpinner->Dispatch(false);
            FD_LOG_ERROR(kPurchasesChannel, "Product " + m_pending->id +
                                                " is still being purchased; the previous purchase must be "
                                                "finished before " +
                                                productId + " can be bought.");
            RefuseBeforeStore(productId);
            return;
        }
        if (m_waitingBuy) {
            // One purchase waits for the store already; this one is refused.
            FD_LOG_ERROR(kPurchasesChannel, "Product " + *m_waitingBuy + " waits for the store; " +
                                                productId + " is not bought.");
            jSignalLoadingSpinner->Dispatch(false);
            RefuseBeforeStore(productId);
            return;
        }
        if (!m_connected) {
            m_waitingBuy = productId;
            // A start already under way is left alone, since its OnInitialized picks up
            // m_waitingBuy. InitializeProducts may also return without starting the store while
            // packs or offers are still loading; the purchase then keeps waiting until they arrive
            // or the timer runs out.
            if (m_initFailed || !m_initializing) {
                InitializeProducts();
            }
            m_waitTimer = jTimerManager->StartRealTimer(
                kStoreWaitSeconds, WhileAlive(m_alive, [this] { OnStoreWaitOver(); }), {}, 1.0F);
            return;
        }
        StartPurchase(productId);
    }

    void AddProduct(std::shared_ptr<IStoreProduct> product) override {
        if (product == nullptr) {
            return;
        }
        // Kept in two lists: m_all makes it part of the registration sent just below, and m_added
        // lets InitializeProducts put it back after clearing m_all.
        m_added.push_back(product);
        m_all.push_back(product);
        FD_LOG(kPurchasesChannel, "Register product " + product->ProductStoreId() + " as Consumable");
        StartStore();
    }

    void UpdateOffers() override {
        if (m_updating) {
            FD_LOG(kPurchasesChannel,
                   "[IapService] The offers are being refreshed already; this refresh is that one.");
            return;
        }
        m_updating = true;
        // Three parts have to finish: offers, energy lots and worker lots. A part whose service is
        // absent counts as finished at once, so with neither service bound the count drops from 3
        // to 1 here and the offers' answer brings it to 0. The products are then registered once,
        // with all parts in place.
        auto left = std::make_shared<int>(3);
        auto done = [this, left] {
            if (--*left == 0) {
                InitializeProducts();
            }
        };
        Store().LoadInAppShopOfferData(WhileAlive(m_alive, [this, done](InAppShopOffersData data) {
            KeepOffers(std::move(data));
            // The new offers are already readable at this point, but AllProducts is not yet
            // rebuilt from them: that happens in done(), at the earliest right after this
            // dispatch.
            jSignalOffersUpdated->Dispatch();
            m_updating = false;
            done();
        }));
        if (jEnergyService != nullptr) {
            jEnergyService->UpdateEnergyOffers(WhileAlive(m_alive, std::function<void()>(done)));
        } else {
            done();
        }
        if (jWorkersService != nullptr) {
            jWorkersService->UpdateWorkerOffers(WhileAlive(m_alive, std::function<void()>(done)));
        } else {
            done();
        }
    }

    // Replaces the offers only and leaves m_updating alone. InitializeProducts has to follow
    // before the store can sell the new ones.
    void InitOffersData(std::function<void()> onComplete) override {
        Store().LoadInAppShopOfferData(
            WhileAlive(m_alive, [this, onComplete = std::move(onComplete)](InAppShopOffersData data) {
                KeepOffers(std::move(data));
                if (onComplete) {
                    onComplete();
                }
            }));
    }

    // Rebuilds m_all from nothing, in the order offers, packs, energy lots, worker lots, added
    // products. The order matters when two share a store id, because FindRegistered returns the
    // first match. It needs both packs and offers and otherwise only logs; whichever of them
    // arrives later leads back here.
    void InitializeProducts() override {
        if (!m_offers || !m_packs) {
            FD_LOG(kPurchasesChannel,
                   "[IapService] The products are registered once the packs and the offers are loaded.");
            return;
        }
        m_all.clear();
        m_all.reserve(m_offers->size() + m_packs->size() + m_added.size());
        for (const auto& offer : *m_offers) {
            m_all.push_back(offer);
        }
        for (const auto& pack : *m_packs) {
            m_all.push_back(pack);
        }
        if (jEnergyService != nullptr) {
            for (EnergyLotData& lot : jEnergyService->InAppPurchaseOffers()) {
                m_all.push_back(std::make_shared<EnergyLotData>(std::move(lot)));
            }
        }
        if (jWorkersService != nullptr) {
            for (const auto& lot : jWorkersService->InAppPurchaseOffers()) {
                // Null lots are left out because the loops over m_all dereference each entry
                // without a check.
                if (lot != nullptr) {
                    m_all.push_back(lot);
                }
            }
        }
        // Kept across refreshes, so that a payment for the live event's product still finds it.
        for (const auto& added : m_added) {
            m_all.push_back(added);
        }
        // Tested once outside the loop, so no message is put together for each product while the
        // channel is off.
        if (Logging::IsActive(kPurchasesChannel)) {
            for (const auto& product : m_all) {
                FD_LOG(kPurchasesChannel, "Register product " + product->ProductStoreId() + " as Consumable");
            }
        }
        StartStore();
    }

    // The store's callbacks.
    void OnInitialized() {
        m_connected = true;
        m_initializing = false;
        m_initFailed = false;
        // A purchase an earlier run left in the file is confirmed again; one of this run is already
        // being confirmed, and is not sent twice.
        if (m_pending == nullptr) {
            if (std::shared_ptr<PendingPurchase> stored = jLocalDataManager->GetData<PendingPurchase>()) {
                m_pending = stored;
                // May be null when the product is no longer sold. SendConfirmation then relies on
                // the server id and the kind of product saved in the record.
                m_pendingProduct = FindRegistered(stored->id);
                FD_LOG(kPurchasesChannel, "[IapService] The purchase of " + stored->id +
                                              " left open by an earlier run is confirmed again.");
                SendConfirmation();
            }
        }
        FD_LOG(kPurchasesChannel, "Vantor IAP successfully initialized!");
        if (m_waitingBuy) {
            // Copied first, because EndStoreWait clears m_waitingBuy.
            const std::string productId = *m_waitingBuy;
            EndStoreWait();
            StartPurchase(productId);
        }
    }

    void OnInitializeFailed(vendor::StoreInitializationFailure reason,
                            const std::optional<std::string>& message) {
        // A purchase waiting for the store is not refused here; its timer does that when the 10 s
        // are over. m_initFailed makes a later purchase start the store again.
        m_initializing = false;
        m_initFailed = true;
        m_connected = false;
        const std::string number = std::to_string(static_cast<int>(reason));
        FD_LOG_ERROR(kPurchasesChannel, message
                                            ? "Vantor IAP initialization failed: " + number + " " + *message
                                            : "Vantor IAP initialization failed: " + number);
    }

    // Every path answers Pending, so the store keeps the transaction open until
    // ConfirmPendingPurchase closes it. Without that, a payment could be closed in the store
    // before the server has confirmed it.
    vendor::StorePurchaseProcessing ProcessPurchase(const vendor::StoreProduct& product) {
        FD_LOG(kPurchasesChannel, "Vantor IAP purchase OK: " + product.id);
        const std::optional<std::pair<std::string, std::string>> receipt = ReadReceipt(product.receipt);
        if (m_pending != nullptr) {
            if (receipt && receipt->first == m_pending->orderId) {
                // Reported again while it is being confirmed: one confirmation is enough.
                return vendor::StorePurchaseProcessing::Pending;
            }
            FD_LOG(kPurchasesChannel, "Vantor IAP pending purchase is not null, product id: " + product.id +
                                          ", pending product id: " + m_pending->id);
            return vendor::StorePurchaseProcessing::Pending;
        }
        if (!receipt) {
            FD_LOG_ERROR(kPurchasesChannel, "WRONG CONFIG! No readable receipt for the purchase of " +
                                                product.id + "; it stays open in the store.");
            // The end is announced only when a buyer of this run waits for this product. With
            // m_starter empty the comparison is false, so an old transaction the store reports
            // after a start passes without a signal.
            if (m_starter == product.id) {
                FinishPurchase(nullptr, product.id, false);
            }
            return vendor::StorePurchaseProcessing::Pending;
        }
        std::shared_ptr<IStoreProduct> registered = FindRegistered(product.id);
        if (registered == nullptr) {
            // Kept open: the store reports it again after each start, and it is confirmed once its
            // product is registered again.
            FD_LOG_ERROR(kPurchasesChannel, "[IapService] The paid product " + product.id +
                                                " is not registered; its purchase stays open until it is.");
            if (m_starter == product.id) {
                FinishPurchase(nullptr, product.id, false);
            }
            return vendor::StorePurchaseProcessing::Pending;
        }
        // The record carries all a later run needs without the product itself: the ids and token
        // for the server, the kind that selects the endpoint, and the rewards in case the offer
        // has ended by then.
        auto pending = std::make_shared<PendingPurchase>();
        pending->id = product.id;
        pending->orderId = receipt->first;
        pending->token = receipt->second;
        pending->serverId = registered->ProductId();
        pending->eventProduct = dynamic_cast<const StoreProductEvent*>(registered.get()) != nullptr;
        pending->rewards = RewardsOf(*registered);
        // Set before SendConfirmation, which reads m_pending, and before the answer, which is
        // accepted only if its order matches m_pending.
        m_pending = pending;
        m_pendingProduct = registered;
        // Saved at once: a paid purchase must survive the program's end before the server's answer.
        jLocalDataManager->AddData(pending);
        jLocalDataManager->SaveData();
        SendConfirmation();
        return vendor::StorePurchaseProcessing::Pending;
    }

    void OnPurchaseFailed(const vendor::StoreProduct& product, vendor::StorePurchaseFailure reason,
                          const std::optional<std::string>& message) {
        if (m_pending == nullptr) {
            FinishPurchase(FindRegistered(product.id), product.id, false);
        }
        FD_LOG_ERROR(kPurchasesChannel, "Product purchasing failed: '" + product.id +
                                            "', reason: " + std::to_string(static_cast<int>(reason)) +
                                            ", message: " + message.value_or(std::string()));
    }

    // Dispose and the destructor both come through here, so a second run must be harmless: the
    // listener is already null, and the flag is merely set to false again.
    void Detach() {
        if (m_listener != nullptr) {
            m_listener->Detach();
            m_listener.reset();
        }
        *m_alive = false;
    }

    IServerCommunicator* jServerCommunicator = nullptr;
    ILocalDataManager* jLocalDataManager = nullptr;
    vendor::IAppStore* jAppStore = nullptr;
    PurchaseFinishedSignal* jPurchaseFinishedSignal = nullptr;
    SignalLoadingSpinner* jSignalLoadingSpinner = nullptr;
    SignalOffersUpdated* jSignalOffersUpdated = nullptr;
    UserLevelUpSignal* jUserLevelUpSignal = nullptr;
    SignalHudIsInitialized* jSignalHudIsInitialized = nullptr;
    ITimerManager* jTimerManager = nullptr;
    PurchaseRewardGranter* jGranter = nullptr;
    IEnergyService* jEnergyService = nullptr;    // optional
    IWorkersService* jWorkersService = nullptr;  // optional

private:
    IStoreEndpoints& Store() { return jServerCommunicator->Endpoints<IStoreEndpoints>(); }

    void OnPacks(InAppShopData data) {
        std::vector<std::shared_ptr<InAppShopProduct>> packs;
        packs.reserve(data.Products.size());
        // Each pack moves into a shared object, so that m_packs, m_all and a pending purchase can
        // hold the same one.
        for (InAppShopProduct& pack : data.Products) {
            packs.push_back(std::make_shared<InAppShopProduct>(std::move(pack)));
        }
        m_packs = std::move(packs);
        // The offers may have come first, through UpdateOffers or InitOffersData; then the
        // products can be registered at once. Otherwise they are loaded now, and registration
        // waits for them.
        if (m_offers) {
            InitializeProducts();
            return;
        }
        Store().LoadInAppShopOfferData(WhileAlive(m_alive, [this](InAppShopOffersData offers) {
            KeepOffers(std::move(offers));
            InitializeProducts();
            jSignalOffersUpdated->Dispatch();
        }));
    }

    // Builds the new list aside and swaps it in whole. An offer missing from the new list lives on
    // while m_all or m_pendingProduct still holds it, so a reload does not pull the product away
    // from a purchase being confirmed.
    void KeepOffers(InAppShopOffersData data) {
        std::vector<std::shared_ptr<InAppShopOffer>> offers;
        offers.reserve(data.Products.size());
        for (InAppShopOffer& offer : data.Products) {
            offers.push_back(std::make_shared<InAppShopOffer>(std::move(offer)));
        }
        m_offers = std::move(offers);
    }

    void StartStore() {
        std::vector<vendor::StoreProductDefinition> definitions;
        definitions.reserve(m_all.size());
        for (const auto& product : m_all) {
            definitions.push_back({product->ProductStoreId(), static_cast<int>(product->ProductType())});
        }
        // Set before the call: should the store answer from within Initialise, OnInitialized
        // clears the flag, and setting it afterwards would leave it on for good.
        m_initializing = true;
        jAppStore->Initialise(kStoreName, std::move(definitions), m_listener);
    }

    // Searches in registration order and returns the first product with that store id, or null
    // when there is none.
    std::shared_ptr<IStoreProduct> FindRegistered(const std::string& storeId) const {
        const auto found =
            std::find_if(m_all.begin(), m_all.end(), [&](const std::shared_ptr<IStoreProduct>& product) {
                return product->ProductStoreId() == storeId;
            });
        return found != m_all.end() ? *found : nullptr;
    }

    void StartPurchase(const std::string& productId) {
        // Asks the store's own catalogue, not m_all: a product registered here can still be
        // unknown to the store or not for sale there.
        const vendor::StoreProduct* product = jAppStore->FindProduct(productId);
        if (product == nullptr) {
            jSignalLoadingSpinner->Dispatch(false);
            FD_LOG_ERROR(kPurchasesChannel, "Product " + productId + " not found!");
            RefuseBeforeStore(productId);
            return;
        }
        if (!product->availableToPurchase) {
            jSignalLoadingSpinner->Dispatch(false);
            FD_LOG_ERROR(kPurchasesChannel, "Product " + productId + " not available!");
            RefuseBeforeStore(productId);
            return;
        }
        FD_LOG(kPurchasesChannel, "Purchasing product " + productId +
                                      "\nTransaction Id: " + product->transactionId +
                                      "\nLocalized price: " + product->localizedPrice);
        // Set after both checks, so a refused purchase leaves no buyer marked as waiting, and
        // before the store is called, so its callbacks already find it.
        m_starter = productId;
        jAppStore->InitiatePurchase(productId);
    }

    // A purchase refused before the store took it: its buyer hears the end all the same.
    void RefuseBeforeStore(const std::string& productId) {
        // Deliberately not FinishPurchase: no transaction needs closing, and the refusal may come
        // while another purchase is being confirmed, whose record FinishPurchase would remove.
        std::shared_ptr<IStoreProduct> product = FindRegistered(productId);
        jPurchaseFinishedSignal->Dispatch(
            product != nullptr ? product : std::make_shared<UnknownProduct>(productId), false);
    }

    void OnStoreWaitOver() {
        // The store may have started in the meantime and taken the purchase over; nothing is left
        // to refuse then.
        if (!m_waitingBuy) {
            return;
        }
        const std::string productId = *m_waitingBuy;
        EndStoreWait();
        FD_LOG_ERROR(kPurchasesChannel,
                     "[IapService] The app store did not start within 10 s; the purchase of " + productId +
                         " is not started. The store is started again at the next purchase.");
        jSignalLoadingSpinner->Dispatch(false);
        // Marks the start as failed although no answer came. m_initializing may still be true, and
        // without this the next BuyProductAsync would only wait again instead of restarting the
        // store.
        m_initFailed = true;
        RefuseBeforeStore(productId);
    }

    // The waiting id and its timer end together, so a timer left running cannot refuse a later
    // purchase that waits.
    void EndStoreWait() {
        m_waitingBuy.reset();
        if (m_waitTimer != nullptr) {
            m_waitTimer->CancelTimer(false);
            m_waitTimer.reset();
        }
    }

    void SendConfirmation() {
        // A copy of the pointer, so the record stays alive here even after Forget resets
        // m_pending.
        const std::shared_ptr<PendingPurchase> pending = m_pending;
        FD_LOG(kPurchasesChannel, "Send purchasing confirm request: " + pending->id);
        int serverId = pending->serverId;
        bool event = pending->eventProduct;
        // The registered product's current server id and kind take precedence over the saved ones,
        // which serve when the product is not registered.
        if (m_pendingProduct != nullptr) {
            serverId = m_pendingProduct->ProductId();
            event = dynamic_cast<const StoreProductEvent*>(m_pendingProduct.get()) != nullptr;
        }
        if (serverId == 0) {
            FD_LOG_ERROR(
                kPurchasesChannel,
                "[IapService] The purchase of " + pending->id +
                    " names no product of the server; it stays open until its product is registered.");
            Forget(pending);
            return;
        }
        auto answered =
            WhileAlive(m_alive, [this, orderId = pending->orderId](IStoreEndpoints::PurchaseAnswer answer) {
                OnServerResponseReceived(orderId, answer);
            });
        // The two endpoints take the token and the order id in opposite order, so the arguments of
        // one call cannot be copied to the other.
        if (event) {
            Store().BuyEventBuilding(serverId, pending->token, pending->orderId, std::move(answered));
        } else {
            Store().BuyInAppProduct(serverId, pending->orderId, pending->token, std::move(answered));
        }
    }

    void OnServerResponseReceived(const std::string& orderId, IStoreEndpoints::PurchaseAnswer answer) {
        // Answers are matched by order id. If order A was settled and order B is now pending, a
        // late answer for A must not settle B.
        if (m_pending == nullptr || m_pending->orderId != orderId) {
            FD_LOG(kPurchasesChannel,
                   "[IapService] A late answer for an order already settled ends without effect.");
            return;
        }
        if (!answer.success) {
            FD_LOG_ERROR(kPurchasesChannel,
                         "Purchase with id " + std::to_string(answer.productId) + " is unsuccessful!");
            // The store keeps the transaction open and reports it again at its next start.
            FinishPurchase(nullptr, m_pending->id, false);
            return;
        }
        std::shared_ptr<IStoreProduct> product = m_pendingProduct;
        // The answer may name another product than the one remembered. The search then needs both
        // the server id and the store id to agree, so that a product sharing only one of them is
        // not granted.
        if (product == nullptr || product->ProductId() != answer.productId) {
            product = nullptr;
            for (const auto& registered : m_all) {
                if (registered->ProductId() == answer.productId &&
                    registered->ProductStoreId() == m_pending->id) {
                    product = registered;
                }
            }
        }
        if (product == nullptr && m_pending->serverId == answer.productId) {
            // Its product is no longer for sale (an offer that ended): confirmed by its store id.
            jAppStore->ConfirmPendingPurchase(m_pending->id);
            FD_LOG(kPurchasesChannel,
                   "[IapService] The purchase of " + m_pending->id +
                       " is confirmed, its product no longer for sale; it brings what it was bought with.");
            // Read before FinishPurchase clears m_starter. Without a waiting buyer, an order not
            // credited before is granted here from the saved rewards, and FinishPurchase is told
            // it was credited, so it reports success and grants nothing more. With a waiting buyer
            // the server's own value goes through, because the buyer does the granting.
            const bool starterWaits = m_starter == m_pending->id;
            if (!answer.creditedBefore && !starterWaits) {
                jGranter->GrantOffer(m_pending->rewards);
            }
            // Granted above, or by its buyer: the finish grants nothing more.
            FinishPurchase(std::make_shared<UnknownProduct>(m_pending->id), m_pending->id, true,
                           starterWaits ? answer.creditedBefore : true, false);
            return;
        }
        if (product == nullptr) {
            FD_LOG_ERROR(kPurchasesChannel,
                         "Shop product with Id " + std::to_string(answer.productId) + " not found!");
            FinishPurchase(nullptr, m_pending->id, false);
            return;
        }
        FinishPurchase(product, m_pending->id, true, answer.creditedBefore);
    }

    // The end of a purchase: the store transaction closed for a product given, the pending purchase
    // gone from the file, the spinner off, and PurchaseFinishedSignal. A purchase no buyer of this
    // run waits for (confirmed again after a restart or a refusal) is granted here, unless the server
    // says it credited it before (then the profile the game loaded holds it already).
    void FinishPurchase(std::shared_ptr<IStoreProduct> product, std::string storeId, bool success,
                        bool creditedBefore = false, bool closeInStore = true) {
        // A null product leaves the transaction open in the store, which is how a payment the
        // server turned down can be reported again.
        if (product != nullptr && closeInStore) {
            jAppStore->ConfirmPendingPurchase(product->ProductStoreId());
        }
        FD_LOG(kPurchasesChannel, std::string("Product purchasing finished with result: <color=") +
                                      (success ? "green" : "red") + ">" + (success ? "True" : "False") +
                                      "</color>");
        // storeId is taken by value because callers pass m_pending->id, and that record may be
        // destroyed here. Clearing m_pending and m_starter before the signal also lets a listener
        // start its next purchase from inside the handler.
        Forget(m_pending);
        const bool starterWaits = m_starter == storeId;
        if (starterWaits) {
            m_starter.reset();
        }
        jSignalLoadingSpinner->Dispatch(false);
        // Grants only when nobody else does: a waiting buyer grants on the success signal, and an
        // order credited before has already been paid out.
        if (success && !starterWaits && !creditedBefore && product != nullptr) {
            GrantItself(*product);
        }
        if (success && creditedBefore && starterWaits) {
            // The buyer grants on success; an order the server credited before grants nothing twice.
            FD_LOG(kPurchasesChannel,
                   "[IapService] The order was credited before; its buyer grants nothing.");
            // Reports false for a payment that did go through, since success is what makes the
            // buyer grant. The store transaction was closed above.
            jPurchaseFinishedSignal->Dispatch(product, false);
            return;
        }
        jPurchaseFinishedSignal->Dispatch(
            product != nullptr ? product : std::make_shared<UnknownProduct>(storeId), success);
        // Only a purchase without a waiting buyer refreshes the offers from here, once its signal
        // is out.
        if (success && !starterWaits) {
            UpdateOffers();
        }
    }

    void Forget(const std::shared_ptr<PendingPurchase>& pending) {
        if (pending != nullptr) {
            jLocalDataManager->Remove(*pending);
            jLocalDataManager->SaveData();
        }
        // FinishPurchase passes m_pending itself by reference, so `pending` becomes null with the
        // reset below and must not be read after it.
        if (pending == m_pending) {
            m_pending.reset();
            m_pendingProduct.reset();
        }
    }

    // What a purchase of `product` brings, as the bank grants it.
    static std::vector<WorthData> RewardsOf(const IStoreProduct& product) {
        // A pack becomes a single entry of hard currency with its granted amount; an offer keeps
        // its own reward list. Any other product gives an empty list, so its record carries no
        // rewards.
        if (const auto* pack = dynamic_cast<const InAppShopProduct*>(&product)) {
            return {WorthData(WorthType::Hard, 0, pack->Granted())};
        }
        // The special offers and the shops' lots.
        if (const auto* offer = dynamic_cast<const InAppShopOffer*>(&product)) {
            return offer->Reward;
        }
        return {};
    }

    // What a restored purchase brings, as the bank grants it.
    void GrantItself(const IStoreProduct& product) {
        FD_LOG(kPurchasesChannel, "[IapService] The purchase of " + product.ProductStoreId() +
                                      " is granted by the purchase service.");
        // Mirrors the cases of RewardsOf and should be changed together with it. A product that is
        // neither a pack nor an offer gets nothing here.
        if (const auto* pack = dynamic_cast<const InAppShopProduct*>(&product)) {
            jGranter->GrantPack(*pack);
        } else if (const auto* offer = dynamic_cast<const InAppShopOffer*>(&product)) {
            jGranter->GrantOffer(offer->Reward);  // a special offer or a shop's lot
        }
    }

    // Never null, since Init and Detach write through it unchecked; false until Init has run.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(false);
    std::shared_ptr<StoreListener> m_listener;
    signals::ConnectionGroup m_connections;
    std::optional<std::vector<std::shared_ptr<InAppShopProduct>>> m_packs;
    std::optional<std::vector<std::shared_ptr<InAppShopOffer>>> m_offers;
    bool m_updating = false;
    // Holds no null: each place that fills it creates the object or checks it first.
    std::vector<std::shared_ptr<IStoreProduct>> m_all;
    std::vector<std::shared_ptr<IStoreProduct>> m_added;
    bool m_connected = false;
    bool m_initializing = false;
    bool m_initFailed = false;
    std::shared_ptr<PendingPurchase> m_pending;
    // Can be null while m_pending is set, when a purchase from an earlier run names a product no
    // longer registered.
    std::shared_ptr<IStoreProduct> m_pendingProduct;
    // The store id a buyer of this run waits for, from its store dialog to the purchase's end.
    std::optional<std::string> m_starter;
    // Set while a purchase waits for the store to start, at most one at a time.
    std::optional<std::string> m_waitingBuy;
    std::shared_ptr<ITimer> m_waitTimer;
};

// The listener's callbacks are defined down here because they call into IapService, which is only
// declared where the listener's class stands.
void StoreListener::OnInitialized() {
    if (m_service != nullptr) {
        m_service->OnInitialized();
    }
}

void StoreListener::OnInitializeFailed(vendor::StoreInitializationFailure reason,
                                       const std::optional<std::string>& message) {
    if (m_service != nullptr) {
        m_service->OnInitializeFailed(reason, message);
    }
}

vendor::StorePurchaseProcessing StoreListener::ProcessPurchase(const vendor::StoreProduct& product) {
    // A detached listener also answers Pending, so a payment that arrives after the service has
    // gone stays open in the store.
    return m_service != nullptr ? m_service->ProcessPurchase(product)
                                : vendor::StorePurchaseProcessing::Pending;
}

void StoreListener::OnPurchaseFailed(const vendor::StoreProduct& product, vendor::StorePurchaseFailure reason,
                                     const std::optional<std::string>& message) {
    if (m_service != nullptr) {
        m_service->OnPurchaseFailed(product, reason, message);
    }
}

}  // namespace

void BindIapService(ioc::InjectionBinder& binder) {
    // Both are singletons: the pending purchase and the waiting buyer live in the service, and a
    // second instance would not know of them.
    binder.Bind<IIapService>().To<IapService>().ToSingleton();
    binder.Bind<PurchaseRewardGranter>().ToSingleton();
}

}  // namespace fd
