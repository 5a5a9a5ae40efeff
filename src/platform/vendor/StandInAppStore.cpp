/*
 * Simulates an app store and keeps paid but unconfirmed transactions in a JSON file, so that they
 * outlive the process. Initialise sets the catalogue that FindProduct and InitiatePurchase look
 * in, then reports the transactions still open. InitiatePurchase ends in a failure or adds an open
 * transaction, which ConfirmPendingPurchase removes, called from outside or by the store itself
 * when ProcessPurchase answers Complete. Every listener call goes through Later, which delays it
 * by frames and drops it once the store is gone.
 */
#include "platform/vendor/StandInAppStore.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/rx/MainThreadDispatcher.h"

namespace fd::vendor {

namespace {

constexpr const char* kTag = "[AppStore] ";

struct Failure {
    StorePurchaseFailure reason;
    const char* message;
};

// No failure means that the purchase is paid.
std::optional<Failure> FailureOf(StandInPurchaseOutcome outcome) {
    switch (outcome) {
        case StandInPurchaseOutcome::Pay: return std::nullopt;
        case StandInPurchaseOutcome::Cancel:
            return Failure{StorePurchaseFailure::UserCancelled, "the player cancelled"};
        case StandInPurchaseOutcome::Decline:
            return Failure{StorePurchaseFailure::PaymentDeclined, "the payment was declined"};
        case StandInPurchaseOutcome::Unavailable:
            return Failure{StorePurchaseFailure::ProductUnavailable, "the product is not on sale"};
        case StandInPurchaseOutcome::Duplicate:
            return Failure{StorePurchaseFailure::DuplicateTransaction, "the transaction was made before"};
    }
    return std::nullopt;
}

}  // namespace

// The match is exact and case-sensitive: "pay" is known, "Pay" gives none.
std::optional<StandInPurchaseOutcome> ParseStandInPurchaseOutcome(std::string_view word) {
    if (word == "pay") {
        return StandInPurchaseOutcome::Pay;
    }
    if (word == "cancel") {
        return StandInPurchaseOutcome::Cancel;
    }
    if (word == "decline") {
        return StandInPurchaseOutcome::Decline;
    }
    if (word == "unavailable") {
        return StandInPurchaseOutcome::Unavailable;
    }
    if (word == "duplicate") {
        return StandInPurchaseOutcome::Duplicate;
    }
    return std::nullopt;
}

StandInAppStore::StandInAppStore(rx::MainThreadDispatcher& dispatcher, std::filesystem::path transactionsFile,
                                 int callbackFrames)
    : m_dispatcher(dispatcher),
      m_file(std::move(transactionsFile)),
      m_frames(callbackFrames < 1 ? 1 : callbackFrames) {
    // Only loads the list; nothing is reported until Initialise supplies a listener.
    m_open = OpenTransactions();
    if (std::optional<std::string> text = prefs::AtomicFile::Read(m_file)) {
        const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_object()) {
            // Continues the numbering of earlier runs, so order ids do not repeat: a stored 4
            // makes the next order end in "-4". A file without the key starts at 1.
            m_nextOrder = json.value("next_order", 1LL);
        }
    }
}

// A file that cannot be read gives an empty list silently; text of the wrong shape also gives an
// empty list, but with a warning.
std::vector<StandInAppStore::OpenTransaction> StandInAppStore::OpenTransactions() const {
    std::vector<OpenTransaction> open;
    const std::optional<std::string> text = prefs::AtomicFile::Read(m_file);
    if (!text) {
        return open;
    }
    // With exceptions turned off, malformed text yields a discarded value, which the is_object
    // test below rejects.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("open") || !json["open"].is_array()) {
        engine::Log::Warning(std::string(kTag) + "The open transactions of '" + m_file.string() +
                             "' cannot be read; none is kept.");
        return open;
    }
    for (const nlohmann::json& entry : json["open"]) {
        if (entry.is_object()) {
            open.push_back({entry.value("product", std::string()), entry.value("order", std::string()),
                            entry.value("token", std::string())});
        }
    }
    return open;
}

// Writes the counter and the open list together, replacing the former content. A failed write is
// only logged; the state in memory stays as it is.
void StandInAppStore::Save() const {
    nlohmann::json open = nlohmann::json::array();
    for (const OpenTransaction& transaction : m_open) {
        open.push_back({{"product", transaction.productId},
                        {"order", transaction.orderId},
                        {"token", transaction.token}});
    }
    const nlohmann::json json = {{"next_order", m_nextOrder}, {"open", open}};
    if (const std::optional<std::string> failed = prefs::AtomicFile::Write(m_file, json.dump())) {
        engine::Log::Error(std::string(kTag) + "The open transactions cannot be written to '" +
                           m_file.string() + "': " + *failed);
    }
}

// Each inner object is dumped to text before it is nested, so a reader has to parse three times:
// the receipt, its "Payload", then that one's "json".
std::string StandInAppStore::ReceiptOf(const std::string& orderId, const std::string& token) {
    const nlohmann::json purchase = {{"orderId", orderId}, {"purchaseToken", token}};
    const nlohmann::json payload = {{"json", purchase.dump()}, {"signature", "stand-in"}};
    return nlohmann::json{{"Store", "StandIn"}, {"TransactionID", orderId}, {"Payload", payload.dump()}}
        .dump();
}

