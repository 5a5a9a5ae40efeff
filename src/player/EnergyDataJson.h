#pragma once

// JSON form of the energy configuration, the energy shop and the price range. Only .cpp files include this
// header. A missing or null member keeps its default; a member of the wrong kind, or a number outside the
// range of its field, is a conversion error.

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "data/serialization/ValueReadersJson.h"
#include "player/EnergyShopData.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

inline void from_json(const nlohmann::json& json, EnergyConfig& value) {
    RequireObjectFor(json, "EnergyConfig");
    ReadMember(json, "capacity", value.Capacity);
    ReadMember(json, "frequency", value.Frequency);
}

// The store price of a lot: a number, or a number written as text ("0", "4.99").
inline double EnergyLotPrice(const nlohmann::json& price) {
    if (price.is_number()) {
        return price.get<double>();
    }
    if (!price.is_string()) {
        throw nlohmann::json::type_error::create(302, "an energy lot's price is no number or text", &price);
    }
    const std::string& text = price.get_ref<const std::string&>();
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw nlohmann::json::type_error::create(302, "an energy lot's price \"" + text + "\" is no number",
                                                 &price);
    }
    return value;
}

inline void from_json(const nlohmann::json& json, EnergyLotData& value) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, "an energy lot is not an object", &json);
    }
    ReadMember(json, "id", value.Id);
    ReadMember(json, "name", value.Name);
    ReadMember(json, "description", value.Description);
    // A lot without a price has none: it is neither free nor sold (its price text is empty).
    const auto price = json.find("price");
    value.StorePrice = price != json.end() && !price->is_null() ? EnergyLotPrice(*price)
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
    ReadMember(json, "Price2", value.Price2);
    ReadMember(json, "Resettable", value.Resettable);
}

inline void from_json(const nlohmann::json& json, LotRange& value) {
    RequireObjectFor(json, "LotRange");
    ReadMember(json, "from", value.From);
    ReadMember(json, "to", value.To);
    ReadMember(json, "value", value.Value);
}

inline void to_json(nlohmann::json& json, const LotRange& value) {
    json = nlohmann::json{{"from", value.From}, {"to", value.To}, {"value", value.Value}};
}

inline void from_json(const nlohmann::json& json, EnergyShopData& value) {
    RequireObjectFor(json, "EnergyShopData");
    ReadMember(json, "offers", value.Products);
}

}  // namespace fd
