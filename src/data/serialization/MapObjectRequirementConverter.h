#pragma once

#include <nlohmann/json_fwd.hpp>

#include "contracts/city/merge/IMapObjectRequirement.h"

namespace fd {

class ConversionContext;

// Reads a consumer's requirement list ("requirements"): each element of a JSON array becomes a new
// MapObjectRequirement ("requirement_id", "building_id", "building_level", "status"; a missing
// member reads as 0). JSON null gives an empty list. An element that is no object, or whose members
// are no integers, is logged "WRONG CONFIG!" and left out, so one bad entry does not cost the rest;
// anything but an array or null fails the conversion (JsonSerializationError). The list is only
// read: WriteJson fails with "WriteJson is not implemented".
class MapObjectRequirementConverter final {
public:
    static MapObjectRequirements ReadJson(const nlohmann::json& json, ConversionContext& context);
    [[noreturn]] static void WriteJson(const MapObjectRequirements& requirements);
};

}  // namespace fd
