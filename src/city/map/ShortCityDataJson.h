#pragma once

// JSON forms of the social binding answer. Only .cpp files include this header. A missing or
// null member keeps its default; a member of the wrong kind is a conversion error.

#include <memory>
#include <nlohmann/json.hpp>

#include "city/map/ShortCityData.h"
#include "core/types/CoreTypesJson.h"

namespace fd {

namespace city_json_detail {
template <typename T>
void ReadOptional(const nlohmann::json& json, const char* key, T& target) {
    const auto found = json.find(key);
    if (found != json.end() && !found->is_null()) {
        found->get_to(target);
    }
}
}  // namespace city_json_detail

inline void from_json(const nlohmann::json& json, SecondAccountData& value) {
    using city_json_detail::ReadOptional;
    ReadOptional(json, "device_id", value.DeviceId);
    ReadOptional(json, "type", value.DeviceType);
}

inline void from_json(const nlohmann::json& json, CityData& value) {
    using city_json_detail::ReadOptional;
    ReadOptional(json, "city_name", value.CityName);
    ReadOptional(json, "city_id", value.CityId);
    ReadOptional(json, "level", value.Level);
    ReadOptional(json, "access_token", value.AccessToken);
    ReadOptional(json, "second_access_token", value.SecondAccessToken);
    ReadOptional(json, "device_id", value.DeviceId);
    ReadOptional(json, "population", value.Population);
    ReadOptional(json, "fb_id", value.FacebookId);
    ReadOptional(json, "game_center_id", value.GameCenterId);
    ReadOptional(json, "google_id", value.GooglePlayId);
    ReadOptional(json, "random_device_id", value.SecondAccountData);
}

inline void from_json(const nlohmann::json& json, ShortCityData& value) {
    const auto city = json.find("object");
    if (city != json.end() && city->is_object()) {
        auto data = std::make_shared<CityData>();
        from_json(*city, *data);
        value.CityData = std::move(data);
    }
}

}  // namespace fd