// Runs the work in the m_frames-th drain from now. With 3 frames, the first drain sees left = 3
// and posts again, the second sees 2 and posts again, the third sees 1 and runs the work.
void StandInAppStore::Later(std::function<void()> work) {
    // Each drain runs only what was posted before it, so every hop is one frame.
    auto hop = std::make_shared<std::function<void(int)>>();
    *hop = [this, alive = std::weak_ptr<int>(m_alive), work = std::move(work),
            weakHop = std::weak_ptr(hop)](int left) {
        // Tested before any member is touched, because the captured this dangles once the store is
        // destroyed.
        if (alive.expired()) {
            return;
        }
        if (left <= 1) {
            work();
            return;
        }
        // The function holds itself only weakly, as a strong capture would be a cycle that never
        // frees it. The posted closure owns it between hops, so the lock succeeds here.
        if (const auto next = weakHop.lock()) {
            m_dispatcher.Post([next, left] { (*next)(left - 1); });
        }
    };
    m_dispatcher.Post([hop, frames = m_frames] { (*hop)(frames); });
}

// A transaction from an earlier run may name a product outside the present catalogue; it still
// gets its id, order and receipt, with defaults for the rest.
StoreProduct StandInAppStore::ProductFor(const OpenTransaction& transaction) const {
    StoreProduct product;
    if (const StoreProduct* known = FindProduct(transaction.productId)) {
        product = *known;
    }
    product.id = transaction.productId;
    product.transactionId = transaction.orderId;
    product.receipt = ReceiptOf(transaction.orderId, transaction.token);
    return product;
}

void StandInAppStore::Initialise(const std::string& storeId, std::vector<StoreProductDefinition> products,
                                 std::weak_ptr<IAppStoreListener> listener) {
    m_calls.push_back("Initialise " + storeId + " " + std::to_string(products.size()));
    m_listener = std::move(listener);
    if (m_initFailure) {
        // The reason is copied now, but the listener is looked up on delivery. This path leaves
        // the earlier catalogue untouched.
        Later([this, reason = *m_initFailure] {
            if (const auto heard = m_listener.lock()) {
                heard->OnInitializeFailed(reason, std::string("the stand-in store is told to fail"));
            }
        });
        return;
    }
    m_products.clear();
    for (const StoreProductDefinition& definition : products) {
        StoreProduct product;
        product.id = definition.id;
        product.type = definition.type;
        product.localizedPrice = "stand-in price";
        m_products.push_back(std::move(product));
    }
    m_initialized = true;
    Later([this] {
        const auto heard = m_listener.lock();
        if (!heard) {
            return;
        }
        heard->OnInitialized();
        // The transactions still open are reported again, oldest first; one the listener completes
        // is closed.
        const std::vector<OpenTransaction> open = m_open;
        // Walks a copy, because ConfirmPendingPurchase erases from m_open during the loop.
        for (const OpenTransaction& transaction : open) {
            // Looked up anew for each transaction, since a callback may have called Initialise
            // with another listener.
            const auto still = m_listener.lock();
            if (!still) {
                return;
            }
            if (still->ProcessPurchase(ProductFor(transaction)) == StorePurchaseProcessing::Complete) {
                ConfirmPendingPurchase(transaction.productId);
            }
        }
    });
}

const StoreProduct* StandInAppStore::FindProduct(const std::string& id) const {
    if (!m_initialized) {
        return nullptr;
    }
    for (const StoreProduct& product : m_products) {
        if (product.id == id) {
            // Points into m_products, so it is valid only until the next successful Initialise
            // rebuilds the list.
            return &product;
        }
    }
    return nullptr;
}

void StandInAppStore::InitiatePurchase(const std::string& id) {
    m_calls.push_back("InitiatePurchase " + id);
    const StoreProduct* known = FindProduct(id);
    std::optional<Failure> failure = FailureOf(m_outcome);
    // An unknown product overrides the chosen outcome: even with Pay it ends as
    // ProductUnavailable.
    if (known == nullptr) {
        failure = Failure{StorePurchaseFailure::ProductUnavailable, "the store does not sell it"};
    }
    if (failure) {
        StoreProduct product;
        if (known != nullptr) {
            product = *known;
        }
        product.id = id;
        // Captures a copy of the product, as the catalogue may be rebuilt before the call is
        // delivered.
        Later([this, product = std::move(product), failure = *failure] {
            if (const auto heard = m_listener.lock()) {
                heard->OnPurchaseFailed(product, failure.reason, std::string(failure.message));
            }
        });
        return;
    }
    const std::string number = std::to_string(m_nextOrder++);
    OpenTransaction transaction{id, "GPA.0000-stand-in-" + number, "stand-in-token-" + number};
    m_open.push_back(transaction);
    // Saved before the listener hears of it: if the process ends in between, the next run finds
    // the transaction in the file and reports it again after Initialise.
    Save();
    Later([this, transaction] {
        if (const auto heard = m_listener.lock()) {
            if (heard->ProcessPurchase(ProductFor(transaction)) == StorePurchaseProcessing::Complete) {
                ConfirmPendingPurchase(transaction.productId);
            }
        }
    });
}

// Closes one transaction per call, the oldest of that product, since m_open is in purchase order.
// The call is recorded even when nothing is open, and so are the store's own calls after Complete.
void StandInAppStore::ConfirmPendingPurchase(const std::string& id) {
    m_calls.push_back("ConfirmPendingPurchase " + id);
    const auto found = std::find_if(m_open.begin(), m_open.end(), [&](const OpenTransaction& transaction) {
        return transaction.productId == id;
    });
    if (found == m_open.end()) {
        return;
    }
    m_open.erase(found);
    // Without this write, the closed transaction would be loaded and reported again in the next
    // run.
    Save();
}

}  // namespace fd::vendor
