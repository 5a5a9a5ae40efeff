#pragma once

// JSON form of the boosters and of the answer of using one. Only .cpp files include this header.
// A missing or null member keeps its default; a member of the wrong kind, or a number outside the
// range of its field, is a conversion error.

#include <nlohmann/json.hpp>

#include "data/serialization/PriceJson.h"
#include "data/serialization/ValueReadersJson.h"
#include "player/BoosterData.h"

namespace fd {

inline void from_json(const nlohmann::json& json, BoosterData& value) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, "a booster is not an object", &json);
    }
    ReadMember(json, "name", value.Name);
    ReadMember(json, "frequency", value.Frequency);
    ReadMember(json, "duration", value.Duration);
    ReadMember(json, "art_id", value.ArtId);
    ReadMember(json, "cost", value.Price);
    ReadMember(json, "amount", value.Amount);
    ReadMember(json, "unlock_level", value.UnlockLevel);
    ReadMember(json, "wish_id", value.WishId);
    ReadMember(json, "id", value.BoosterId);
    ReadMember(json, "character_id", value.CharacterId);
}

inline void from_json(const nlohmann::json& json, UseSeedBoosterResponse& value) {
    ReadMember(json, "cool_down", value.Cooldown);
}

}  // namespace fd
