#pragma once

// The JSON forms of the sector records, for readers of answers that hold them (each delegates to
// the record's ReadJson within the conversion's context). Only .cpp files include this header.

#include <nlohmann/json.hpp>

#include "city/map/CitySectors.h"
#include "data/serialization/ConversionContext.h"

namespace fd {

inline void Read(const nlohmann::json& json, LockedSector& value, ConversionContext& context) {
    value.ReadJson(json, context);
}
inline void Read(const nlohmann::json& json, SectorArea& value, ConversionContext& context) {
    value.ReadJson(json, context);
}
inline void Read(const nlohmann::json& json, CityLockedSector& value, ConversionContext& context) {
    value.ReadJson(json, context);
}
inline void Read(const nlohmann::json& json, CitySubLockedMap& value, ConversionContext& context) {
    value.ReadJson(json, context);
}

}  // namespace fd
