#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "views/rendering/IBuildingConfigsStorage.h"

namespace fd {

// The settings asset listing where each building art's config lives (class
// "BuildingConfigsStorage"): {"ConfigsFolderPath": "<folder>", "Configs": [{"BuildingId": 205,
// "Path": "<config address>"}, ...]}. The folder serves the authoring tools only.
class BuildingConfigsStorage final : public IBuildingConfigsStorage {
public:
    static constexpr const char* kClassName = "BuildingConfigsStorage";
    // The authoring tools' asset search filter for the configs this storage lists.
    static constexpr const char* kConfigsSearchFilter = "t:BuildingConfig";

    // Where one building art's config lies. Two entries are equal when both the id and the path
    // are (ordinal string comparison).
    struct BuildingConfigData {
        BuildingConfigData() = default;
        BuildingConfigData(int buildingId, std::string configPath)
            : BuildingId(buildingId), ConfigPath(std::move(configPath)) {}

        int BuildingId = 0;
        std::string ConfigPath;

        friend bool operator==(const BuildingConfigData&, const BuildingConfigData&) = default;
        // (hash of the path, or 0 when it is empty) XOR (building id x 397).
        std::size_t Hash() const {
            const std::size_t path = ConfigPath.empty() ? 0 : std::hash<std::string>{}(ConfigPath);
            return path ^ static_cast<std::size_t>(static_cast<long long>(BuildingId) * 397);
        }
    };

    BuildingConfigsStorage() = default;
    BuildingConfigsStorage(const BuildingConfigsStorage& other)
        : IBuildingConfigsStorage(),
          ConfigsFolderPath(other.ConfigsFolderPath),
          BuildingConfigs(other.BuildingConfigs) {}

    std::string GetBuildingConfigPath(int artId) const override {
        for (const BuildingConfigData& entry : BuildingConfigs) {
            if (entry.BuildingId == artId) {
                return entry.ConfigPath;
            }
        }
        return {};
    }

    std::string ConfigsFolderPath;
    std::vector<BuildingConfigData> BuildingConfigs;
};

}  // namespace fd

template <>
struct std::hash<fd::BuildingConfigsStorage::BuildingConfigData> {
    std::size_t operator()(const fd::BuildingConfigsStorage::BuildingConfigData& entry) const {
        return entry.Hash();
    }
};
