/*
 * Decodes the discovery answer so that one bad entry costs only itself. The array reader runs the
 * entry reader on each element and turns whatever it throws into a text line; only an answer that
 * is no array fails as a whole.
 */
#include "citylife/discovery/DiscoveryDataJson.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "citylife/discovery/DiscoveryData.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

void from_json(const nlohmann::json& json, DiscoveryData& value) {
    RequireJsonObject(json, "a discovery entry");
    ReadMember(json, "building_id", value.Id);
    ReadMember(json, "level", value.Level);
    // Read as a plain number first, so that the range is checked before the cast to the enum.
    int status = static_cast<int>(value.Status);
    ReadMember(json, "status", status);
    if (status < 0 || status > static_cast<int>(PlayerBuildingAvailableStatus::DISCOVERED)) {
        throw JsonSerializationError("\"status\" is " + std::to_string(status) + ", outside its values");
    }
    value.Status = static_cast<PlayerBuildingAvailableStatus>(status);
}

void from_json(const nlohmann::json& json, DiscoveryAnswer& value) {
    if (!json.is_array()) {
        throw JsonSerializationError(std::string("the discoveries are not a JSON array but ") +
                                     json.type_name());
    }
    // Emptied first, so that decoding into a used answer does not mix old and new entries.
    value = {};
    for (std::size_t index = 0; index < json.size(); ++index) {
        try {
            DiscoveryData entry;
            from_json(json[index], entry);
            // Reached only when the whole entry was read, so a half-filled one is never kept.
            value.Entries.push_back(entry);
        } catch (const std::exception& error) {
            std::string name = "discovery entry " + std::to_string(index);
            // Both checks guard the lookup below: an exception thrown inside this handler would
            // end the whole loop. A bad entry at index 2 with "building_id" 7 is named "discovery
            // entry 2 (building 7)".
            if (json[index].is_object() && json[index].contains("building_id")) {
                name += " (building " + json[index]["building_id"].dump() + ")";
            }
            value.LeftOut.push_back(name + " is left out: " + error.what());
        }
    }
}

}  // namespace fd
