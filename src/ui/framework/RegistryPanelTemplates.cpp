/*
 * Serves panel templates from a cache and builds each from the registry on its first successful
 * request. Callers get a plain pointer while the map keeps ownership.
 */
#include "ui/framework/RegistryPanelTemplates.h"

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace fd {

RegistryPanelTemplates::RegistryPanelTemplates(const assets::TemplateRegistry& registry)
    : m_registry(registry) {}

RegistryPanelTemplates::~RegistryPanelTemplates() = default;

const engine::GameObject* RegistryPanelTemplates::FindTemplate(std::string_view viewName) {
    if (const auto found = m_templates.find(viewName); found != m_templates.end()) {
        return found->second.get();
    }
    if (viewName.empty() || !m_registry.Has(viewName)) {
        engine::Log::Error("ViewPrefab of type " + std::string(viewName) + " not found in PrefabsLinks.");
        return nullptr;
    }
    std::unique_ptr<engine::GameObject> built = m_registry.Build(viewName);
    // A failed build is not cached, so the next request for that name tries again.
    if (built == nullptr) {
        return nullptr;
    }
    // Taken before the move, which leaves built null but does not relocate the object.
    const engine::GameObject* result = built.get();
    m_templates.emplace(std::string(viewName), std::move(built));
    return result;
}

}  // namespace fd
