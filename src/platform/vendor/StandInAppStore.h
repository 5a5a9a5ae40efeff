#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vendor/IAppStore.h"

namespace fd::rx {
class MainThreadDispatcher;
}

namespace fd::vendor {

// How the stand-in store ends the purchases it is asked for.
enum class StandInPurchaseOutcome { Pay, Cancel, Decline, Unavailable, Duplicate };

// "pay", "cancel", "decline", "unavailable", "duplicate"; none for any other word.
std::optional<StandInPurchaseOutcome> ParseStandInPurchaseOutcome(std::string_view word);

// The app store on a machine that has none: every product it is started with is on sale, a
// purchase ends as told (it pays unless told otherwise), and each callback comes `callbackFrames`
// drains of the dispatcher after its call, never inside it. A paid purchase gets a unique order id
// and token and stays open until confirmed; the open transactions are kept in `transactionsFile`
// (replaced whole on each change), so a restarted program reports them again after each
// OnInitialized. Every call is recorded. Main thread only; the dispatcher must outlive it.
class StandInAppStore final : public IAppStore {
public:
    static constexpr std::string_view kStandInNotice =
        "App store: local stand-in, purchases are paid on this machine and confirmed by the game server";

    struct OpenTransaction {
        std::string productId;
        std::string orderId;
        std::string token;
    };

    StandInAppStore(rx::MainThreadDispatcher& dispatcher, std::filesystem::path transactionsFile,
                    int callbackFrames = 2);

    void Initialise(const std::string& storeId, std::vector<StoreProductDefinition> products,
                    std::weak_ptr<IAppStoreListener> listener) override;
    const StoreProduct* FindProduct(const std::string& id) const override;
    void InitiatePurchase(const std::string& id) override;
    void ConfirmPendingPurchase(const std::string& id) override;

    // The outcome of the purchases from now on.
    void SetOutcome(StandInPurchaseOutcome outcome) { m_outcome = outcome; }
    StandInPurchaseOutcome Outcome() const { return m_outcome; }
    // While set, initialisations fail with this reason.
    void SetInitializationFailure(std::optional<StoreInitializationFailure> reason) {
        m_initFailure = reason;
    }
    // The transactions kept open, as the file holds them (read again from it).
    std::vector<OpenTransaction> OpenTransactions() const;
    // "Initialise <n products>", "InitiatePurchase <id>", "ConfirmPendingPurchase <id>", in order.
    const std::vector<std::string>& Calls() const { return m_calls; }
    const std::filesystem::path& TransactionsFile() const { return m_file; }
    // The receipt of a paid purchase as the store writes it.
    static std::string ReceiptOf(const std::string& orderId, const std::string& token);

private:
    void Later(std::function<void()> work);
    void Save() const;
    StoreProduct ProductFor(const OpenTransaction& transaction) const;

    rx::MainThreadDispatcher& m_dispatcher;
    std::filesystem::path m_file;
    int m_frames;
    StandInPurchaseOutcome m_outcome = StandInPurchaseOutcome::Pay;
    std::optional<StoreInitializationFailure> m_initFailure;
    std::vector<StoreProduct> m_products;
    bool m_initialized = false;
    std::weak_ptr<IAppStoreListener> m_listener;
    std::vector<OpenTransaction> m_open;
    long long m_nextOrder = 1;
    std::vector<std::string> m_calls;
    // Held weakly by the posted callbacks, which do nothing once the store is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace fd::vendor
