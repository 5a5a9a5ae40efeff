#pragma once

// JSON forms of the local notification plan. Only .cpp files include this header. A missing or
// null member keeps its value; booleans take the server's forms; a member of the wrong kind is a
// conversion error.

#include <nlohmann/json.hpp>

#include "analytics/notifications/LocalNotificationData.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

inline void from_json(const nlohmann::json& json, LocalNotificationAdditionalData& value) {
    ReadMember(json, "duration", value.Duration);
    ReadMember(json, "character_id", value.CharacterId);
}

inline void from_json(const nlohmann::json& json, DeliveryTime& value) {
    ReadMember(json, "from", value.From);
    ReadMember(json, "to", value.To);
}

inline void from_json(const nlohmann::json& json, LocalNotificationData& value) {
    ReadMember(json, "type", value.Type);
    ReadMember(json, "erasable", value.Erasable);
    ReadMember(json, "status", value.Status);
    ReadMember(json, "delivery_type", value.Postponed);
    ReadMember(json, "title", value.Title);
    ReadMember(json, "text", value.Text);
    ReadMember(json, "data", value.Data);
    ReadMember(json, "delivery_time", value.DeliveryTime);
}

}  // namespace fd
