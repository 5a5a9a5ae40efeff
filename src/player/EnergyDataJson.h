#pragma once

// JSON form of the energy configuration, the energy shop and the price range. Only .cpp files include this
// header. A missing or null member keeps its default; a member of the wrong kind, or a number outside the
// range of its field, is a conversion error.

#include <nlohmann/json.hpp>

#include "data/serialization/ValueReadersJson.h"
#include "player/EnergyShopData.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

inline void from_json(const nlohmann::json& json, EnergyConfig& value) {
    RequireObjectFor(json, "EnergyConfig");
    ReadMember(json, "capacity", value.Capacity);
    ReadMember(json, "frequency", value.Frequency);
}

inline void from_json(const nlohmann::json& json, EnergyLotData& value) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, "an energy lot is not an object", &json);
    }
    ReadMember(json, "id", value.Id);
    ReadMember(json, "name", value.Name);
    ReadMember(json, "price", value.Price);
    ReadMember(json, "product_id", value.StoreId);
    ReadMember(json, "in_game_price", value.InGamePrice);
    ReadMember(json, "rewards", value.Rewards);
    ReadMember(json, "priority", value.Priority);
    ReadMember(json, "icon_style", value.IconId);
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
