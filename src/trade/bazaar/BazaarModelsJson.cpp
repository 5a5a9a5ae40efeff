/*
 * Turns a souk answer into SoukData, from the whole down to its slots, offers and boxes.
 * ReadSoukData is the entry; the nested records are read by the overloads here. A wrong shape
 * throws and so loses the whole answer, whereas a bad product key costs just that product.
 */
#include "trade/bazaar/BazaarModelsJson.h"

#include <charconv>
#include <string>

#include "core/logging/Logging.h"
#include "data/config/GameConfigRecordsJson.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

void from_json(const nlohmann::json& json, SoukTopTradeline& value) {
    RequireJsonObject(json, "the bazaar's top trade line");
    ReadMember(json, "slots_limit", value.SlotLimit);
    ReadListMember(json, "slots", value.SlotOffers);
}

void from_json(const nlohmann::json& json, SoukBottomOffer& value) {
    RequireJsonObject(json, "a bazaar bottom offer");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "currency", value.Currency);
    ReadMember(json, "product_price", value.PriceValue);
    ReadMember(json, "sold_out", value.SoldOut);
    // The products come as an object of id to amount, not as a list, so they are read by hand;
    // absent or null leaves the list as it was.
    const auto products = json.find("products");
    if (products == json.end() || products->is_null()) {
        return;
    }
    if (!products->is_object()) {
        throw JsonSerializationError(
            std::string("\"products\" of a bazaar bottom offer is not a JSON object but ") +
            products->type_name());
    }
    value.Products.clear();
    for (const auto& [key, amount] : products->items()) {
        int productId = 0;
        // The whole key must be a number that fits an int: "12" gives 12, while "12a" stops early
        // and "" fails, and both are left out.
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), productId);
        if (error != std::errc() || end != key.data() + key.size() || key.empty()) {
            FD_LOG_WARNING(LoggingChannel::Network, "[Bazaar] The product key \"" + key +
                                                        "\" of the bottom offer " + std::to_string(value.Id) +
                                                        " is no integer; the product is left out");
            continue;
        }
        int count = 0;
        ReadValue(amount, count);
        value.Products.emplace_back(productId, count);
    }
}

void from_json(const nlohmann::json& json, BazaarLootBoxReward& value) {
    RequireJsonObject(json, "a bazaar loot box reward");
    ReadListMember(json, "products", value.Products);
    ReadMember(json, "quelt_bucks", value.QueltBucks);
    ReadMember(json, "quelt_coins", value.QueltCoins);
}

void from_json(const nlohmann::json& json, BazaarLootBox& value) {
    RequireJsonObject(json, "a bazaar loot box");
    ReadMember(json, "reward", value.BoxReward);
    // The box type doubles as the box's id; BuyChests sends it to the server and gives it to the
    // popup as the gift box type.
    ReadMember(json, "box_type", value.Id);
    ReadMember(json, "price", value.BoxPrice);
}

void from_json(const nlohmann::json& json, SoukData& value) {
    RequireJsonObject(json, "the bazaar's offers");
    const auto bottom = json.find("bottom_tradeline");
    // Tells an absent or null line from an empty one, which BottomTradeItems alone cannot: []
    // counts as present. ApplyTopLineAnswer relies on this.
    value.HasBottomTradeline = bottom != json.end() && !bottom->is_null();
    ReadListMember(json, "bottom_tradeline", value.BottomTradeItems);
    ReadMember(json, "top_tradeline", value.TopTradeItems);
    ReadListMember(json, "loot_boxes", value.LootBoxes);
    ReadMember(json, "expire_time", value.ExpireTime);
    ReadMember(json, "shuffle_price", value.ShufflePrice);
}

std::shared_ptr<SoukData> ReadSoukData(const nlohmann::json& json) {
    if (json.is_null()) {
        return nullptr;
    }
    auto data = std::make_shared<SoukData>();
    from_json(json, *data);
    return data;
}

}  // namespace fd
