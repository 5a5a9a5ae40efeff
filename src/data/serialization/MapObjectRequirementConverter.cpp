/*
 * Reads a JSON array into a list of shared requirement objects, keeping the array's order.
 * Failures are split in two: a wrong outer value throws to the caller, while a
 * JsonSerializationError raised inside the loop is caught there and costs just that element.
 */
#include "data/serialization/MapObjectRequirementConverter.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "data/prefs/SecretMask.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

MapObjectRequirements MapObjectRequirementConverter::ReadJson(const nlohmann::json& json,
                                                              ConversionContext& context) {
    MapObjectRequirements read;
    // Has to come before the array check, which would otherwise throw for null.
    if (json.is_null()) {
        return read;
    }
    if (!json.is_array()) {
        throw JsonSerializationError(std::string("a requirement list cannot be read from a JSON ") +
                                     json.type_name());
    }
    read.reserve(json.size());
    for (const nlohmann::json& element : json) {
        auto requirement = std::make_shared<MapObjectRequirement>();
        try {
            if (!element.is_object()) {
                throw JsonSerializationError(std::string("a requirement is no object but ") +
                                             element.type_name());
            }
            int value = 0;
            ReadMember(element, "requirement_id", value);
            requirement->Id(value);
            // ReadMember leaves `value` alone when the member is missing, so it is set back to 0
            // before the next read. Without this, an element with "requirement_id" 5 and no
            // "building_id" would get building 5.
            value = 0;
            ReadMember(element, "building_id", value);
            requirement->BuildingId(value);
            value = 0;
            ReadMember(element, "building_level", value);
            requirement->BuildingLevel(value);
            value = 0;
            ReadMember(element, "status", value);
            requirement->Status(value);
        } catch (const JsonSerializationError& error) {
            context.Log(ConversionLog::Level::Error, LoggingChannel::Debug,
                        "WRONG CONFIG! The requirement " + SecretMask::MaskedDump(element, kMaxQuotedJson) +
                            " is left out: " + error.what());
            continue;
        }
        // Reached once all four reads have succeeded, so a half-filled requirement does not enter
        // the list.
        read.push_back(std::move(requirement));
    }
    return read;
}

void MapObjectRequirementConverter::WriteJson(const MapObjectRequirements& /*requirements*/) {
    throw JsonSerializationError("WriteJson is not implemented");
}

}  // namespace fd
