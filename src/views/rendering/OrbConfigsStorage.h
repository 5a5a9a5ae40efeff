#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "views/rendering/IOrbConfigsStorage.h"

namespace fd {

// The orb settings asset "OrbConfigsStorage". A new one has no orb kinds and no point groups,
// speed 4, spread 4, rotation -27 degrees, waits of 1 to 2 seconds and spawns each orb from the
// point closest to the camera. Read-only once loaded; main thread only.
class OrbConfigsStorage final : public IOrbConfigsStorage {
public:
    static constexpr const char* kAssetName = "OrbConfigsStorage";

    OrbConfigsStorage() = default;
    OrbConfigsStorage(const OrbConfigsStorage& other)
        : IOrbConfigsStorage(),
          ConfigsList(other.ConfigsList),
          SpreadValue(other.SpreadValue),
          SpeedValue(other.SpeedValue),
          RotationValue(other.RotationValue),
          SpawnTypeValue(other.SpawnTypeValue),
          GroupsList(other.GroupsList),
          TimeStartValue(other.TimeStartValue),
          TimeEndValue(other.TimeEndValue) {}

    float Speed() const override { return SpeedValue; }
    float Spread() const override { return SpreadValue; }
    float TimeStart() const override { return TimeStartValue; }
    float TimeEnd() const override { return TimeEndValue; }
    fd::SpawnType SpawnType() const override { return SpawnTypeValue; }
    const std::vector<std::shared_ptr<const OrbPointGroup>>& Groups() const override { return GroupsList; }
    const std::vector<std::shared_ptr<const OrbConfig>>& Configs() const override { return ConfigsList; }
    float Rotation() const override { return RotationValue; }
    std::shared_ptr<const OrbConfig> GetOrbConfig(std::string_view artId) const override {
        for (const std::shared_ptr<const OrbConfig>& config : ConfigsList) {
            if (config != nullptr && config->ArtId == artId) {
                return config;
            }
        }
        return nullptr;
    }

    std::vector<std::shared_ptr<const OrbConfig>> ConfigsList;
    float SpreadValue = 4.0f;
    float SpeedValue = 4.0f;
    float RotationValue = -27.0f;
    fd::SpawnType SpawnTypeValue = fd::SpawnType::FromClosestPointPerOrb;
    std::vector<std::shared_ptr<const OrbPointGroup>> GroupsList;
    float TimeStartValue = 1.0f;
    float TimeEndValue = 2.0f;
};

}  // namespace fd
