#pragma once

#include <string>

#include "data/localdata/ILocalDataEntry.h"

namespace fd {

// The store purchase that waits for the game server's confirmation, kept in the local data file
// from the payment until the server's answer: the product's store id, the store's order id and the
// purchase token. Never expired with the cache.
class PendingPurchase final : public ILocalDataEntry {
public:
    static constexpr const char* kKind = "PendingPurchase";

    std::string id;
    std::string orderId;
    std::string token;
    // The game server's id of the product and whether it is the live event's, so that the purchase
    // is confirmed even when its product is no longer for sale after a restart.
    int serverId = 0;
    bool eventProduct = false;

    bool ExpiresWithCache() const override { return false; }
    bool Equals(const ILocalDataEntry& other) const override;
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;
    void WriteJson(nlohmann::json& json, JsonWriteContext& context) const override;
};

}  // namespace fd
