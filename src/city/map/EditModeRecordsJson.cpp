#include "city/map/EditModeRecordsJson.h"

#include <string>

#include "city/mapobjects/MapAnswerModelsJson.h"
#include "core/types/CoreTypesJson.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

void Read(const nlohmann::json& json, EditModeLayout& value, ConversionContext& context) {
    RequireJsonObject(json, "a layout");
    ReadMember(json, "id", value.LayoutId, context);
    ReadMember(json, "image", value.LayoutImage, context);
    ReadMember(json, "active", value.IsLayoutActive, context);
}

void Read(const nlohmann::json& json, EditModeMapBuildingData& value, ConversionContext& context) {
    RequireJsonObject(json, "a layout's object");
    ReadMember(json, "layout_object_id", value.LayoutObjectId, context);
    ReadMember(json, "player_building_id", value.BuildingId, context);
    ReadMember(json, "position", value.Position, context);
    ReadMember(json, "bss_id", value.BusinessSectorsType, context);
    ReadMember(json, "exit_road", value.ExitMainRoad, context);
}

void Read(const nlohmann::json& json, EditModeStorageBuildingData& value, ConversionContext& context) {
    RequireJsonObject(json, "a layout's storage");
    ReadMember(json, "bss_id", value.BusinessSectorsType, context);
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

void Read(const nlohmann::json& json, EditModeLayoutData& value, ConversionContext& context) {
    RequireJsonObject(json, "a layout's content");
    ReadMember(json, "id", value.LayoutId, context);
    ReadMember(json, "happiness", value.Happiness, context);
    ReadMember(json, "map", value.MapBuildingData, context);
    ReadMember(json, "storage", value.StorageBuildingData, context);
}

void Read(const nlohmann::json& json, EditModeHappinessMap& value, ConversionContext& context) {
    RequireJsonObject(json, "a layout change answer");
    ReadMember(json, "id", value.LayoutId, context);
    ReadMember(json, "happiness", value.Happiness, context);
    ReadMember(json, "map", value.BuildingData, context);
    ReadMember(json, "storage", value.StorageBuildingData, context);
}

void Read(const nlohmann::json& json, EditModeCreateRoadResponse& value, ConversionContext& context) {
    Read(json, static_cast<CreateRoadResponse&>(value), context);
    ReadMember(json, "happiness", value.Happiness, context);
}

void Read(const nlohmann::json& json, EditModeDeleteRoadResponse& value, ConversionContext& context) {
    Read(json, static_cast<DeleteRoadResponse&>(value), context);
    ReadMember(json, "happiness", value.Happiness, context);
}

}  // namespace fd
