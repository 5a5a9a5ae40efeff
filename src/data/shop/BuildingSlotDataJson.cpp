/*
 * Reads the production slot prices of a building type from JSON, replacing the slot list only when
 * one is given.
 */
#include "data/shop/BuildingSlotDataJson.h"

#include <string>

#include "data/serialization/ValueReadersJson.h"

namespace fd {

void from_json(const nlohmann::json& json, SlotData& value) {
    RequireJsonObject(json, "a production slot price");
    ReadMember(json, "slot", value.SlotId);
    ReadMember(json, "price", value.Price);
}

void from_json(const nlohmann::json& json, BuildingSlotData& value) {
    RequireJsonObject(json, "the slots of a building type");
    ReadMember(json, "building_id", value.BuildingId);
    const auto slots = json.find("slots");
    // Returning here keeps whatever slots the value already had, which is none for a new one.
    if (slots == json.end() || slots->is_null()) {
        return;
    }
    if (!slots->is_array()) {
        throw JsonSerializationError(std::string("\"slots\" is not a JSON array but ") + slots->type_name());
    }
    value.SlotData.clear();
    for (const nlohmann::json& entry : *slots) {
        // The entry is appended before it is read, so a failing one stays in the list.
        from_json(entry, value.SlotData.emplace_back());
    }
}

}  // namespace fd
