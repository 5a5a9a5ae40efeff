#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "views/rendering/CameraRendererSettings.h"
#include "views/rendering/ICarConfigsStorage.h"
#include "views/rendering/IOrbConfigsStorage.h"

namespace fd::ioc {
class Injector;
}

namespace fd {

class CarConfigsStorage;
class OrbConfigsStorage;
class ScriptableObjectsManager;

// The orb settings asset of the built-in resource store ("OrbConfigsStorage", found through the
// settings manager's path table), looked up each time it is read, so that a reload of the
// settings is seen at once. Without the manager, or while the store has no such asset (logged by
// the manager), it answers as a new asset does. A name the path table does not list is a content
// error and raises the manager's PathNotFoundException. Main thread only.
class LoadedOrbConfigsStorage final : public IOrbConfigsStorage {
public:
    LoadedOrbConfigsStorage();
    ~LoadedOrbConfigsStorage() override;

    void Inject(ioc::Injector& in);

    float Speed() const override;
    float Spread() const override;
    float TimeStart() const override;
    float TimeEnd() const override;
    fd::SpawnType SpawnType() const override;
    const std::vector<std::shared_ptr<const OrbPointGroup>>& Groups() const override;
    const std::vector<std::shared_ptr<const OrbConfig>>& Configs() const override;
    float Rotation() const override;
    std::shared_ptr<const OrbConfig> GetOrbConfig(std::string_view artId) const override;

    ScriptableObjectsManager* jScriptableObjects = nullptr;

private:
    const OrbConfigsStorage& Storage() const;

    std::unique_ptr<const OrbConfigsStorage> m_defaults;
    mutable std::shared_ptr<const OrbConfigsStorage> m_current;  // keeps the last read alive
};

// The car settings asset of the content, loaded by the name "CarConfigsStorage" through the asset
// reference links of the settings manager on first use and kept. While the links, the name or
// the asset are missing (each logged where it is found missing) it has no cars. Main thread only.
class LoadedCarConfigsStorage final : public ICarConfigsStorage {
public:
    LoadedCarConfigsStorage();
    ~LoadedCarConfigsStorage() override;

    void Inject(ioc::Injector& in);

    const std::vector<std::shared_ptr<const CarConfig>>& Configs() const override;
    std::shared_ptr<const CarConfig> GetCarConfig(int artId) const override;

    ScriptableObjectsManager* jScriptableObjects = nullptr;

private:
    const ICarConfigsStorage& Storage() const;

    std::unique_ptr<const CarConfigsStorage> m_empty;
    mutable std::shared_ptr<const CarConfigsStorage> m_loaded;
};

// The impostor settings asset of the built-in resource store ("CameraRendererSettings", found
// through the settings manager's path table), read at each Load: null, logged on the Core channel,
// while the manager is missing or the asset cannot be found or read. Main thread only.
class LoadedCameraRendererSettings final : public ICameraRendererSettingsSource {
public:
    void Inject(ioc::Injector& in);

    std::shared_ptr<CameraRendererSettings> Load() override;

    ScriptableObjectsManager* jScriptableObjects = nullptr;
};

}  // namespace fd
