#pragma once

// JSON forms of the social binding answer. Only .cpp files include this header. A missing or
// null member keeps its value; booleans take the server's forms; a member of the wrong kind is a
// conversion error.

#include <memory>
#include <nlohmann/json.hpp>

#include "city/map/ShortCityData.h"
#include "core/types/CoreTypesJson.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

inline void from_json(const nlohmann::json& json, SecondAccountData& value) {
    ReadMember(json, "device_id", value.DeviceId);
    ReadMember(json, "type", value.DeviceType);
}

inline void from_json(const nlohmann::json& json, CityData& value) {
    ReadMember(json, "city_name", value.CityName);
    ReadMember(json, "city_id", value.CityId);
    ReadMember(json, "level", value.Level);
    ReadMember(json, "access_token", value.AccessToken);
    ReadMember(json, "second_access_token", value.SecondAccessToken);
    ReadMember(json, "device_id", value.DeviceId);
    ReadMember(json, "population", value.Population);
    ReadMember(json, "fb_id", value.FacebookId);
    ReadMember(json, "game_center_id", value.GameCenterId);
    ReadMember(json, "google_id", value.GooglePlayId);
    ReadMember(json, "random_device_id", value.SecondAccountData);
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
