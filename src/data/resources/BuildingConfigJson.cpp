/*
 * Reads the two building settings assets from JSON, replacing what the target held before.
 * Building ids and level numbers are required and throw when absent, while texts and whole lists
 * may be absent or null and then read as empty.
 */
#include "data/resources/BuildingConfigJson.h"

#include <nlohmann/json.hpp>
#include <string>

#include "data/serialization/ValueReadersJson.h"

namespace fd {
namespace {

// Absent and null both give the empty text; a member of another type, such as the number 5, makes
// get throw.
std::string TextOr(const nlohmann::json& json, const char* name) {
    const auto found = json.find(name);
    return found == json.end() || found->is_null() ? std::string() : found->get<std::string>();
}

}  // namespace

void from_json(const nlohmann::json& json, BuildingConfig& config) {
    config.BuildingId = ReadInteger<int>(json.at("BuildingId"));
    config.ViewsList.clear();
    if (const auto levels = json.find("Levels"); levels != json.end() && !levels->is_null()) {
        // get_ref throws when the value is not an array; a plain loop over an object would instead
        // visit its member values.
        for (const nlohmann::json& level : levels->get_ref<const nlohmann::json::array_t&>()) {
            BuildingLevelViewData entry;
            entry.Level = ReadInteger<int>(level.at("Level"));
            entry.View = TextOr(level, "View");
            entry.Sprite = TextOr(level, "Sprite");
            entry.Collider = TextOr(level, "Collider");
            entry.ShopItem = TextOr(level, "ShopItem");
            config.ViewsList.push_back(std::move(entry));
        }
    }
}

void from_json(const nlohmann::json& json, BuildingConfigsStorage& storage) {
    storage.ConfigsFolderPath = TextOr(json, "ConfigsFolderPath");
    storage.BuildingConfigs.clear();
    if (const auto configs = json.find("Configs"); configs != json.end() && !configs->is_null()) {
        for (const nlohmann::json& row : configs->get_ref<const nlohmann::json::array_t&>()) {
            storage.BuildingConfigs.emplace_back(ReadInteger<int>(row.at("BuildingId")), TextOr(row, "Path"));
        }
    }
}

}  // namespace fd
