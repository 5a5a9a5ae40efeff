#include "data/config/GameConfigRecordsJson.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/serialization/ValueReadersJson.h"
#include "vocabulary/RewardsJson.h"

namespace fd {
namespace {

// The entries of a list member, each read by ReadValue; null or absent is an empty list.
template <typename T>
void ReadListMember(const nlohmann::json& object, std::string_view key, std::vector<T>& list) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return;
    }
    if (!it->is_array()) {
        throw JsonSerializationError("\"" + std::string(key) + "\" is not a JSON array but " +
                                     it->type_name());
    }
    std::vector<T> read;
    read.reserve(it->size());
    for (const nlohmann::json& entry : *it) {
        T value{};
        ReadValue(entry, value);
        read.push_back(std::move(value));
    }
    list = std::move(read);
}

// The entries of a list member kept as their JSON text.
void ReadRawListMember(const nlohmann::json& object, std::string_view key, std::vector<std::string>& list) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return;
    }
    if (!it->is_array()) {
        throw JsonSerializationError("\"" + std::string(key) + "\" is not a JSON array but " +
                                     it->type_name());
    }
    std::vector<std::string> read;
    for (const nlohmann::json& entry : *it) {
        read.push_back(entry.dump());
    }
    list = std::move(read);
}

}  // namespace

void from_json(const nlohmann::json& json, TimerConfig& value) {
    RequireJsonObject(json, "a skip price row");
    ReadMember(json, "time_from", value.TimeFrom);
    ReadMember(json, "time_to", value.TimeTo);
    const auto price = json.find("skip_price");
    if (price != json.end() && !price->is_null()) {
        auto worth = std::make_shared<WorthData>();
        from_json(*price, *worth);
        value.SkipTimePrice = std::move(worth);
    }
}

void from_json(const nlohmann::json& json, FoodSupplyProduct& value) {
    RequireJsonObject(json, "a food supply meal");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "duration", value.Calories);
    ReadMember(json, "slot_id", value.SlotId);
}

void from_json(const nlohmann::json& json, FoodSupplyConfig& value) {
    RequireJsonObject(json, "the food supply configuration");
    ReadMember(json, "unlock_level", value.UnlockLevel);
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
    ReadMember(json, "type", value.SlotId);
    ReadMember(json, "special_item_chance", value.SpecialItemChance);
    ReadMember(json, "common_item_chance", value.CommonItemChance);
    ReadMember(json, "quelt_bucks_chance", value.QueltBucksChance);
    ReadMember(json, "quelt_coins", value.QueltCoins);
}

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

void from_json(const nlohmann::json& json, BoostRange& value) {
    RequireJsonObject(json, "the happiness boost range");
    ReadMember(json, "min", value.Min);
    ReadMember(json, "max", value.Max);
}

void from_json(const nlohmann::json& json, TutorialPoint& value) {
    RequireJsonObject(json, "a tutorial point");
    ReadMember(json, "x", value.x);
    ReadMember(json, "y", value.y);
}

void from_json(const nlohmann::json& json, TutorialRect& value) {
    RequireJsonObject(json, "a tutorial area");
    ReadMember(json, "x", value.x);
    ReadMember(json, "y", value.y);
    ReadMember(json, "width", value.width);
    ReadMember(json, "height", value.height);
}

void from_json(const nlohmann::json& json, TutorialBuildingData& value) {
    RequireJsonObject(json, "a tutorial building");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "level", value.Level);
    ReadMember(json, "building_type", value.MapObjectType);
    ReadListMember(json, "category_id", value.Category);
    ReadMember(json, "subcategory_id", value.SubCategory);
}

void from_json(const nlohmann::json& json, TutorialProduceProductData& value) {
    RequireJsonObject(json, "a tutorial product");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "slot", value.Slot);
    ReadMember(json, "amount", value.Amount);
    ReadMember(json, "time_produce", value.ProductionTime);
    ReadMember(json, "building_type", value.MapObjectType);
}

void from_json(const nlohmann::json& json, TutorialActionData& value) {
    RequireJsonObject(json, "a tutorial action");
    ReadMember(json, "type", value.ActionType);
    ReadMember(json, "bss_id", value.BusinessSectorsType);
    ReadListMember(json, "limit", value.TutorialDragLimit);
    ReadListMember(json, "point", value.Positions);
    ReadListMember(json, "building", value.BuildingData);
    ReadListMember(json, "product", value.ProduceProductData);
    ReadMember(json, "quest_id", value.QuestId);
}

void from_json(const nlohmann::json& json, TutorialStepActionData& value) {
    RequireJsonObject(json, "a tutorial step's actions");
    ReadMember(json, "step_id", value.StepId);
    ReadListMember(json, "action", value.ActionData);
}

void from_json(const nlohmann::json& json, TutorialConfigDate& value) {
    RequireJsonObject(json, "the tutorial configuration");
    ReadRawListMember(json, "steps", value.Steps);
    ReadMember(json, "time_produce", value.ProductionTime);
    ReadListMember(json, "step_action", value.HardStepActionData);
    ReadListMember(json, "hint_step_action", value.HintStepActionData);
}

}  // namespace fd
