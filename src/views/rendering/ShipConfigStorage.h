#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/addressables/AssetReference.h"

namespace fd {

// One ship kind: its art id and the reference of its template.
struct ShipConfig {
    std::string ArtId;
    addressables::AssetReference ShipRef;
};

// The ship settings asset (class "ShipConfigStorage"). The global map shows its ships by itself;
// this is the lookup for whoever needs a ship's template by art id.
class ShipConfigStorage final {
public:
    static constexpr const char* kAssetName = "ShipConfigStorage";

    // The first config whose art id is exactly `artId`; null when none is.
    std::shared_ptr<const ShipConfig> GetShipConfig(std::string_view artId) const {
        for (const std::shared_ptr<const ShipConfig>& config : Configs) {
            if (config != nullptr && config->ArtId == artId) {
                return config;
            }
        }
        return nullptr;
    }

    std::vector<std::shared_ptr<const ShipConfig>> Configs;
};

}  // namespace fd
