/*
 * Reads adornment records from JSON in three nested levels, sector, adornment and piece, each with
 * its own from_json overload that nlohmann::json finds through the namespace of the record type.
 */
#include "city/mapobjects/AdornmentDataJson.h"

#include "data/serialization/ValueReadersJson.h"

namespace fd {

void from_json(const nlohmann::json& json, AdornmentData::AdornmentMapObject& value) {
    RequireJsonObject(json, "an adornment piece");
    // Keys must match the data exactly: an absent member is no error, so a misspelled key would
    // silently leave the default.
    ReadMember(json, "building_type", value.MapObjectType);
    ReadMember(json, "art_id", value.ArtId);
    ReadMember(json, "id", value.MapObjectId);
    ReadMember(json, "x", value.X);
    ReadMember(json, "y", value.Y);
    ReadMember(json, "locked_sector_id", value.LockedSectorId);
}

void from_json(const nlohmann::json& json, AdornmentData::AdornmentObject& value) {
    RequireJsonObject(json, "an adornment");
    ReadMember(json, "buildingId", value.BuildingId);
    ReadMember(json, "mapObjects", value.AdornmentMapObjects);
}

void from_json(const nlohmann::json& json, AdornmentData::DataBySector& value) {
    RequireJsonObject(json, "the adornments of a sector");
    ReadMember(json, "sector_id", value.Sector);
    ReadMember(json, "adornments", value.Adornments);
}

}  // namespace fd
