/*
 * Stores the purchase as a flat JSON object and reads it back under the same five keys, so a key
 * renamed in one method must be renamed in the other.
 */
#include "store/purchases/PendingPurchase.h"

#include <nlohmann/json.hpp>

namespace fd {

// Only the two ids count, so entries that differ just in token, server id or event flag are equal.
bool PendingPurchase::Equals(const ILocalDataEntry& other) const {
    const auto* purchase = dynamic_cast<const PendingPurchase*>(&other);
    return purchase != nullptr && purchase->orderId == orderId && purchase->id == id;
}

void PendingPurchase::ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) {
    const auto text = [&](const char* key) {
        const auto found = json.find(key);
        return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    id = text("id");
    orderId = text("orderId");
    token = text("token");
    const auto server = json.find("serverId");
    // A missing or mistyped value falls back instead of throwing: "serverId" saved as the string
    // "7" reads as 0.
    serverId = server != json.end() && server->is_number_integer() ? server->get<int>() : 0;
    const auto event = json.find("event");
    eventProduct = event != json.end() && event->is_boolean() && event->get<bool>();
}

void PendingPurchase::WriteJson(nlohmann::json& json, JsonWriteContext& /*context*/) const {
    json = nlohmann::json{{"id", id}, {"orderId", orderId}, {"token", token}, {"serverId", serverId}, {"event", eventProduct}};
}

}  // namespace fd
