/*
 * Holds a list of shared car configs and looks them up by art id with a linear search.
 */
#pragma once

#include <memory>
#include <vector>

#include "views/rendering/ICarConfigsStorage.h"

namespace fd {

// The car settings asset, loaded by the name "CarConfigsStorage" (class "CarConfigsStorage").
class CarConfigsStorage final : public ICarConfigsStorage {
public:
    static constexpr const char* kAssetName = "CarConfigsStorage";

    CarConfigsStorage() = default;
    // Copies the pointers, not the configs, so both storages share the same config objects.
    CarConfigsStorage(const CarConfigsStorage& other)
        : ICarConfigsStorage(), ConfigsList(other.ConfigsList) {}

    const std::vector<std::shared_ptr<const CarConfig>>& Configs() const override { return ConfigsList; }
    // The first match wins, so a later duplicate id is not reached. Null entries are skipped, and
    // an unknown id gives null.
    std::shared_ptr<const CarConfig> GetCarConfig(int artId) const override {
        for (const std::shared_ptr<const CarConfig>& config : ConfigsList) {
            if (config != nullptr && config->ArtId == artId) {
                return config;
            }
        }
        return nullptr;
    }

    std::vector<std::shared_ptr<const CarConfig>> ConfigsList;
};

}  // namespace fd
