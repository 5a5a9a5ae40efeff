#pragma once

// JSON forms of the local notification plan. Only .cpp files include this header. A missing or
// null member keeps its default; a member of the wrong kind is a conversion error.

#include <nlohmann/json.hpp>

#include "analytics/notifications/LocalNotificationData.h"

namespace fd {

namespace notification_json_detail {
template <typename T>
void ReadOptional(const nlohmann::json& json, const char* key, T& target) {
    const auto found = json.find(key);
    if (found != json.end() && !found->is_null()) {
        found->get_to(target);
    }
}
}  // namespace notification_json_detail

inline void from_json(const nlohmann::json& json, LocalNotificationAdditionalData& value) {
    using notification_json_detail::ReadOptional;
    ReadOptional(json, "duration", value.Duration);
    ReadOptional(json, "character_id", value.CharacterId);
}

inline void from_json(const nlohmann::json& json, DeliveryTime& value) {
    using notification_json_detail::ReadOptional;
    ReadOptional(json, "from", value.From);
    ReadOptional(json, "to", value.To);
}

inline void from_json(const nlohmann::json& json, LocalNotificationData& value) {
    using notification_json_detail::ReadOptional;
    ReadOptional(json, "type", value.Type);
    ReadOptional(json, "erasable", value.Erasable);
    ReadOptional(json, "status", value.Status);
    ReadOptional(json, "delivery_type", value.Postponed);
    ReadOptional(json, "title", value.Title);
    ReadOptional(json, "text", value.Text);
    ReadOptional(json, "data", value.Data);
    ReadOptional(json, "delivery_time", value.DeliveryTime);
}

}  // namespace fd
