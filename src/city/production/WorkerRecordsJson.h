#pragma once

// JSON form of the workers shop and the workers balance. Only .cpp files include this header. A
// missing or null member keeps its default; a member of the wrong kind, or a number outside the
// range of its field, is a conversion error.

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "contracts/city/map/WorkerRecords.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ValueReadersJson.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

// The store price of a lot: a number, or a number written as text ("0", "1.99").
inline double WorkerLotPrice(const nlohmann::json& price) {
    if (price.is_number()) {
        return price.get<double>();
    }
    if (!price.is_string()) {
        throw JsonSerializationError(std::string("a worker lot's price is a JSON ") + price.type_name());
    }
    const std::string& text = price.get_ref<const std::string&>();
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw JsonSerializationError("a worker lot's price \"" + text + "\" is no number");
    }
    return value;
}

inline void from_json(const nlohmann::json& json, WorkerLotData& value) {
    if (!json.is_object()) {
        throw JsonSerializationError("a worker lot is not a JSON object");
    }
    ReadMember(json, "id", value.Id);
    ReadMember(json, "name", value.Name);
    ReadMember(json, "description", value.Description);
    // A lot without a price has none: it is neither free nor sold (its price text is empty).
    const auto price = json.find("price");
    value.StorePrice = price != json.end() && !price->is_null() ? WorkerLotPrice(*price)
                                                                : std::numeric_limits<double>::quiet_NaN();
    ReadMember(json, "product_id", value.StoreId);
    ReadMember(json, "product_type", value.Type);
    ReadMember(json, "store_name", value.StoreName);
    ReadMember(json, "in_game_price", value.InGamePrice);
    ReadMember(json, "rewards", value.Reward);
    ReadMember(json, "priority", value.Priority);
    ReadMember(json, "icon_style", value.IconId);
    int style = static_cast<int>(value.UiStyle);
    ReadMember(json, "ui_type", style);
    value.UiStyle = static_cast<OfferStyle>(style);
    ReadMember(json, "NumberOfPurchasing", value.NumberOfPurchasing);
}

inline void from_json(const nlohmann::json& json, WorkerShopData& value) {
    if (!json.is_object()) {
        throw JsonSerializationError("the workers shop is not a JSON object");
    }
    ReadMember(json, "offers", value.WorkerLotDatas);
}

inline void from_json(const nlohmann::json& json, BaseWorkerData& value) {
    if (!json.is_object()) {
        throw JsonSerializationError("a worker kind is not a JSON object");
    }
    ReadMember(json, "id", value.Id);
    ReadMember(json, "name", value.Name);
    ReadMember(json, "add_from_start", value.AddFromStart);
    ReadMember(json, "duration", value.Duration);
}

}  // namespace fd
