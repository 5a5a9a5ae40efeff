#pragma once

#include <string>
#include <vector>

#include "views/rendering/IBuildingConfigsStorage.h"

namespace fd {

// The settings asset listing where each building art's config lives (class
// "BuildingConfigsStorage"): {"Configs": [{"BuildingId": 205, "Path": "<config address>"}, ...]}.
class BuildingConfigsStorage final : public IBuildingConfigsStorage {
public:
    static constexpr const char* kClassName = "BuildingConfigsStorage";

    struct Entry {
        int BuildingId = 0;
        std::string Path;
    };

    BuildingConfigsStorage() = default;
    BuildingConfigsStorage(const BuildingConfigsStorage& other)
        : IBuildingConfigsStorage(), Configs(other.Configs) {}

    std::string GetBuildingConfigPath(int artId) const override {
        for (const Entry& entry : Configs) {
            if (entry.BuildingId == artId) {
                return entry.Path;
            }
        }
        return {};
    }

    std::vector<Entry> Configs;
};

}  // namespace fd
