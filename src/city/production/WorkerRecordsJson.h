#pragma once

// JSON form of the workers shop and the workers balance. Only .cpp files include this header. A
// missing or null member keeps its default; a member of the wrong kind, or a number outside the
// range of its field, is a conversion error.

#include <nlohmann/json.hpp>
#include <string>

#include "contracts/city/map/WorkerRecords.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ValueReadersJson.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

inline void from_json(const nlohmann::json& json, WorkerLotData& value) {
    if (!json.is_object()) {
        throw JsonSerializationError("a worker lot is not a JSON object");
    }
    ReadMember(json, "id", value.Id);
    ReadMember(json, "name", value.Name);
    // The store price comes as text or as a number; it is kept as the text the server wrote.
    if (const auto price = json.find("price"); price != json.end() && !price->is_null()) {
        if (price->is_string()) {
            value.Price = price->get<std::string>();
        } else if (price->is_number()) {
            value.Price = price->dump();
        } else {
            throw JsonSerializationError(std::string("a worker lot's price is a JSON ") + price->type_name());
        }
    }
    ReadMember(json, "product_id", value.StoreId);
    ReadMember(json, "in_game_price", value.InGamePrice);
    ReadMember(json, "rewards", value.Rewards);
    ReadMember(json, "priority", value.Priority);
    ReadMember(json, "icon_style", value.IconId);
    ReadMember(json, "ui_type", value.UiStyle);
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
