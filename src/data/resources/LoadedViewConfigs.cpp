/*
 * Lets views read orb, car and camera settings through plain interfaces while the values come from
 * assets served by the injected ScriptableObjectsManager. The orb and car getters go through their
 * class's Storage(), which picks the loaded asset or a default-built object, so they need no
 * missing-asset case of their own. Caching differs: orb settings are fetched again on each call,
 * the car asset is kept after its first successful load, and camera settings are returned without
 * being held here.
 */
#include "data/resources/LoadedViewConfigs.h"

#include <exception>
#include <string>

#include "core/logging/Logging.h"
#include "data/resources/AssetReferenceStorage.h"
#include "data/resources/ScriptableObjectsManager.h"
#include "data/resources/ScriptableObjectsManagerJson.h"
#include "data/resources/ViewConfigsJson.h"
#include "platform/assets/AssetJson.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/rendering/CarConfigsStorage.h"
#include "views/rendering/OrbConfigsStorage.h"

namespace fd {

LoadedOrbConfigsStorage::LoadedOrbConfigsStorage() : m_defaults(std::make_unique<OrbConfigsStorage>()) {}
// Defined here because the header only forward-declares OrbConfigsStorage, and unique_ptr needs
// the complete type to delete it.
LoadedOrbConfigsStorage::~LoadedOrbConfigsStorage() = default;

void LoadedOrbConfigsStorage::Inject(ioc::Injector& in) {
    in(jScriptableObjects);
}

const OrbConfigsStorage& LoadedOrbConfigsStorage::Storage() const {
    // Replacing m_current drops this object's hold on the asset of the previous read, so a
    // reference from Groups() or Configs() should not be kept past the next getter call. If Get
    // throws, m_current stays as it was.
    m_current = jScriptableObjects != nullptr ? jScriptableObjects->Get<OrbConfigsStorage>() : nullptr;
    return m_current != nullptr ? *m_current : *m_defaults;
}

float LoadedOrbConfigsStorage::Speed() const {
    return Storage().Speed();
}
float LoadedOrbConfigsStorage::Spread() const {
    return Storage().Spread();
}
float LoadedOrbConfigsStorage::TimeStart() const {
    return Storage().TimeStart();
}
float LoadedOrbConfigsStorage::TimeEnd() const {
    return Storage().TimeEnd();
}
SpawnType LoadedOrbConfigsStorage::SpawnType() const {
    return Storage().SpawnType();
}
const std::vector<std::shared_ptr<const OrbPointGroup>>& LoadedOrbConfigsStorage::Groups() const {
    return Storage().Groups();
}
const std::vector<std::shared_ptr<const OrbConfig>>& LoadedOrbConfigsStorage::Configs() const {
    return Storage().Configs();
}
float LoadedOrbConfigsStorage::Rotation() const {
    return Storage().Rotation();
}
std::shared_ptr<const OrbConfig> LoadedOrbConfigsStorage::GetOrbConfig(std::string_view artId) const {
    return Storage().GetOrbConfig(artId);
}

LoadedCarConfigsStorage::LoadedCarConfigsStorage() : m_empty(std::make_unique<CarConfigsStorage>()) {}
LoadedCarConfigsStorage::~LoadedCarConfigsStorage() = default;

void LoadedCarConfigsStorage::Inject(ioc::Injector& in) {
    in(jScriptableObjects);
}

const ICarConfigsStorage& LoadedCarConfigsStorage::Storage() const {
    // After one successful load this block is skipped and the same object answers from then on;
    // until then each getter call tries again.
    if (m_loaded == nullptr && jScriptableObjects != nullptr) {
        if (const std::shared_ptr<AssetReferenceStorage> links = jScriptableObjects->AssetReferenceLinks()) {
            const auto asset = links->LoadAssetByName<assets::SettingsAsset>(CarConfigsStorage::kAssetName);
            if (asset != nullptr) {
                // A record that does not read is logged by SettingsAs, and tried again next time.
                m_loaded = assets::SettingsAs<CarConfigsStorage>(*asset);
            }
        }
    }
    return m_loaded != nullptr ? static_cast<const ICarConfigsStorage&>(*m_loaded) : *m_empty;
}

const std::vector<std::shared_ptr<const CarConfig>>& LoadedCarConfigsStorage::Configs() const {
    return Storage().Configs();
}
std::shared_ptr<const CarConfig> LoadedCarConfigsStorage::GetCarConfig(int artId) const {
    return Storage().GetCarConfig(artId);
}

void LoadedCameraRendererSettings::Inject(ioc::Injector& in) {
    in(jScriptableObjects);
}

std::shared_ptr<CameraRendererSettings> LoadedCameraRendererSettings::Load() {
    if (jScriptableObjects == nullptr) {
        return nullptr;
    }
    // PathNotFoundException derives from std::runtime_error, so an unlisted name ends here as a
    // log line and null, while the orb storage lets it through.
    try {
        return jScriptableObjects->Get<CameraRendererSettings>();
    } catch (const std::exception& error) {
        Logging::LogError(LoggingChannel::Core, std::string("[Camera Renderer Manager] The settings asset ") +
                                                    CameraRendererSettings::kAssetName +
                                                    " cannot be loaded: " + error.what());
        return nullptr;
    }
}

}  // namespace fd
