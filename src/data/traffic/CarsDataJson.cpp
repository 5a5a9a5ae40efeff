/*
 * Fills the cars record from parsed JSON, from the record down to its config and cars, each type
 * through its own from_json overload. Each reader first makes sure it was given an object, then
 * copies members by key.
 */
#include "data/traffic/CarsDataJson.h"

#include <string>

#include "data/conditions/ConditionDataJson.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {
namespace {

// Run before any member is read, so a wrong shape fails by name: an array in place of a car gives
// "a car must be a JSON object, not array".
void RequireCarsObject(const nlohmann::json& json, const char* what) {
    if (!json.is_object()) {
        throw JsonSerializationError(std::string(what) + " must be a JSON object, not " + json.type_name());
    }
}

}  // namespace

void from_json(const nlohmann::json& json, CarsConfig& value) {
    RequireCarsObject(json, "the cars config");
    ReadMember(json, "min_tiles_per_car", value.MinTilesPerCar);
    ReadMember(json, "min_distance", value.MinDistance);
}

void from_json(const nlohmann::json& json, CarWithConditions& value) {
    RequireCarsObject(json, "a car");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "name", value.Name);
    ReadMember(json, "art_id", value.ArtId);
    ReadMember(json, "bss_id", value.SectorId);
    ReadMember(json, "conditions", value.Conditions);
}

void from_json(const nlohmann::json& json, CarsData& value) {
    RequireCarsObject(json, "the cars record");
    ReadMember(json, "config", value.Config);
    ReadMember(json, "data", value.Cars);
}

}  // namespace fd
