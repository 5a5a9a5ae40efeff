/*
 * Fills the game configuration's records from JSON, one overload per record type.
 * GameConfigData::ReadJson starts the reads, and the bazaar's reader passes its lists on to the
 * overloads for their elements. Every reader first requires a JSON object, then writes straight
 * into the record it was given, so a throw can leave that record half filled; GameConfigData
 * guards against this by reading into a local copy.
 */
#include "data/config/GameConfigRecordsJson.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/serialization/ValueReadersJson.h"
#include "vocabulary/RewardsJson.h"

namespace fd {
void from_json(const nlohmann::json& json, TimerConfig& value) {
    RequireJsonObject(json, "a skip price row");
    ReadMember(json, "time_from", value.TimeFrom);
    ReadMember(json, "time_to", value.TimeTo);
    const auto price = json.find("skip_price");
    // An absent or null price leaves SkipTimePrice as it was, so a holder can tell no price from a
    // price that was read.
    if (price != json.end() && !price->is_null()) {
        // The price is completed before it is attached, so a failed read never leaves a partly
        // read one in the row.
        auto worth = std::make_shared<WorthData>();
        from_json(*price, *worth);
        value.SkipTimePrice = std::move(worth);
    }
}

void from_json(const nlohmann::json& json, FoodSupplyProduct& value) {
    RequireJsonObject(json, "a food supply meal");
    ReadMember(json, "id", value.Id);
    // The JSON calls it a duration, but the value is used as calories.
    ReadMember(json, "duration", value.Calories);
    ReadMember(json, "slot_id", value.SlotId);
}

void from_json(const nlohmann::json& json, FoodSupplyConfig& value) {
    RequireJsonObject(json, "the food supply configuration");
    ReadMember(json, "unlock_level", value.UnlockLevel);
    // CachedProducts is not reset here. The map and the meals agree because the configuration is
    // read into a new record, whose cache is still empty; reading into a record already looked up
    // would keep answering from the old meals.
    ReadListMember(json, "products", value.Products);
}

void from_json(const nlohmann::json& json, SoukTopSlot& value) {
    RequireJsonObject(json, "a bazaar product");
    ReadMember(json, "id", value.SlotId);
    ReadMember(json, "product_id", value.ProductId);
    ReadMember(json, "product_count", value.Count);
    ReadMember(json, "product_price", value.Price);
    ReadMember(json, "is_rare", value.IsRare);
    ReadMember(json, "sold_out", value.SoldOut);
}

void from_json(const nlohmann::json& json, TradeLineUnlockSlotPrice& value) {
    RequireJsonObject(json, "a trade line slot price");
    ReadMember(json, "id", value.SlotId);
    ReadMember(json, "unlock_price", value.UnlockSlotPrice);
}

void from_json(const nlohmann::json& json, BazaarChances& value) {
    RequireJsonObject(json, "a bazaar chest");
    // The chest's "type" serves as its slot id.
    ReadMember(json, "type", value.SlotId);
    ReadMember(json, "special_item_chance", value.SpecialItemChance);
    ReadMember(json, "common_item_chance", value.CommonItemChance);
    ReadMember(json, "quelt_bucks_chance", value.QueltBucksChance);
    ReadMember(json, "quelt_coins", value.QueltCoins);
}

// Several keys differ from the field names: "available_reward_products" fills BazaarProducts and
// "loot_boxes" fills ChestsConfig. Both trade lines share one element type.
void from_json(const nlohmann::json& json, SoukConfig& value) {
    RequireJsonObject(json, "the bazaar configuration");
    ReadListMember(json, "available_reward_products", value.BazaarProducts);
    ReadListMember(json, "top_tradeline", value.TopTradeline);
    ReadListMember(json, "bottom_tradeline", value.BottomTradeline);
    ReadListMember(json, "loot_boxes", value.ChestsConfig);
}

void from_json(const nlohmann::json& json, ProductionBoostConfig& value) {
    RequireJsonObject(json, "a production boost range");
    ReadMember(json, "status_effect_id", value.EffectId);
    ReadMember(json, "value_from", value.RangeFrom);
    ReadMember(json, "value_to", value.RangeTo);
}

// The bounds are stored as sent. With min 20 and max 80, CheckRange(95) answers 80.
void from_json(const nlohmann::json& json, BoostRange& value) {
    RequireJsonObject(json, "the happiness boost range");
    ReadMember(json, "min", value.Min);
    ReadMember(json, "max", value.Max);
}

}  // namespace fd
