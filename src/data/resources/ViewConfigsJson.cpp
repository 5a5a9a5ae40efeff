/*
 * Fills the view settings storages from JSON through shared helpers that treat an absent member
 * and a null one alike. Members read with at() are required and throw when missing. Row lists are
 * emptied before they are filled, while single values are not reset, so reading into a used object
 * keeps the old value of a setting the JSON omits. An exception partway leaves whatever was read
 * up to then in the storage.
 */
#include "data/resources/ViewConfigsJson.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {
namespace {

// The result points into `json` and is valid only while that document lives unchanged. Null covers
// both an absent member and a JSON null, so callers need a single test.
const nlohmann::json* Member(const nlohmann::json& json, const char* name) {
    const auto found = json.find(name);
    return found == json.end() || found->is_null() ? nullptr : &*found;
}

void ReadFloat(const nlohmann::json& json, const char* name, float& value) {
    if (const nlohmann::json* member = Member(json, name)) {
        value = ReadFloatingPoint<float>(*member);
    }
}

// A missing reference is no error: the row is accepted with a reference made from an empty string.
addressables::AssetReference ReferenceOf(const nlohmann::json& json, const char* name) {
    const nlohmann::json* member = Member(json, name);
    return addressables::AssetReference(member != nullptr ? member->get<std::string>() : std::string());
}

// Both coordinates are required; a point with only "x" throws instead of taking 0 for "y".
engine::Vector2 PointOf(const nlohmann::json& json) {
    return {ReadFloatingPoint<float>(json.at("x")), ReadFloatingPoint<float>(json.at("y"))};
}

template <typename Read>
void ReadRows(const nlohmann::json& json, const char* name, Read read) {
    if (const nlohmann::json* rows = Member(json, name)) {
        // Iterating the JSON value directly would also accept an object or treat a lone number as
        // one row. Asking for the array type makes such content throw.
        for (const nlohmann::json& row : rows->get_ref<const nlohmann::json::array_t&>()) {
            read(row);
        }
    }
}

}  // namespace

void from_json(const nlohmann::json& json, OrbConfigsStorage& storage) {
    storage.ConfigsList.clear();
    storage.GroupsList.clear();
    ReadRows(json, "Configs", [&storage](const nlohmann::json& row) {
        auto config = std::make_shared<OrbConfig>();
        config->ArtId = row.at("ArtId").get<std::string>();
        config->OrbRef = ReferenceOf(row, "OrbRef");
        storage.ConfigsList.push_back(std::move(config));
    });
    ReadFloat(json, "Spread", storage.SpreadValue);
    ReadFloat(json, "Speed", storage.SpeedValue);
    ReadFloat(json, "Rotation", storage.RotationValue);
    if (const nlohmann::json* type = Member(json, "SpawnType")) {
        const int value = ReadInteger<int>(*type);
        // The range is checked before the cast so that no value outside the enumeration is stored.
        // The bound follows the last enumerator, but the message spells out 0, 1 and 2, so adding
        // a spawn type means changing both.
        if (value < 0 || value > static_cast<int>(SpawnType::FromClosestPointPerBatchFromLeft)) {
            throw JsonSerializationError("the spawn type " + std::to_string(value) +
                                         " is none of 0, 1 and 2");
        }
        storage.SpawnTypeValue = static_cast<SpawnType>(value);
    }
    ReadRows(json, "Groups", [&storage](const nlohmann::json& row) {
        auto group = std::make_shared<OrbPointGroup>();
        // A group without a normal keeps the default of OrbPointGroup, and one without positions
        // is still added, with no points read.
        if (const nlohmann::json* normal = Member(row, "normal")) {
            group->normal = PointOf(*normal);
        }
        if (const nlohmann::json* positions = Member(row, "positions")) {
            for (const nlohmann::json& point : positions->get_ref<const nlohmann::json::array_t&>()) {
                group->positions.push_back(PointOf(point));
            }
        }
        storage.GroupsList.push_back(std::move(group));
    });
    ReadFloat(json, "TimeStart", storage.TimeStartValue);
    ReadFloat(json, "TimeEnd", storage.TimeEndValue);
}

