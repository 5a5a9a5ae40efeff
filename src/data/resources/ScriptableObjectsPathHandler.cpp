/*
 * Searches the path table and converts it from and to JSON. A row without a path survives both
 * directions: a missing or null "path" is read as none and written back as null.
 */
#include "data/resources/ScriptableObjectsPathHandler.h"

#include <nlohmann/json.hpp>

#include "data/resources/PathNotFoundException.h"

namespace fd {

std::optional<std::string> ScriptableObjectsPathHandler::GetPath(
    std::string_view scriptableObjectName) const {
    // With rows A to "x" and A to "y", the name A yields "x"; the later duplicate is never
    // reached.
    for (const ScriptableObjectPath& row : _paths) {
        if (row.name == scriptableObjectName) {
            return row.path;
        }
    }
    throw PathNotFoundException("Path for ScriptableObject with name " + std::string(scriptableObjectName) +
                                " not found!");
}

void from_json(const nlohmann::json& json, ScriptableObjectsPathHandler& handler) {
    // Clearing first makes a reused handler hold only the new rows, and leaves it empty when
    // "_paths" is missing or null.
    handler._paths.clear();
    const auto rows = json.find("_paths");
    if (rows == json.end() || rows->is_null()) {
        return;
    }
    // get_ref throws when "_paths" is not an array, and at() below throws when a row has no name.
    for (const nlohmann::json& row : rows->get_ref<const nlohmann::json::array_t&>()) {
        ScriptableObjectPath entry;
        entry.name = row.at("name").get<std::string>();
        const auto path = row.find("path");
        if (path != row.end() && !path->is_null()) {
            entry.path = path->get<std::string>();
        }
        handler._paths.push_back(std::move(entry));
    }
}

void to_json(nlohmann::json& json, const ScriptableObjectsPathHandler& handler) {
    nlohmann::json rows = nlohmann::json::array();
    for (const ScriptableObjectPath& row : handler._paths) {
        nlohmann::json entry{{"name", row.name}};
        entry["path"] = row.path ? nlohmann::json(*row.path) : nlohmann::json(nullptr);
        rows.push_back(std::move(entry));
    }
    json = nlohmann::json{{"_paths", std::move(rows)}};
}

}  // namespace fd
