#pragma once

#include <memory>
#include <string_view>

#include "ui/framework/IPanelTemplates.h"
#include "ui/framework/UIPrefabLinks.h"

namespace fd::addressables {
class IAddressables;
}
namespace fd::assets {
class TemplateAsset;
}

namespace fd {

template <typename T>
class LocalAddressableCache;

// Panel templates from addressable content: the links name each view's template reference, and
// the template asset is loaded synchronously on its first request and kept until this source
// goes (a failed load is logged by the cache and tried again on the next request). The content
// system is not owned, must be initialised before the first request and must outlive the source.
class AddressablePanelTemplates final : public IPanelTemplates {
public:
    AddressablePanelTemplates(UIPrefabLinks links, addressables::IAddressables& system);
    ~AddressablePanelTemplates() override;

    const engine::GameObject* FindTemplate(std::string_view viewName) override;
    int GetPriority(std::string_view viewName) override;

private:
    UIPrefabLinks m_links;
    std::unique_ptr<LocalAddressableCache<assets::TemplateAsset>> m_cache;
};

}  // namespace fd
