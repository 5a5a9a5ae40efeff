#pragma once

// JSON form of the city service records: the status effect catalogue and the active effects, the
// citizens' gifts and the running production. Only .cpp files include this header. A missing or
// null member keeps its default; a member of the wrong kind, or a number outside the range of its
// field, is a conversion error.

#include <nlohmann/json.hpp>

#include "contracts/city/production/CityServiceRecords.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ValueReadersJson.h"
#include "vocabulary/Rewards.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

inline void from_json(const nlohmann::json& json, CityStatusEffectSettings& value) {
    if (!json.is_object()) {
        throw JsonSerializationError("a status effect setting is not a JSON object");
    }
    ReadMember(json, "id", value.Id);
    ReadMember(json, "effect_type", value.EffectType);
    ReadMember(json, "influence_type", value.EffectInfluence);
    ReadMember(json, "value", value.EffectValue);
}

inline void from_json(const nlohmann::json& json, CityStatusEffect& value) {
    if (!json.is_object()) {
        throw JsonSerializationError("a status effect is not a JSON object");
    }
    ReadMember(json, "id", value.Id);
    ReadMember(json, "status_effect_id", value.EffectId);
    ReadMember(json, "finish_at", value.EffectEndTime);
}

inline void from_json(const nlohmann::json& json, CitizenGift& value) {
    if (!json.is_object()) {
        throw JsonSerializationError("a citizen gift is not a JSON object");
    }
    ReadMember(json, "gift_id", value.Id);
    ReadMember(json, "map_building_id", value.BuildingId);
    if (const auto reward = json.find("gift"); reward != json.end() && !reward->is_null()) {
        if (!reward->is_object()) {
            throw JsonSerializationError("a citizen gift's \"gift\" is not a JSON object");
        }
        auto read = std::make_shared<IAwardItem>();
        from_json(*reward, *read);
        value.Reward = std::move(read);
    }
}

inline void from_json(const nlohmann::json& json, ProductionSlotTime& value) {
    if (!json.is_object()) {
        throw JsonSerializationError("a production slot is not a JSON object");
    }
    ReadMember(json, "id", value.Id);
    ReadMember(json, "time_left", value.CurrentProducingTime);
}

inline void from_json(const nlohmann::json& json, BuildingProductionInfo& value) {
    if (!json.is_object()) {
        throw JsonSerializationError("a building's production is not a JSON object");
    }
    ReadMember(json, "map_building_id", value.BuildingId);
    ReadListMember(json, "production", value.ProductionSlots);
}

}  // namespace fd
