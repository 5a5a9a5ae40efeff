#pragma once

// The JSON forms of the sector records, for readers of answers that hold them (each delegates to
// the record's ReadJson). Only .cpp files include this header.

#include <nlohmann/json.hpp>

#include "city/map/CitySectors.h"

namespace fd {

inline void from_json(const nlohmann::json& json, LockedSector& value) {
    value.ReadJson(json);
}
inline void from_json(const nlohmann::json& json, SectorArea& value) {
    value.ReadJson(json);
}
inline void from_json(const nlohmann::json& json, CityLockedSector& value) {
    value.ReadJson(json);
}
inline void from_json(const nlohmann::json& json, CitySubLockedMap& value) {
    value.ReadJson(json);
}

}  // namespace fd
