/*
 * Turns a view name into a template object in two steps: the links map the name to a GUID, and the
 * cache loads the asset that GUID refers to.
 */
#include "ui/framework/AddressablePanelTemplates.h"

#include "core/resources/LocalAddressableCache.h"
#include "platform/addressables/AssetReference.h"
#include "platform/assets/Asset.h"

namespace fd {

AddressablePanelTemplates::AddressablePanelTemplates(UIPrefabLinks links, addressables::IAddressables& system)
    : m_links(std::move(links)),
      m_cache(std::make_unique<LocalAddressableCache<assets::TemplateAsset>>(system)) {}

AddressablePanelTemplates::~AddressablePanelTemplates() = default;

const engine::GameObject* AddressablePanelTemplates::FindTemplate(std::string_view viewName) {
    const std::optional<std::string> guid = m_links.GetSceneObject(viewName);
    if (!guid) {
        return nullptr;
    }
    const addressables::AssetReference reference(*guid);
    const std::shared_ptr<assets::TemplateAsset> asset = m_cache->LoadAsset(&reference);
    // The result points into the asset, so it stays usable only because the cache still holds the
    // asset when the local shared pointer goes.
    return asset != nullptr ? &asset->Root() : nullptr;
}

int AddressablePanelTemplates::GetPriority(std::string_view viewName) {
    return m_links.GetPriority(viewName);
}

}  // namespace fd
