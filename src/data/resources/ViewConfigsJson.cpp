#include "data/resources/ViewConfigsJson.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {
namespace {

const nlohmann::json* Member(const nlohmann::json& json, const char* name) {
    const auto found = json.find(name);
    return found == json.end() || found->is_null() ? nullptr : &*found;
}

void ReadFloat(const nlohmann::json& json, const char* name, float& value) {
    if (const nlohmann::json* member = Member(json, name)) {
        value = ReadFloatingPoint<float>(*member);
    }
}

addressables::AssetReference ReferenceOf(const nlohmann::json& json, const char* name) {
    const nlohmann::json* member = Member(json, name);
    return addressables::AssetReference(member != nullptr ? member->get<std::string>() : std::string());
}

engine::Vector2 PointOf(const nlohmann::json& json) {
    return {ReadFloatingPoint<float>(json.at("x")), ReadFloatingPoint<float>(json.at("y"))};
}

template <typename Read>
void ReadRows(const nlohmann::json& json, const char* name, Read read) {
    if (const nlohmann::json* rows = Member(json, name)) {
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
        if (value < 0 || value > static_cast<int>(SpawnType::FromClosestPointPerBatchFromLeft)) {
            throw JsonSerializationError("the spawn type " + std::to_string(value) +
                                         " is none of 0, 1 and 2");
        }
        storage.SpawnTypeValue = static_cast<SpawnType>(value);
    }
    ReadRows(json, "Groups", [&storage](const nlohmann::json& row) {
        auto group = std::make_shared<OrbPointGroup>();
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

}  // namespace fd
