/*
 * Reads bubbles and their gifts from JSON. A bad bubble throws, and the list reader catches that
 * for each entry, so one broken bubble does not cost the player the others.
 */
#include "citylife/bubbles/BubbleDataJson.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "citylife/bubbles/BubbleData.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/PriceJson.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

void from_json(const nlohmann::json& json, BubbleBuildingData& value) {
    RequireJsonObject(json, "a bubble gift");
    ReadMember(json, "building_id", value.Id);
    ReadMember(json, "building_level", value.Level);
    ReadMember(json, "bss_id", value.Sector);
}

void from_json(const nlohmann::json& json, BubbleData& value) {
    RequireJsonObject(json, "a bubble");
    if (!json.contains("id")) {
        throw JsonSerializationError("a bubble without \"id\"");
    }
    ReadMember(json, "id", value.BubbleID);
    ReadMember(json, "bss_id", value.BusinessSectorID);
    ReadMember(json, "art_id", value.ArtID);
    ReadListMember(json, "buildings", value.GiftBuildings);
    ReadMember(json, "live_time", value.LiveTime);
    // Read as a number and checked before the cast, so that no value outside the enum gets in. It
    // starts from the current state, Gift (1) in a new bubble; a 2 throws.
    int state = static_cast<int>(value.BubbleState);
    ReadMember(json, "bubble_state", state);
    if (state != static_cast<int>(BubbleState::Buy) && state != static_cast<int>(BubbleState::Gift)) {
        throw JsonSerializationError("\"bubble_state\" is " + std::to_string(state) + ", outside its values");
    }
    value.BubbleState = static_cast<BubbleState>(state);
    ReadMember(json, "buy_price", value.BubblePrice);
}

void from_json(const nlohmann::json& json, BubbleDatasAnswer& value) {
    if (!json.is_array()) {
        throw JsonSerializationError(std::string("the bubbles are not a JSON array but ") + json.type_name());
    }
    value = {};
    for (std::size_t index = 0; index < json.size(); ++index) {
        // The entry is local to the pass, so a half-read one is dropped when it throws. If the
        // second of three fails, Bubbles gets two and LeftOut one line starting "bubble 1", as the
        // index counts from 0.
        try {
            BubbleData entry;
            from_json(json[index], entry);
            value.Bubbles.push_back(std::move(entry));
        } catch (const std::exception& error) {
            value.LeftOut.push_back("bubble " + std::to_string(index) + " is left out: " + error.what());
        }
    }
}

}  // namespace fd
