/*
 * Moves a pending purchase to and from its JSON record and tells whether two entries stand for the
 * same one. ReadJson and WriteJson have to agree on the six member names, or a stored purchase
 * comes back incomplete.
 */
#include "data/localdata/PendingPurchase.h"

#include <nlohmann/json.hpp>

#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ValueReadersJson.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

void PendingPurchase::ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) {
    // Checked before the first member is read, so an entry that fails here is left unchanged.
    if (!json.is_object()) {
        throw JsonSerializationError("a pending purchase is a JSON object");
    }
    ReadMember(json, "id", id);
    ReadMember(json, "orderId", orderId);
    ReadMember(json, "token", token);
    ReadMember(json, "serverId", serverId);
    ReadMember(json, "event", eventProduct);
    ReadListMember(json, "rewards", rewards);
}

bool PendingPurchase::Equals(const ILocalDataEntry& other) const {
    const auto* purchase = dynamic_cast<const PendingPurchase*>(&other);
    // The cast gives null for another kind of entry. Token and rewards take no part in the
    // comparison.
    return purchase != nullptr && purchase->id == id && purchase->orderId == orderId;
}

void PendingPurchase::WriteJson(nlohmann::json& json, JsonWriteContext& /*context*/) const {
    json = nlohmann::json{{"id", id},
                          {"orderId", orderId},
                          {"token", token},
                          {"serverId", serverId},
                          {"event", eventProduct},
                          {"rewards", rewards}};
}

}  // namespace fd
