#include "data/localdata/PendingPurchase.h"

#include <nlohmann/json.hpp>

#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

void PendingPurchase::ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) {
    if (!json.is_object()) {
        throw JsonSerializationError("a pending purchase is a JSON object");
    }
    ReadMember(json, "id", id);
    ReadMember(json, "orderId", orderId);
    ReadMember(json, "token", token);
}

void PendingPurchase::WriteJson(nlohmann::json& json, JsonWriteContext& /*context*/) const {
    json = nlohmann::json{{"id", id}, {"orderId", orderId}, {"token", token}};
}

}  // namespace fd
