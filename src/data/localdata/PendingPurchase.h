#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/localdata/ILocalDataEntry.h"
#include "vocabulary/WorthData.h"

namespace fd {

// A store purchase whose confirmation the game server has not answered yet: kept in the local
// data file from the moment the confirmation is sent until the purchase is finished, so that a
// purchase interrupted by a restart is confirmed again at the next start. It does not expire with
// the file's age, and the order id and token are secrets: they never reach a log.
//
// Stored as {"id", "orderId", "token", "serverId", "event", "rewards"}; members missing or null in
// the file keep their value.
class PendingPurchase final : public ILocalDataEntry {
public:
    // The kind the local data file records it under.
    static constexpr const char* kKind = "PendingPurchase";

    PendingPurchase() = default;
    PendingPurchase(std::string productId, std::string storeOrderId, std::string purchaseToken)
        : id(std::move(productId)), orderId(std::move(storeOrderId)), token(std::move(purchaseToken)) {}

    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;
    void WriteJson(nlohmann::json& json, JsonWriteContext& context) const override;
    bool ExpiresWithCache() const override { return false; }
    // The same order of the same product.
    bool Equals(const ILocalDataEntry& other) const override;

    std::string id;       // the product's store id
    std::string orderId;  // the store's order id
    std::string token;    // the store's purchase token
    // The game server's id of the product and whether it is the live event's, so that a purchase
    // is confirmed after a restart even when its product is no longer for sale.
    int serverId = 0;
    bool eventProduct = false;
    // What the purchase brings, granted from here when its product is gone by the time the server
    // confirms it.
    std::vector<WorthData> rewards;
};

}  // namespace fd