void from_json(const nlohmann::json& json, CarConfigsStorage& storage) {
    storage.ConfigsList.clear();
    ReadRows(json, "Configs", [&storage](const nlohmann::json& row) {
        auto config = std::make_shared<CarConfig>();
        // ArtId is a number here, whereas orb and ship rows carry it as a string; the wrong kind
        // throws in either case.
        config->Init(ReadInteger<int>(row.at("ArtId")), ReferenceOf(row, "ViewRef"));
        storage.ConfigsList.push_back(std::move(config));
    });
}

void from_json(const nlohmann::json& json, ShipConfigStorage& storage) {
    storage.Configs.clear();
    ReadRows(json, "Configs", [&storage](const nlohmann::json& row) {
        auto config = std::make_shared<ShipConfig>();
        config->ArtId = row.at("ArtId").get<std::string>();
        config->ShipRef = ReferenceOf(row, "ShipRef");
        storage.Configs.push_back(std::move(config));
    });
}

namespace {

// `value` comes in as the fallback and is returned unchecked when the member is absent; only a
// number from the JSON is held to the bounds, both inclusive. For "layer" with 0 to 31, 31 is
// accepted and 32 throws "the layer 32 is outside 0..31".
int ReadBoundedInt(const nlohmann::json& json, const char* name, int value, int low, int high) {
    if (const nlohmann::json* member = Member(json, name)) {
        value = ReadInteger<int>(*member);
        if (value < low || value > high) {
            throw JsonSerializationError(std::string("the ") + name + " " + std::to_string(value) +
                                         " is outside " + std::to_string(low) + ".." + std::to_string(high));
        }
    }
    return value;
}

// These limits apply to a group and to its LOD rows alike. A texture size of 8192 passes and 8193
// throws.
constexpr int kMaxTextureSize = 8192;
constexpr int kMaxFrameRate = 1000;

}  // namespace

void from_json(const nlohmann::json& json, CameraRendererSettings& settings) {
    settings.groups.clear();
    ReadRows(json, "groups", [&settings](const nlohmann::json& row) {
        auto group = std::make_shared<RenderGroup>();
        if (const nlohmann::json* name = Member(row, "name")) {
            group->name = name->get<std::string>();
        }
        if (const nlohmann::json* enabled = Member(row, "enabled")) {
            group->enabled = enabled->get<bool>();
        }
        group->layer = ReadBoundedInt(row, "layer", group->layer, 0, 31);
        group->textureSize = ReadBoundedInt(row, "textureSize", group->textureSize, 0, kMaxTextureSize);
        ReadFloat(row, "cameraSize", group->cameraSize);
        ReadFloat(row, "scale", group->scale);
        ReadFloat(row, "distance", group->distance);
        group->frameRate = ReadBoundedInt(row, "frameRate", group->frameRate, 0, kMaxFrameRate);
        // Without a "material" member the group keeps its default. With one, a material is always
        // made, and a missing name or shader becomes an empty string.
        if (const nlohmann::json* material = Member(row, "material")) {
            const nlohmann::json* materialName = Member(*material, "name");
            const nlohmann::json* shader = Member(*material, "shader");
            group->material = std::make_shared<engine::Material>(
                materialName != nullptr ? materialName->get<std::string>() : std::string(),
                shader != nullptr ? shader->get<std::string>() : std::string());
        }
        // The lambda uses `group` by reference and runs before ReadRows returns, so this has to
        // come before the move into settings.groups below. Levels keep the order of the JSON; they
        // are not sorted by maxZoomLevel.
        ReadRows(row, "renderGroupLODs", [&group](const nlohmann::json& lodRow) {
            RenderGroupLOD level;
            ReadFloat(lodRow, "maxZoomLevel", level.maxZoomLevel);
            level.frameRate = ReadBoundedInt(lodRow, "frameRate", level.frameRate, 0, kMaxFrameRate);
            level.textureSize = ReadBoundedInt(lodRow, "textureSize", level.textureSize, 0, kMaxTextureSize);
            group->renderGroupLODs.push_back(level);
        });
        settings.groups.push_back(std::move(group));
    });
}

}  // namespace fd
