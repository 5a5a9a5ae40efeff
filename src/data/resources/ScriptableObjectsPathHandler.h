#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fd {

// One row of the path table; `path` is absent when the row names no asset.
struct ScriptableObjectPath {
    std::string name;
    std::optional<std::string> path;
};

// The settings asset "ScriptableObjectsPathHandler": which settings asset name lives at which path
// of the built-in resource store. Stored as {"_paths": [{"name": ..., "path": ...}, ...]}.
class ScriptableObjectsPathHandler {
public:
    static constexpr const char* kAssetName = "ScriptableObjectsPathHandler";

    // The path of the first row named `scriptableObjectName` (exact comparison); throws
    // PathNotFoundException "Path for ScriptableObject with name <name> not found!" when no row
    // has that name. An absent path of a listed row is returned as none.
    std::optional<std::string> GetPath(std::string_view scriptableObjectName) const;

    std::vector<ScriptableObjectPath> _paths;
};

void from_json(const nlohmann::json& json, ScriptableObjectsPathHandler& handler);
void to_json(nlohmann::json& json, const ScriptableObjectsPathHandler& handler);

}  // namespace fd
