#pragma once

#include <memory>
#include <string>

#include "vocabulary/Id.h"

namespace fd {

class IUserCity;

// The device behind the second account of a city.
struct SecondAccountData {
    std::string DeviceId;    // "device_id"
    std::string DeviceType;  // "type"
};

// The server's summary of a city that a social account already belongs to. The two access tokens
// and the device id are secrets: ToString leaves the tokens out and masks the device id, and no
// serializer writes this record.
struct CityData {
    std::string CityName;                     // "city_name"
    Id<IUserCity> CityId;                     // "city_id"
    int Level = 0;                            // "level"
    std::string AccessToken;                  // "access_token"
    std::string SecondAccessToken;            // "second_access_token"
    std::string DeviceId;                     // "device_id"
    int Population = 0;                       // "population"
    std::string FacebookId;                   // "fb_id"
    std::string GameCenterId;                 // "game_center_id"
    std::string GooglePlayId;                 // "google_id"
    fd::SecondAccountData SecondAccountData;  // "random_device_id"

    // "City <name>, level <n>, population <n>, device ***, facebook <id>, game center <id>,
    // google <id>": never the tokens, and the device id only as whether there is one ("device "
    // with nothing after it when there is none).
    std::string ToString() const {
        return "City " + CityName + ", level " + std::to_string(Level) + ", population " +
               std::to_string(Population) + ", device " + (DeviceId.empty() ? "" : "***") + ", facebook " +
               FacebookId + ", game center " + GameCenterId + ", google " + GooglePlayId;
    }
};

// The answer of a social binding: the city when the account already has one.
struct ShortCityData {
    std::shared_ptr<fd::CityData> CityData;  // "object"
};

}  // namespace fd
