/*
 * Fills the edit mode's records from the server's JSON. Each reader first makes sure it has an
 * object, directly or through the road answers' base reader, and then reads member by member, with
 * nested records going through the readers here. Members are written as they are read, so a
 * failure midway leaves the earlier ones changed.
 */
#include "city/map/EditModeRecordsJson.h"

#include <string>

#include "city/mapobjects/MapAnswerModelsJson.h"
#include "core/types/CoreTypesJson.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

void from_json(const nlohmann::json& json, EditModeLayout& value) {
    RequireJsonObject(json, "a layout");
    ReadMember(json, "id", value.LayoutId);
    ReadMember(json, "image", value.LayoutImage);
    ReadMember(json, "active", value.IsLayoutActive);
}

void from_json(const nlohmann::json& json, EditModeMapBuildingData& value) {
    RequireJsonObject(json, "a layout's object");
    ReadMember(json, "layout_object_id", value.LayoutObjectId);
    ReadMember(json, "player_building_id", value.BuildingId);
    ReadMember(json, "position", value.Position);
    ReadMember(json, "bss_id", value.BusinessSectorsType);
    ReadMember(json, "exit_road", value.ExitMainRoad);
}

void from_json(const nlohmann::json& json, EditModeStorageBuildingData& value) {
    RequireJsonObject(json, "a layout's storage");
    ReadMember(json, "bss_id", value.BusinessSectorsType);
    // Absent and null both leave the stored ids as they are, whereas an empty array clears them.
    // The kind is checked before the clearing, so a wrong one throws with the old ids still in
    // place.
    if (const auto it = json.find("buildings"); it != json.end() && !it->is_null()) {
        if (!it->is_array()) {
            throw JsonSerializationError("\"buildings\" is not a JSON array");
        }
        value.Buildings.clear();
        for (const nlohmann::json& id : *it) {
            value.Buildings.push_back(ReadInteger<int>(id));
        }
    }
}

void from_json(const nlohmann::json& json, EditModeLayoutData& value) {
    RequireJsonObject(json, "a layout's content");
    ReadMember(json, "id", value.LayoutId);
    ReadMember(json, "happiness", value.Happiness);
    ReadMember(json, "map", value.MapBuildingData);
    ReadMember(json, "storage", value.StorageBuildingData);
}

void from_json(const nlohmann::json& json, EditModeHappinessMap& value) {
    RequireJsonObject(json, "a layout change answer");
    ReadMember(json, "id", value.LayoutId);
    ReadMember(json, "happiness", value.Happiness);
    // Here "map" is a single building, while a layout's content has a list under the same name.
    ReadMember(json, "map", value.BuildingData);
    ReadMember(json, "storage", value.StorageBuildingData);
}

void from_json(const nlohmann::json& json, EditModeCreateRoadResponse& value) {
    // The cast selects the base answer's reader; without it this overload would call itself
    // without end.
    from_json(json, static_cast<CreateRoadResponse&>(value));
    ReadMember(json, "happiness", value.Happiness);
}

void from_json(const nlohmann::json& json, EditModeDeleteRoadResponse& value) {
    from_json(json, static_cast<DeleteRoadResponse&>(value));
    ReadMember(json, "happiness", value.Happiness);
}

}  // namespace fd
