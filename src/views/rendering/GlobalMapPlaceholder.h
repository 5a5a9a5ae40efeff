#pragma once

#include <memory>

#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace addressables {
class IAddressables;
}
namespace assets {
class MaterialAsset;
}
namespace engine {
class GameObject;
class IFrameHooks;
}  // namespace engine

template <typename T>
class LocalAddressableCache;
class DarkModeStateChangedSignal;
class GameResourcesLoadedSignal;
class IGlobalMapObjectViewSettings;
class IResourcesManager;
class MaterialsHelper;

// The scene object under which the global map's scenery is made once the game's resources are
// loaded; it dims the scenery with the material of the Dark mode while the dark focus mode is on
// and gives it its own materials back afterwards (fading both ways when the Dark mode's setting
// says so, from and to white).
//
// A dark-mode change before the scenery is loaded, or without a Dark setting or material, changes
// nothing (logged). Main thread only.
class GlobalMapPlaceholder : public ioc::View {
public:
    GlobalMapPlaceholder();
    GlobalMapPlaceholder(const GlobalMapPlaceholder&) = delete;
    GlobalMapPlaceholder& operator=(const GlobalMapPlaceholder&) = delete;
    ~GlobalMapPlaceholder() override;

    void Inject(ioc::Injector& in) override;

    // Makes the scenery as the placeholder's child at its origin, unrotated and unscaled.
    void LoadGlobalMap();
    void OnDarkModeStateChanged(bool isDarkModeOn);

    // The scenery made by LoadGlobalMap; null before (or when the resources have none).
    engine::GameObject* Scenery() const { return m_scenery; }

    IResourcesManager* jResourcesManager = nullptr;
    GameResourcesLoadedSignal* jGameResourcesLoadedSignal = nullptr;
    IGlobalMapObjectViewSettings* jGlobalMapObjectViewSettings = nullptr;
    DarkModeStateChangedSignal* jDarkModeStateChanged = nullptr;
    addressables::IAddressables* jAddressables = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<MaterialsHelper> m_materials;
    std::unique_ptr<LocalAddressableCache<assets::MaterialAsset>> m_addressableCache;
    engine::GameObject* m_scenery = nullptr;
    signals::ConnectionGroup m_connections;
};

}  // namespace fd
