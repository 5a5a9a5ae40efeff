#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ui/framework/IPanelTemplates.h"

namespace fd::assets {
class TemplateRegistry;
}

namespace fd {

// Panel templates built from the named builders of a template registry: the first request of a
// name builds its template and keeps it for the life of this source. The registry is not owned
// and must outlive the source. A name the registry does not know gives the engine error
// "ViewPrefab of type <name> not found in PrefabsLinks." and nullptr.
class RegistryPanelTemplates final : public IPanelTemplates {
public:
    explicit RegistryPanelTemplates(const assets::TemplateRegistry& registry);
    ~RegistryPanelTemplates() override;

    const engine::GameObject* FindTemplate(std::string_view viewName) override;

private:
    const assets::TemplateRegistry& m_registry;
    std::map<std::string, std::unique_ptr<engine::GameObject>, std::less<>> m_templates;
};

}  // namespace fd
