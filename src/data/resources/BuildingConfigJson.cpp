#include "data/resources/BuildingConfigJson.h"

#include <nlohmann/json.hpp>
#include <string>

#include "data/serialization/ValueReadersJson.h"

namespace fd {
namespace {

std::string TextOr(const nlohmann::json& json, const char* name) {
    const auto found = json.find(name);
    return found == json.end() || found->is_null() ? std::string() : found->get<std::string>();
}

}  // namespace

void from_json(const nlohmann::json& json, BuildingConfig& config) {
    config.BuildingId = ReadInteger<int>(json.at("BuildingId"));
    config.Levels.clear();
    if (const auto levels = json.find("Levels"); levels != json.end() && !levels->is_null()) {
        for (const nlohmann::json& level : levels->get_ref<const nlohmann::json::array_t&>()) {
            BuildingLevelConfig entry;
            entry.Level = ReadInteger<int>(level.at("Level"));
            entry.View = TextOr(level, "View");
            entry.Sprite = TextOr(level, "Sprite");
            entry.Collider = TextOr(level, "Collider");
            entry.ShopItem = TextOr(level, "ShopItem");
            config.Levels.push_back(std::move(entry));
        }
    }
}

void from_json(const nlohmann::json& json, BuildingConfigsStorage& storage) {
    storage.Configs.clear();
    if (const auto configs = json.find("Configs"); configs != json.end() && !configs->is_null()) {
        for (const nlohmann::json& row : configs->get_ref<const nlohmann::json::array_t&>()) {
            storage.Configs.push_back({ReadInteger<int>(row.at("BuildingId")), TextOr(row, "Path")});
        }
    }
}

}  // namespace fd
