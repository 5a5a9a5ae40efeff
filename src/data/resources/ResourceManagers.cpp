/*
 * Ties the three managers together: bundle paths consult the settings manager, and one content
 * system is attached to or detached from all of them at once.
 */
#include "data/resources/ResourceManagers.h"

#include <utility>

#include "data/resources/AssetBundlePath.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

ResourceManagers::ResourceManagers(std::shared_ptr<assets::SettingsAssetStore> settingsAssets)
    : m_scriptableObjects(std::move(settingsAssets)) {
    // The pointer stays valid because m_scriptableObjects is declared before m_bundles and is
    // therefore destroyed after it.
    m_bundles.Paths().UseScriptableObjects(&m_scriptableObjects);
}

ResourceManagers::~ResourceManagers() {
    UseContent(nullptr);
}

void ResourceManagers::UseContent(addressables::IAddressables* content) {
    m_scriptableObjects.UseAddressables(content);
    m_atlases.UseAddressables(content);
    m_bundles.UseAddressables(content);
}

void ResourceManagers::BindTo(ioc::InjectionBinder& binder) {
    binder.Bind<ScriptableObjectsManager>().ToValue(m_scriptableObjects);
    binder.Bind<AtlasManager>().ToValue(m_atlases);
    binder.Bind<AssetBundleManager>().ToValue(m_bundles);
    binder.Bind<AssetBundlePath>().ToValue(m_bundles.Paths());
}

}  // namespace fd
