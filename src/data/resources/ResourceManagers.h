#pragma once

#include <memory>

#include "data/resources/AssetBundleManager.h"
#include "data/resources/AtlasManager.h"
#include "data/resources/ScriptableObjectsManager.h"

namespace fd::addressables {
class IAddressables;
}
namespace fd::ioc {
class InjectionBinder;
}

namespace fd {

// The resource managers of one process (settings assets, sprite atlases, asset bundles): what they loaded
// outlives every game scene of a run. The process state owns one and each game context binds its managers as
// values; a new process (or a test's own holder) starts them empty. The content system given to UseContent
// must outlive its use. Main thread only.
class ResourceManagers final {
public:
    // The settings assets are read from `settingsAssets`; null means the settings folder of the
    // read-only data folder.
    explicit ResourceManagers(std::shared_ptr<assets::SettingsAssetStore> settingsAssets = nullptr);
    ResourceManagers(const ResourceManagers&) = delete;
    ResourceManagers& operator=(const ResourceManagers&) = delete;
    ~ResourceManagers();

    ScriptableObjectsManager& ScriptableObjects() { return m_scriptableObjects; }
    AtlasManager& Atlases() { return m_atlases; }
    AssetBundleManager& Bundles() { return m_bundles; }

    // Points every manager at the process's content system (null detaches them).
    void UseContent(addressables::IAddressables* content);

    // Binds each manager, and the bundle manager's paths, as a value under its own type.
    void BindTo(ioc::InjectionBinder& binder);

private:
    ScriptableObjectsManager m_scriptableObjects;
    AtlasManager m_atlases;
    AssetBundleManager m_bundles;
};

}  // namespace fd
